#include <algorithm>
#include <cmath>

#include "agent/capture/agent_capture.hpp"
#include "agent/router/agent_messages.hpp"
#include "core/composite/variant_view.hpp"
#include "core/export/sprite_sheet.hpp"
#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"
#include "core/util/version.hpp"
#include "formats/image/image_codec.hpp"

namespace zek {
namespace {

std::optional<double> numberOf(const Json* value) {
  if (!isFiniteNumber(value)) return std::nullopt;
  return value->get<double>();
}

// A whole number from the params; fractions are cut down, the rest keeps the default.
int wholeOr(const Json* value, int fallback) {
  auto n = numberOf(value);
  if (!n) return fallback;
  return static_cast<int>(std::clamp(std::floor(*n), -1e9, 1e9));
}

// The JSON type of each option.
struct OptionType {
  const char* name;
  bool (*is)(const Json&);
  const char* expected;
};
bool isList(const Json& v) {
  return v.is_array();
}
bool isText(const Json& v) {
  return v.is_string();
}
bool isRecord(const Json& v) {
  return v.is_object();
}
bool isNumber(const Json& v) {
  return isFiniteNumber(&v);
}
bool isFlag(const Json& v) {
  return v.is_boolean();
}
constexpr OptionType kOptionTypes[] = {
    {"frameIds", isList, "a list of frame ids"},
    {"layout", isText, "a string"},
    {"wrap", isRecord, "an object"},
    {"spacing", isNumber, "a number"},
    {"scale", isNumber, "a number"},
    {"mergeDuplicates", isFlag, "a boolean"},
    {"listType", isText, "a string"},
    {"imageFileName", isText, "a string"},
};

}  // namespace

std::optional<std::string> sheetParamsRefusal(const Json& params, std::string_view prefix) {
  for (const OptionType& option : kOptionTypes) {
    const Json* value = jsonMember(params, option.name);
    if (!value || option.is(*value)) continue;
    return agentMessage(
        AgentMessage::SheetParamType,
        {std::string(prefix) + option.name, option.expected, quotedText(valueAsJsonText(*value))});
  }
  return std::nullopt;
}

SpriteSheetOptions agentSheetOptions(const Json& params) {
  SpriteSheetOptions o;
  if (const Json* ids = jsonMember(params, "frameIds"); ids && ids->is_array()) {
    std::vector<EntityId> list;
    for (const Json& id : *ids) {
      if (id.is_string()) list.push_back(id.get<std::string>());
    }
    o.frameIds = std::move(list);
  }
  if (const std::string* layout = jsonText(jsonMember(params, "layout"))) o.layout = *layout;
  if (const Json* wrap = jsonMember(params, "wrap"); wrap && wrap->is_object()) {
    if (const std::string* kind = jsonText(jsonMember(wrap, "kind"))) o.wrap.kind = *kind;
    o.wrap.columns = numberOf(jsonMember(wrap, "columns"));
    o.wrap.maxWidth = numberOf(jsonMember(wrap, "maxWidth"));
  }
  o.spacing = wholeOr(jsonMember(params, "spacing"), 0);
  o.scale = wholeOr(jsonMember(params, "scale"), 1);
  o.mergeDuplicates = isJsonTrue(jsonMember(params, "mergeDuplicates"));
  if (const std::string* list = jsonText(jsonMember(params, "listType"))) o.listType = *list;
  const std::string* image = jsonText(jsonMember(params, "imageFileName"));
  o.imageFileName = image ? *image : std::string("spritesheet.png");
  o.appVersion = std::string(appVersion());
  return o;
}

namespace {

std::string tooLarge(long long width, long long height, const std::string& length) {
  return "sheet too large to return (" + std::to_string(width) + "x" + std::to_string(height) +
         length + "). Lower `scale`, export one tag via frameIds, or use the GUI (File > " +
         "Export Sprite Sheet).";
}

}  // namespace

Result<Json> buildAgentSpriteSheet(const DocumentEditor& editor, const Json& params,
                                   std::size_t maxBase64) {
  if (auto refused = sheetParamsRefusal(params)) return fail(*refused);
  const Document doc = withPaletteVariant(editor.doc(), VariantSelector::active());
  const SpriteSheetOptions options = agentSheetOptions(params);
  const SpriteSheetLayout layout = layoutSpriteSheet(doc, options);
  if (layout.cells == 0) return fail("no frames to export (check frameIds against zek_describe)");
  // Far beyond anything that could come back within maxBase64: refused before drawing.
  if (layout.width > kMaxAgentSheetPixels || layout.height > kMaxAgentSheetPixels ||
      layout.width * layout.height > kMaxAgentSheetPixels) {
    return fail(tooLarge(layout.width, layout.height, ""));
  }
  auto sheet = renderSpriteSheet(doc, options);
  if (!sheet) return fail(sheet.error());
  auto png = encodePng(sheet->image);
  if (!png) return fail(png.error());
  std::string base64 = bytesToBase64(*png);
  if (base64.size() > maxBase64) {
    return fail(tooLarge(layout.width, layout.height,
                         ", " + std::to_string(base64.size()) + " base64 chars"));
  }
  Json skipped = Json::array();
  for (const std::string& name : sheet->skippedSlices) skipped.push_back(name);
  return Json{{"png", std::move(base64)},
              {"json", std::move(sheet->json)},
              {"width", layout.width},
              {"height", layout.height},
              {"columns", layout.columns},
              {"rows", layout.rows},
              {"cells", layout.cells},
              {"frames", layout.frames},
              {"skippedSlices", std::move(skipped)}};
}

}  // namespace zek
