#include "ops/op_table.hpp"

#include "core/util/json.hpp"
#include "core/util/message_values.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_rows.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace zek {
namespace {

struct Hint {
  std::string_view op, param, text;
};

constexpr std::array<Hint, 8> kHints{{
    {"addFrame", "copyFrom", "to copy a frame's pixels use op 'duplicateFrame'"},
    {"addLayer", "copyFrom", "to copy a layer (pixels included) use op 'duplicateLayer'"},
    {"resizeCanvas", "factor",
     "resizeCanvas takes width/height; to scale the ARTWORK up use op 'scaleDocument'"},
    {"addPaletteColor", "name", "to name a slot use op 'setPaletteColorName'"},
    {"paintTerrain", "pixels",
     "paintTerrain takes CELL coordinates: cells:[{x,y}] | rect:{x,y,w,h} | fill:{x,y}"},
    {"paintTerrain", "color",
     "a terrain layer has no color of its own \u2014 the colors come from its base block"},
    {"addVariant", "colors",
     "to set a variant's colors use op 'setVariantColor' per slot, or 'shiftVariantColors'"},
    {"setVariantColor", "indices",
     "setVariantColor takes one slot; for a range use op 'shiftVariantColors' with "
     "target:{indices}"},
}};

std::string joinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

}  // namespace

bool OpSpec::accepts(std::string_view param) const {
  return std::find(params.begin(), params.end(), param) != params.end();
}

const std::vector<OpSpec>& opTable() {
  static const std::vector<OpSpec> table = [] {
    std::vector<OpSpec> rows;
    for (auto group : {&pixelOpRows, &deformerOpRows, &layerOpRows, &terrainOpRows, &frameOpRows,
                       &paletteOpRows, &sliceOpRows, &documentOpRows}) {
      auto part = group();
      rows.insert(rows.end(), std::make_move_iterator(part.begin()),
                  std::make_move_iterator(part.end()));
    }
    std::sort(rows.begin(), rows.end(),
              [](const OpSpec& a, const OpSpec& b) { return a.number < b.number; });
    return rows;
  }();
  return table;
}

const OpSpec* findOpSpec(std::string_view name) {
  static const auto index = [] {
    std::unordered_map<std::string_view, const OpSpec*> byName;
    for (const auto& spec : opTable()) byName.emplace(spec.name, &spec);
    return byName;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

const OpSpec* opSpecOf(const Json& op) {
  if (!op.is_object()) return nullptr;
  auto name = op.find("op");
  if (name == op.end() || !name->is_string()) return nullptr;
  return findOpSpec(std::string_view(name->get_ref<const std::string&>()));
}

std::vector<std::string_view> opsAccepting(std::string_view param) {
  std::vector<std::string_view> out;
  for (const auto& spec : opTable()) {
    if (spec.accepts(param)) out.push_back(spec.name);
  }
  return out;
}

std::optional<std::string_view> opParamHint(std::string_view op, std::string_view param) {
  for (const auto& hint : kHints) {
    if (hint.op == op && hint.param == param) return hint.text;
  }
  return std::nullopt;
}

std::optional<std::string> checkOpParams(const Json& op) {
  const OpSpec* spec = opSpecOf(op);
  if (!spec) return std::nullopt;
  return checkOpParams(*spec, op);
}

std::optional<std::string> checkOpParams(const OpSpec& spec, const Json& op) {
  for (auto it = op.begin(); it != op.end(); ++it) {
    if (it.key() == "op" || spec.accepts(it.key())) continue;
    const std::string member = quotedText(it.key());
    if (auto hint = opParamHint(spec.name, member)) {
      return opMessage(OpMessage::UnknownParamHint,
                       {member, std::string(spec.name), std::string(*hint)});
    }
    std::string message = opMessage(OpMessage::UnknownParam,
                                    {member, std::string(spec.name), joinNames(spec.params)});
    auto others = opsAccepting(member);
    if (!others.empty()) message += opMessage(OpMessage::AcceptedBy, {member, joinNames(others)});
    return message;
  }
  return std::nullopt;
}

}  // namespace zek
