/*
 * Turns the export dialogs' raw choices into plans that can be shown and run. The two plan
 * functions follow the same path: copy the choices into layout options, run the layout, then
 * derive from its result what has to be corrected, such as a JSON choice or a destination that no
 * longer applies. The remaining functions work out file names and frame ranges. No state is kept
 * between calls, so a plan holds only for the document and choices it was made from.
 */
#include "shell/dialogs/export_dialog_rules.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/export/export_names.hpp"
#include "core/model/spans.hpp"
#include "shell/dialogs/field_numbers.hpp"

namespace zek {

namespace {

// The result points into doc.tags, so it must not outlive the document or a change to its tags. No
// id and an unknown id both give null.
const FrameTag* findTag(const Document& doc, const std::optional<EntityId>& tagId) {
  if (!tagId) return nullptr;
  for (const FrameTag& tag : doc.tags)
    if (tag.id == *tagId) return &tag;
  return nullptr;
}

// Reads a field as a whole number with a floor of 1: "12px" gives 12, while "0" and an empty text
// give 1. There is no upper limit here.
double atLeastOne(const std::string& text) {
  const auto number = parseFieldNumber(keepDigits(text));
  return std::max(1.0, number.value_or(1.0));
}

}  // namespace

// Only the last extension goes: "hero.walk.png" gives "hero.walk". A title such as ".png" has
// nothing left and becomes "untitled".
std::string exportBaseName(const std::string& title) {
  const auto dot = title.rfind('.');
  const std::string base = dot == std::string::npos ? title : title.substr(0, dot);
  return base.empty() ? "untitled" : safeFileName(base);
}

std::string timelapseFileName(const std::string& title, const std::string& format) {
  const auto dot = title.rfind('.');
  // A leading dot does not count as the start of an extension here, so ".png" stays whole, unlike
  // in exportBaseName.
  const std::string base = dot == std::string::npos || dot == 0 ? title : title.substr(0, dot);
  return (base.empty() ? "untitled" : safeFileName(base)) + "-timelapse." + format;
}

std::optional<std::vector<EntityId>> rangeFrameIds(const Document& doc,
                                                   const std::optional<EntityId>& tagId) {
  const FrameTag* tag = findTag(doc, tagId);
  if (!tag) return std::nullopt;
  return tagFrameIds(doc, *tag);
}

std::optional<std::string> rangeTagName(const Document& doc, const std::optional<EntityId>& tagId) {
  const FrameTag* tag = findTag(doc, tagId);
  return tag ? std::optional(tag->name) : std::nullopt;
}

SheetPlan planSheet(const Document& doc, const SheetChoices& choices) {
  SheetPlan plan;
  SpriteSheetOptions& o = plan.options;
  o.frameIds = rangeFrameIds(doc, choices.tagId);
  o.layout = choices.layout;
  o.spacing = choices.spacing;
  o.scale = choices.scale;
  o.mergeDuplicates = choices.merge;
  o.imageFileName = "";
  // Only the field belonging to the chosen wrap mode is read; text left in the other one has no
  // effect.
  if (choices.wrap == "columns")
    o.wrap = {"columns", atLeastOne(choices.columns), std::nullopt};
  else if (choices.wrap == "maxWidth")
    o.wrap = {"maxWidth", std::nullopt, atLeastOne(choices.maxWidth)};
  else
    o.wrap = {};
  plan.layout = layoutSpriteSheet(doc, o);
  // Asking for a merge is not enough: if no duplicates were found, cells equal frames and "none"
  // stays a valid JSON choice.
  plan.merged = choices.merge && plan.layout.cells != plan.layout.frames;
  plan.shownJson = plan.merged && choices.json == "none" ? "hash" : choices.json;
  // Set after the layout has run, because the shown JSON choice depends on whether that layout
  // merged anything.
  o.listType = plan.shownJson == "array" ? "array" : "hash";
  plan.writeJson = plan.shownJson != "none";
  return plan;
}

AutotilePlan planAutotile(const Document& doc, const EntityId& frameId,
                          const AutotileChoices& choices) {
  AutotilePlan plan;
  AutotileOptions options;
  options.sliceId = choices.sliceId;
  options.frameId = frameId;
  options.spacing = choices.spacing;
  options.scale = choices.scale;
  options.imageFileName = "preview.png";
  plan.layout = layoutAutotileSheet(doc, options);
  plan.valid = !plan.layout.error && plan.layout.rect;
  // A side of exactly 200 still fits a tab; 201 does not.
  plan.tabTooBig =
      plan.valid && (plan.layout.width > kMaxTabSheetSide || plan.layout.height > kMaxTabSheetSide);
  plan.dest = choices.dest == "tab" && plan.tabTooBig ? "file" : choices.dest;
  // Whole-number division held to 1 … 4: width 100 gives 3, width 50 gives 7 and so 4, width 400
  // gives 0 and so 1. The width check prevents a division by zero.
  if (plan.valid && plan.layout.width > 0)
    plan.previewScale = static_cast<int>(
        std::max<std::int64_t>(1, std::min<std::int64_t>(4, 372 / plan.layout.width)));
  return plan;
}

std::optional<std::string> autotileSidecar(const std::string& dest) {
  if (dest == "godot") return ".tres";
  if (dest == "tiled") return ".tsx";
  return std::nullopt;
}

// "Tile.PNG" with ".tres" gives "Tile.tres"; a name without the ending, such as "tile", just gains
// the extension.
std::string replacePngEnding(const std::string& name, const std::string& ext) {
  if (name.size() >= 4) {
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    if (tail == ".png") return name.substr(0, name.size() - 4) + ext;
  }
  return name + ext;
}

}  // namespace zek
