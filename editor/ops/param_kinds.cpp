#include "ops/param_kinds.hpp"

#include <array>

#include "core/util/json_fields.hpp"
#include "core/util/utf16.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_table.hpp"

namespace zek {
namespace {

using K = ParamKind;

struct KindRow {
  std::string_view op, param;
  ParamKind kind;
};

// The parameters the suffix rules do not cover, or cover otherwise.
constexpr std::array<KindRow, 12> kKinds{{
    {"fill", "sampleAllLayers", K::Boolean},
    {"drawShape", "filled", K::Boolean},
    {"drawStroke", "erase", K::Boolean},
    {"drawGradient", "bands", K::Boolean},
    {"bezierMeshWarpLayer", "subdiv", K::Number},
    {"moveLayer", "to", K::Number},
    {"shadePixels", "ramp", K::Id},
    {"addVariant", "from", K::Id},
    {"importPalette", "names", K::NameList},
    // Palette colour and variant names are held to 64 by their own ops.
    {"setPaletteColorName", "name", K::Own},
    {"addVariant", "name", K::Own},
    {"setVariant", "name", K::Own},
}};

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<Failure> tooLong(const OpSpec& spec, std::string_view param, std::size_t units,
                               std::size_t limit) {
  if (units <= limit) return std::nullopt;
  return opRefusal(OpMessage::ParamTooLong, {std::string(param), std::string(spec.name),
                                             std::to_string(units), std::to_string(limit)});
}

// The refusal when the value is a text longer than the limit; a name counts what the op keeps
// once trimmed (the length first bounds the trim's work).
std::optional<Failure> textTooLong(const OpSpec& spec, std::string_view param, const Json& value,
                                   std::size_t limit, bool trimmed) {
  const std::string* text = jsonText(&value);
  if (!text) return std::nullopt;
  std::size_t units = utf16Length(*text);
  if (units > limit && trimmed) units = trimmedUtf16Length(*text);
  return tooLong(spec, param, units, limit);
}

// The same for each entry of a list.
std::optional<Failure> entryTooLong(const OpSpec& spec, std::string_view param, const Json& list,
                                    std::size_t limit, bool trimmed) {
  if (!list.is_array()) return std::nullopt;
  for (const Json& entry : list) {
    if (auto refused = textTooLong(spec, param, entry, limit, trimmed)) return refused;
  }
  return std::nullopt;
}

std::optional<Failure> wrongType(const OpSpec& spec, std::string_view param, const char* type) {
  return opRefusal(OpMessage::BadParams,
                   {std::string(param), std::string(spec.name), std::string(type)});
}

std::optional<Failure> checkValue(const OpSpec& spec, std::string_view param, ParamKind kind,
                                  const Json& value) {
  switch (kind) {
    case K::Boolean:
      return value.is_boolean() ? std::nullopt : wrongType(spec, param, "a boolean");
    case K::Number:
      return isFiniteNumber(&value) ? std::nullopt : wrongType(spec, param, "a number");
    case K::Name:
      return textTooLong(spec, param, value, kLongestName, true);
    case K::NameList:
      return entryTooLong(spec, param, value, kLongestName, true);
    case K::Id:
      return textTooLong(spec, param, value, kLongestId, false);
    case K::IdList:
      return entryTooLong(spec, param, value, kLongestId, false);
    case K::Own:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ParamKind> paramKind(std::string_view op, std::string_view param) {
  for (const KindRow& row : kKinds) {
    if (row.op == op && row.param == param) return row.kind;
  }
  if (endsWith(param, "Id")) return K::Id;
  if (endsWith(param, "Ids")) return K::IdList;
  if (param == "name") return K::Name;
  return std::nullopt;
}

std::optional<Failure> checkParamKinds(const OpSpec& spec, const Json& op) {
  for (auto it = op.begin(); it != op.end(); ++it) {
    if (it.key() == "op") continue;
    if (auto kind = paramKind(spec.name, it.key())) {
      if (auto refused = checkValue(spec, it.key(), *kind, it.value())) return refused;
    }
  }
  return std::nullopt;
}

}  // namespace zek
