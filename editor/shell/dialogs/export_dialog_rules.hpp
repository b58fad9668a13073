#pragma once
// The export dialogs' rules: the sprite sheet options from the dialog's choices, the autotile
// dialog's destination and preview scale, and the frames of a chosen range.
#include <optional>
#include <string>
#include <vector>

#include "core/export/autotile_sheet.hpp"
#include "core/export/sprite_sheet.hpp"
#include "core/model/document.hpp"

namespace zek {

// The base name of an export: the tab's title less its last extension, or "untitled".
std::string exportBaseName(const std::string& title);
// The time-lapse export's proposal: the title less its extension (a title that is only an
// extension keeps it) and "-timelapse.<format>".
std::string timelapseFileName(const std::string& title, const std::string& format);
// The frames of the tag (in frame order), or none for every frame (no tag, or an unknown id).
std::optional<std::vector<EntityId>> rangeFrameIds(const Document& doc,
                                                   const std::optional<EntityId>& tagId);
std::optional<std::string> rangeTagName(const Document& doc, const std::optional<EntityId>& tagId);

struct SheetChoices {
  std::optional<EntityId> tagId;  // none: all frames
  bool merge = false;
  std::string layout = "rows";  // "rows", "hstrip", "vstrip"
  std::string wrap = "auto";    // "auto", "columns", "maxWidth"
  std::string columns = "4";    // the fields' texts
  std::string maxWidth = "2048";
  int spacing = 0;
  int scale = 1;
  std::string json = "hash";  // "hash", "array", "none"
};

struct SheetPlan {
  SpriteSheetOptions options;  // listType from the shown JSON choice
  SpriteSheetLayout layout;
  bool merged = false;  // duplicates merged: "none" is not offered
  std::string shownJson;
  bool writeJson = true;
};
SheetPlan planSheet(const Document& doc, const SheetChoices& choices);

inline constexpr int kMaxTabSheetSide = 200;

struct AutotileChoices {
  std::optional<EntityId> sliceId;  // none: the whole canvas
  int spacing = 0;
  int scale = 1;
  std::string dest = "file";  // "file", "godot", "tiled", "tab"
};
struct AutotilePlan {
  AutotileLayout layout;
  bool valid = false;
  bool tabTooBig = false;  // a valid sheet beyond 200 px: no tab
  std::string dest;        // "tab" counts as "file" when too big
  int previewScale = 1;
};
AutotilePlan planAutotile(const Document& doc, const EntityId& frameId,
                          const AutotileChoices& choices);
// The sidecar extension of a destination: ".tres", ".tsx" or none.
std::optional<std::string> autotileSidecar(const std::string& dest);
// The name with its ".png" ending (any case) replaced by the extension.
std::string replacePngEnding(const std::string& name, const std::string& ext);

}  // namespace zek
