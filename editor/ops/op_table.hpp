#pragma once
// The op table: every op name with its handler group, the parameters it accepts (in the order
// the parameter check lists them) and whether a success records an undo step.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zek {

enum class OpGroup { Pixel, Deformer, Layer, Terrain, Frame, Palette, Document };

struct OpSpec {
  std::string_view name;
  OpGroup group;
  std::vector<std::string_view> params;
  bool inPlace;  // changes the document in place and only raises the revision
};

// All 88 ops in table order.
const std::vector<OpSpec>& opTable();
const OpSpec* findOpSpec(std::string_view name);
// The ops (table order) whose accepted list holds the parameter name.
std::vector<std::string_view> opsAccepting(std::string_view param);
// The hint for an easily confused parameter of an op, or none.
std::optional<std::string_view> opParamHint(std::string_view op, std::string_view param);
// The message for the first parameter (in member order) the op does not accept; none when
// every one is accepted or the op name is unknown.
std::optional<std::string> checkOpParams(const nlohmann::ordered_json& op);

}  // namespace zek
