#pragma once
// What an op will cost before it runs, for callers that take many ops in one request: the
// spans a drawStroke writes, the pins times pixels a puppet warp weighs. Both count in the
// steps of kMaxStrokeWork.
#include <cstdint>
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "ops/op_result.hpp"

namespace zek {

// The op's planned steps on this document; none for an op that plans nothing worth counting
// or whose parameters it will refuse anyway.
std::optional<std::uint64_t> plannedOpWork(const Op& op, const Document& doc);
// The op's own refusal of that plan when it passes what one op may do, else none.
std::optional<std::string> opWorkRefusal(const Op& op, const Document& doc);

}  // namespace zek
