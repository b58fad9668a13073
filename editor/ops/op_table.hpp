#pragma once
// The op table: every op with its number, its handler group, the parameters it accepts (in the
// order the parameter check lists them), whether a success records an undo step, and the
// handler that runs it. Each group's rows live in the group's own folder (`<group>_rows.cpp`).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.hpp"
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

enum class OpGroup { Pixel, Deformer, Layer, Terrain, Frame, Palette, Document };

using OpHandler = OpResult (*)(OpEditor& editor, const Op& op);

struct OpSpec {
  int number;  // the op's row in the table, from 1; the table is ordered by it
  std::string_view name;
  OpGroup group;
  std::vector<std::string_view> params;
  bool inPlace;                 // changes the document in place and only raises the revision
  OpHandler handler = nullptr;  // every row has one (the whole-table test checks it)

  bool accepts(std::string_view param) const;
};

constexpr bool kRecorded = false;
constexpr bool kInPlace = true;

// All 88 ops in table order.
const std::vector<OpSpec>& opTable();
const OpSpec* findOpSpec(std::string_view name);
// The spec named by the op's `op` member, or null when it is missing, not a text or unknown.
const OpSpec* opSpecOf(const Json& op);
// The ops (table order) whose accepted list holds the parameter name.
std::vector<std::string_view> opsAccepting(std::string_view param);
// The hint for an easily confused parameter of an op, or none.
std::optional<std::string_view> opParamHint(std::string_view op, std::string_view param);
// The message for the first parameter (in member order) the op does not accept; none when
// every one is accepted or the op name is unknown.
std::optional<std::string> checkOpParams(const Json& op);
std::optional<std::string> checkOpParams(const OpSpec& spec, const Json& op);

}  // namespace zek
