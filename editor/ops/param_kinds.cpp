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
constexpr std::array<KindRow, 11> kKinds{{
    {"fill", "sampleAllLayers", K::Boolean},
    {"drawShape", "filled", K::Boolean},
    {"drawStroke", "erase", K::Boolean},
    {"drawGradient", "bands", K::Boolean},
    {"bezierMeshWarpLayer", "subdiv", K::Number},
    {"moveLayer", "to", K::Number},
    {"shadePixels", "ramp", K::Id},
    {"addVariant", "from", K::Id},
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

std::optional<Failure> idTooLong(const OpSpec& spec, std::string_view param, const Json& value) {
  const std::string* text = jsonText(&value);
  return text ? tooLong(spec, param, utf16Length(*text), kLongestId) : std::nullopt;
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
    case K::Name: {
      const std::string* text = jsonText(&value);
      if (!text) return std::nullopt;
      // Measured on what the op would keep; the length first bounds the trim's work.
      const std::size_t raw = utf16Length(*text);
      if (raw <= kLongestName) return std::nullopt;
      return tooLong(spec, param, utf16Length(trimSpaces(*text)), kLongestName);
    }
    case K::Id:
      return idTooLong(spec, param, value);
    case K::IdList:
      if (!value.is_array()) return std::nullopt;
      for (const Json& entry : value) {
        if (auto refused = idTooLong(spec, param, entry)) return refused;
      }
      return std::nullopt;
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
