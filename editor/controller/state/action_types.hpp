#pragma once
// What the editor controller's actions take and answer beyond plain ids and numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// None when the action succeeded, else the engine's English message.
using ErrorText = std::optional<std::string>;

// A paste from the cel and layer clipboard: how much landed, or why nothing did.
struct ClipboardPaste {
  std::optional<std::string> error;
  int count = 0;
  int framesAdded = 0;
};

// The fields of an outline to change; absent ones keep their value.
struct LayerOutlinePatch {
  std::optional<int> color;
  std::optional<int> width;
  std::optional<std::string> shape;
  std::optional<std::string> place;
};

// A change of the pen's or the eraser's brush: a shape with a size, a custom brush, or only
// the size or the mode.
struct ToolBrushPatch {
  std::optional<std::string> kind;  // "round", "square", "custom"
  std::optional<double> size;
  std::optional<std::string> brushId;
  std::optional<std::string> mode;  // "colors", "mask"
};

struct GradientPatch {
  std::optional<std::string> source;  // "fgbg", "ramp"
  std::optional<bool> bands;
  std::optional<bool> reverse;
};

// What a removed palette slot's pixels become: refused, cleared or merged into an index.
struct PaletteOnUsed {
  enum class Kind { Refuse, Clear, Merge };
  Kind kind = Kind::Refuse;
  int mergeTo = 0;
};

// The slots a variant shift touches: all, or the listed indices.
struct VariantShiftTarget {
  bool all = true;
  std::vector<int> indices;
};

struct RampGeneration {
  std::optional<std::string> error;
  int added = 0;
  std::optional<EntityId> rampId;
};

struct ImageLayerImport {
  struct Quantized {
    int from = 0;
    int to = 0;
  };
  bool ok = false;
  std::optional<Quantized> quantized;
};

// One picture of an export, with the file name it is written under.
struct ExportPicture {
  std::string filename;
  Bytes rgba;
  int width = 0;
  int height = 0;
};

struct ExportPictures {
  std::vector<ExportPicture> files;
  std::vector<std::string> skipped;       // names of slices off the canvas
  std::optional<std::string> collision;  // a file name two entries would share
};

struct TextStampOptions {
  std::string text;
  std::string font;
  int scale = 1;
  int letterSpacing = 0;
  std::optional<int> lineHeight;
};

// Where the cels of a drop come from and where they go.
struct CelRun {
  EntityId layerId;
  std::vector<EntityId> frameIds;
};
struct CelDropTarget {
  EntityId layerId;
  int frameIndex = 0;
};

}  // namespace zek
