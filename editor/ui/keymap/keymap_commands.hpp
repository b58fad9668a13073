#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zek {

// Every command that a keyboard shortcut can run, in the order of the shortcut table.
enum class KeymapCommand {
  appSettings,
  fileNewTab,
  fileOpen,
  fileSave,
  fileSaveAs,
  fileCloseTab,
  editUndo,
  editRedo,
  editCopy,
  editCut,
  editPaste,
  editPasteImage,
  editDeleteSelection,
  editFillSelection,
  editFillSelectionBg,
  editSelectAll,
  editDeselect,
  editInvertSelection,
  editLayerViaCopy,
  editLayerViaCut,
  editNewBrush,
  viewZoomIn,
  viewZoomOut,
  viewFit,
  viewActualSize,
  viewZoomLevel1,
  viewZoomLevel2,
  viewZoomLevel3,
  viewZoomLevel4,
  viewZoomLevel5,
  viewZoomLevel6,
  viewFocusMode,
  toolPen,
  toolEraser,
  toolFill,
  toolEyedropper,
  toolScreenEyedropper,
  toolSelectRect,
  toolSelectLasso,
  toolSelectWand,
  toolMove,
  toolSlice,
  toolText,
  toolLine,
  toolShapeRect,
  toolShapeEllipse,
  toolTransform,
  toolPuppet,
  toolMesh,
  toolZoom,
  toolHand,
  symmetryToggle,
  colorSwap,
  brushSizeUp,
  brushSizeDown,
  layerAlphaLock,
  layerMerge,
  layerClip,
  timelinePrevFrame,
  timelineNextFrame,
  timelineFirstFrame,
  timelineLastFrame,
  timelineMoveFrameLeft,
  timelineMoveFrameRight
};
inline constexpr std::size_t kKeymapCommandCount = 64;

// The settings page's groups of commands; `none` for commands it does not list.
enum class KeymapGroup {
  none,
  app,
  file,
  edit,
  select,
  view,
  tool,
  brush,
  symmetry,
  color,
  layer,
  timeline
};

// One row of the shortcut table: a command with its default bindings in both presets.
struct KeymapCommandInfo {
  KeymapCommand command;
  std::string_view id;  // "file.save"; the user's override is the extra "keymap." + id
  std::vector<std::string_view> defaults;  // the "zek" preset, the editor's defaults
  std::string_view labelKey;               // string-table key of the command's name
  KeymapGroup group;
  // The "aseprite" preset's bindings where they differ from the defaults.
  std::optional<std::vector<std::string_view>> aseprite = std::nullopt;
};

// A row's bindings in the preset: "aseprite", or the defaults for any other id.
const std::vector<std::string_view>& presetBindings(const KeymapCommandInfo& info,
                                                    std::string_view presetId);

std::span<const KeymapCommandInfo> keymapCommands();
const KeymapCommandInfo& keymapCommandInfo(KeymapCommand command);
std::string_view keymapCommandId(KeymapCommand command);
std::optional<KeymapCommand> keymapCommandFromId(std::string_view id);
// The 64 ids in table order.
std::span<const std::string_view> keymapCommandIds();

// String-table key of a group's heading ("settings.keymap.groupTool"); empty for `none`.
std::string_view keymapGroupLabelKey(KeymapGroup group);

// The six zoom-level commands with the pixel size each sets.
struct ZoomLevelCommand {
  KeymapCommand command;
  int pixelSize;
};
std::span<const ZoomLevelCommand> zoomLevelCommands();

// The tool commands that switch back when their key is released after a hold.
std::span<const KeymapCommand> springLoadedCommands();

}  // namespace zek
