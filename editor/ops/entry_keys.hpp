#pragma once
// The keys each entry of an op's lists takes ({x, y, color} of a drawPixels pixel, {src, dst}
// of a pin, {x, y} of each of their points): checked for every op after the parameter kinds and
// before the handler, so that a misspelt key is refused instead of read as a missing one.
#include <optional>

#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

struct OpSpec;

// The refusal for the first entry (parameters in member order, then entries in list order,
// then keys in member order) that is not an object, holds a key its list does not take, holds
// a number key of another type, or lacks a key its list needs:
// "unknown key '<key>' in <list>[<i>] of op '<op>'. Accepted: <keys>",
// "missing key '<key>' in <list>[<i>] of op '<op>'. Accepted: <keys>" or
// "invalid '<list>[<i>].<key>' for op '<op>': expected <type>, got: <value as JSON>".
// Lists that are not lists, and records that are not records, are left to the handler.
std::optional<Failure> checkEntryKeys(const OpSpec& spec, const Json& op);

}  // namespace zek
