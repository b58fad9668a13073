/*
 * Renders a sprite sheet and the JSON that describes it, both from one SheetPlan so that pixels
 * and rectangles agree. renderSpriteSheet plans, checks the size, draws each cell once, and then
 * builds the frames and meta parts. Slices that fall off the canvas are left out of the JSON, and
 * their names are collected on the way for the caller. layoutSpriteSheet stops after planning, so
 * it also reports sizes that rendering would refuse.
 */
#include "core/export/sprite_sheet.hpp"

#include <algorithm>
#include <map>

#include "core/composite/flatten.hpp"
#include "core/export/export_names.hpp"
#include "core/export/sheet_plan.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

using sheet::SheetPlan;

Json rectJson(const Rect& r) {
  return Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
}

Json sheetFrames(const Document& doc, const SheetPlan& plan, bool asArray) {
  Json frames = asArray ? Json::array() : Json::object();
  // Entries are named by exported position, not by frame id, so a frame exported twice gets two
  // entries.
  for (std::size_t k = 0; k < plan.frameIds.size(); ++k) {
    // The lookup relies on planSheet having dropped ids missing from this same document; the
    // result is used without an end check.
    const auto frame = std::find_if(doc.frames.begin(), doc.frames.end(),
                                    [&](const Frame& f) { return f.id == plan.frameIds[k]; });
    // Merged duplicates share a rectangle, yet each keeps its own frame's duration.
    Json entry = sheetFrameEntry(sheet::cellRect(plan, plan.cellOfFrame[k]), frame->durationMs);
    if (asArray) {
      // Built anew so that "filename" is inserted ahead of the other members.
      Json named{{"filename", std::to_string(k)}};
      for (auto& [key, value] : entry.items()) named[key] = value;
      frames.push_back(std::move(named));
    } else {
      frames[std::to_string(k)] = std::move(entry);
    }
  }
  return frames;
}

// Translates tags from document order to exported positions. With document frames A B C D and
// export D, B, a tag over A to D covers positions 1 and 0, and so becomes from 0 to 1.
Json sheetFrameTags(const Document& doc, const SheetPlan& plan) {
  std::map<EntityId, int> position;  // a repeated frame keeps its last position
  for (std::size_t k = 0; k < plan.frameIds.size(); ++k) {
    position[plan.frameIds[k]] = static_cast<int>(k);
  }
  auto indexOf = [&](const EntityId& id) -> int {
    for (std::size_t i = 0; i < doc.frames.size(); ++i) {
      if (doc.frames[i].id == id) return static_cast<int>(i);
    }
    return -1;
  };
  Json tags = Json::array();
  for (const FrameTag& tag : doc.tags) {
    const int a = indexOf(tag.fromFrameId), b = indexOf(tag.toFrameId);
    // A tag whose first or last frame is no longer in the document is left out.
    if (a < 0 || b < 0) continue;
    int from = -1, to = -1;
    // The ends may be stored in either order, so the walk runs from the smaller index to the
    // larger.
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) {
      auto it = position.find(doc.frames[static_cast<std::size_t>(i)].id);
      if (it == position.end()) continue;
      from = from < 0 ? it->second : std::min(from, it->second);
      to = std::max(to, it->second);
    }
    // None of the tag's frames is exported, so there is no range to write.
    if (from < 0) continue;
    tags.push_back(Json{{"name", tag.name},
                        {"from", from},
                        {"to", to},
                        {"direction", tag.direction},
                        {"color", tag.color + "ff"}});
  }
  return tags;
}

// Writes each slice clipped to the canvas and then scaled, in coordinates of a single frame,
// without the offset of its cell. A slice at x 4 on a sheet of scale 3 gets x 12. It has one key,
// at frame 0.
Json sheetSlices(const Document& doc, int scale, std::vector<std::string>& skipped) {
  Json slices = Json::array();
  for (const Slice& slice : doc.slices) {
    auto rect = clipRectToCanvas({slice.x, slice.y, slice.w, slice.h}, doc.width, doc.height);
    if (!rect) {
      skipped.push_back(slice.name);
      continue;
    }
    // Widened so that the products are computed in 64 bits.
    const std::int64_t s = scale;
    Json bounds{{"x", rect->x * s}, {"y", rect->y * s}, {"w", rect->w * s}, {"h", rect->h * s}};
    Json key{{"frame", 0}, {"bounds", std::move(bounds)}};
    slices.push_back(Json{{"name", slice.name}, {"keys", Json::array({std::move(key)})}});
  }
  return slices;
}

Json sheetMeta(const Document& doc, const SheetPlan& plan, const SpriteSheetOptions& options,
               std::vector<std::string>& skipped) {
  Json meta{{"app", "zekeditor"}, {"version", options.appVersion}};
  if (options.imageFileName) meta["image"] = *options.imageFileName;
  meta["format"] = "RGBA8888";
  meta["size"] = Json{{"w", plan.layout.width}, {"h", plan.layout.height}};
  meta["scale"] = std::to_string(plan.scale);
  meta["frameTags"] = sheetFrameTags(doc, plan);
  meta["slices"] = sheetSlices(doc, plan.scale, skipped);
  return meta;
}

}  // namespace

// As nothing is trimmed or rotated, the source size equals the cell size, with the scale already
// included.
Json sheetFrameEntry(const Rect& cell, double durationMs) {
  return Json{{"frame", rectJson(cell)},
              {"rotated", false},
              {"trimmed", false},
              {"spriteSourceSize", Json{{"x", 0}, {"y", 0}, {"w", cell.w}, {"h", cell.h}}},
              {"sourceSize", Json{{"w", cell.w}, {"h", cell.h}}},
              {"duration", durationMs}};
}

SpriteSheetLayout layoutSpriteSheet(const Document& doc, const SpriteSheetOptions& options) {
  return sheet::planSheet(doc, options).layout;
}

Result<SpriteSheet> renderSpriteSheet(const Document& doc, const SpriteSheetOptions& options) {
  const SheetPlan plan = sheet::planSheet(doc, options);
  const SpriteSheetLayout& l = plan.layout;
  // The sides are tested before the product: with both at most 2^28, the product stays below 2^63.
  // The casts to int further down rely on this check too.
  if (l.width > kMaxSheetPixels || l.height > kMaxSheetPixels ||
      l.width * l.height > kMaxSheetPixels) {
    return fail("sprite sheet too large (" + std::to_string(l.width) + "x" +
                std::to_string(l.height) + ")");
  }
  SpriteSheet out;
  out.layout = l;
  out.image.width = static_cast<int>(l.width);
  out.image.height = static_cast<int>(l.height);
  out.image.rgba.assign(static_cast<std::size_t>(l.width * l.height) * 4, 0);
  // Runs over cells, not exported frames, so merged duplicates are flattened once. The gaps keep
  // their zero fill and stay transparent.
  for (std::size_t cell = 0; cell < plan.cellFrameIds.size(); ++cell) {
    const Rect at = sheet::cellRect(plan, static_cast<int>(cell));
    blitScaled(flattenFrame(doc, plan.cellFrameIds[cell]), doc.width, doc.height, plan.scale,
               out.image, at.x, at.y);
  }
  out.json = Json{{"frames", sheetFrames(doc, plan, options.listType == "array")}};
  // Added after "frames" to keep the member order; this call also fills out.skippedSlices.
  out.json["meta"] = sheetMeta(doc, plan, options, out.skippedSlices);
  return out;
}

}  // namespace zek
