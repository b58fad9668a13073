#pragma once
// What the status bar says beside the pointer position: the standing notice of the active
// layer and frame, the tool's hint, the tools' names and the colour texts.
#include <optional>
#include <string>

#include "core/model/document.hpp"

namespace zek {

namespace strings {
class StringTable;
}

// The first that applies: locked (the layer or a group above it), hidden (unless the layer
// is some terrain layer's base), a generated tween frame, a terrain layer with a tool it
// does not take. A key of the string table, or none.
std::optional<std::string> standingNoticeKey(const Document& doc, const EntityId& layerId,
                                             const EntityId& frameId, const std::string& tool);

struct HintInputs {
  std::string tool;
  std::optional<std::optional<std::string>> floating;  // set while pixels float: their kind
  bool selection = false;                              // a non-empty selection
  bool symmetry = false;
};
std::optional<std::string> toolHintKey(const HintInputs& inputs);

// The tool's name in the table's language ("Pencil" …); the id itself for an unknown tool.
std::string statusToolName(const std::string& tool, const strings::StringTable& strings);

// The colour under the pointer: "r g b" (with alpha as a fourth value below 255) and its
// palette index, in the table's language ("255 0 0 (idx 1)").
struct CursorColor {
  std::string hex;
  int r = 0, g = 0, b = 0, a = 255;
  int index = 0;
};
std::string cursorColorText(const CursorColor& color, const strings::StringTable& strings);
// "x+y" for "both", else the mode.
std::string tileModeText(const std::string& mode);

}  // namespace zek
