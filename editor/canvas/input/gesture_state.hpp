#pragma once
// The canvas's gesture state: drafts of the gesture in progress, the hover cell and the last
// known modifiers. The painter draws the drafts; all of it is lost with the view.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/document.hpp"
#include "core/selection/combine.hpp"
#include "core/util/rect.hpp"

namespace zek {

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool command = false;  // Control or Meta
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

enum class PointerButton { Left, Right, Middle };

// A pointer event in canvas points: screen pixels from the canvas's top-left, unclamped.
struct PointerEvent {
  double x = 0, y = 0;
  PointerButton button = PointerButton::Left;
  Modifiers mods;
};

struct ShapeDraft {
  PixelPoint anchor, cursor;
  bool constrain = false, fromCenter = false;
};

// The polyline and the gradient keep an anchor, a cursor and the constrain flag.
struct LineDraft {
  PixelPoint anchor, cursor;
  bool constrain = false;
};

struct SelectionDraft {
  bool lasso = false;
  SelectionMode mode = SelectionMode::New;
  PixelPoint start, current;  // rectangle
  bool constrain = false, fromCenter = false;
  std::vector<std::pair<double, double>> points;  // lasso: clamped canvas points
};

struct SliceDrag {
  enum class Kind { Create, Move, Resize } kind = Kind::Create;
  EntityId id;
  std::string handle;
  Rect start;
  PixelPoint startCell;
  double startX = 0, startY = 0;
  bool moved = false;
};

struct WandPress {
  PixelPoint cell;
  SelectionMode mode = SelectionMode::New;
  double x = 0, y = 0;
  bool dragging = false;
};

struct ArmedMove {
  PixelPoint cell;
  double x = 0, y = 0;
};

struct ArmedSelectionMove {
  PixelPoint cell;
  bool copy = false;
};

struct GestureState {
  bool stroke = false;
  bool rightStroke = false;
  std::optional<ShapeDraft> shape;
  std::optional<LineDraft> polyline;
  std::optional<LineDraft> gradient;
  std::optional<SelectionDraft> selection;
  std::optional<SliceDrag> sliceDrag;
  std::optional<Rect> sliceDraft;
  std::optional<std::string> hoveredHandle;
  std::optional<WandPress> wand;
  std::optional<ArmedMove> armedMove;
  std::optional<ArmedSelectionMove> armedSelectionMove;
  std::optional<PixelPoint> floatingOffset;  // set while floating pixels are dragged
  bool pick = false;
  bool axisDrag = false;
  bool axisHover = false;
  std::optional<PixelPoint> pendingText;
  bool suppressMenu = false;
  Modifiers mods;
  std::optional<PixelPoint> hover;
  bool moving = false;
  bool inside = false;  // the pointer was last over the canvas
  std::optional<std::pair<int, int>> lastDragSize;
};

}  // namespace zek
