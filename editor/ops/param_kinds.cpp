#include "ops/param_kinds.hpp"

#include <array>

#include "core/util/json_fields.hpp"
#include "core/util/utf16.hpp"
#include "ops/op_args.hpp"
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
constexpr std::array<KindRow, 35> kKinds{{
    {"fill", "sampleAllLayers", K::Boolean},
    {"drawShape", "filled", K::Boolean},
    {"drawStroke", "erase", K::Boolean},
    {"drawGradient", "bands", K::Boolean},
    {"bezierMeshWarpLayer", "subdiv", K::Number},
    {"moveLayer", "to", K::Number},
    {"shadePixels", "ramp", K::Id},
    {"addVariant", "from", K::Id},
    {"importPalette", "names", K::NameList},
    // Places and steps that may lie anywhere an int reaches: their handlers' messages say
    // "integer" without a range.
    {"drawShape", "x0", K::Integer},
    {"drawShape", "y0", K::Integer},
    {"drawShape", "x1", K::Integer},
    {"drawShape", "y1", K::Integer},
    {"fill", "x", K::Integer},
    {"fill", "y", K::Integer},
    {"drawText", "x", K::Integer},
    {"drawText", "y", K::Integer},
    {"drawText", "letterSpacing", K::Integer},
    {"drawText", "lineHeight", K::Integer},
    {"translatePixels", "dx", K::Integer},
    {"translatePixels", "dy", K::Integer},
    {"shadePixels", "step", K::Integer},
    {"resizeCanvas", "offsetX", K::Integer},
    {"resizeCanvas", "offsetY", K::Integer},
    {"addSlice", "x", K::Integer},
    {"addSlice", "y", K::Integer},
    {"addSlice", "w", K::Integer},
    {"addSlice", "h", K::Integer},
    {"setSlice", "x", K::Integer},
    {"setSlice", "y", K::Integer},
    {"setSlice", "w", K::Integer},
    {"setSlice", "h", K::Integer},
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
    case K::Integer:
      return intOutOfRange(spec.name, param, &value);
    case K::Own:
      return std::nullopt;
  }
  return std::nullopt;
}

// The ids an op does without: the parent of a new or moved layer, the frame a new one follows,
// the target layer of a cel move or copy (the same layer), the source of a link, the deformer
// that stands beside its params, and the ends of a tag being changed.
struct OptionalRow {
  std::string_view op, param;
};
constexpr std::array<OptionalRow, 11> kOptionalIds{{
    {"addLayer", "parentId"},
    {"moveLayer", "parentId"},
    {"addFrame", "afterFrameId"},
    {"moveCels", "targetLayerId"},
    {"copyCels", "targetLayerId"},
    {"linkCels", "sourceFrameId"},
    {"applyDeformer", "deformerId"},
    {"addTweenSpan", "deformerId"},
    {"setTweenSpan", "deformerId"},
    {"setTag", "fromFrameId"},
    {"setTag", "toFrameId"},
}};

}  // namespace

bool paramOptional(const OpSpec& spec, std::string_view param) {
  if (!endsWith(param, "Id")) return true;
  if (param == "frameId" && spec.accepts("layerId")) return true;
  for (const OptionalRow& row : kOptionalIds) {
    if (row.op == spec.name && row.param == param) return true;
  }
  return false;
}

std::optional<Failure> checkRequiredParams(const OpSpec& spec, const Json& op) {
  for (std::string_view param : spec.params) {
    if (paramOptional(spec, param) || jsonMember(op, param)) continue;
    return opRefusal(OpMessage::MissingParam, {std::string(param), std::string(spec.name)});
  }
  return std::nullopt;
}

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
