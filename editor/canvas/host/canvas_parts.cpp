/*
 * Collects references to a controller's parts into one CanvasParts.
 */
#include "canvas/host/canvas_parts.hpp"

#include "controller/editor_controller.hpp"

namespace zek {

CanvasParts canvasPartsOf(EditorController& c) {
  // The initialisers are positional, so they must follow the field order; the controller itself
  // serves as the document port.
  return {{c, c.tools(), c.selectionAndMove(), c.strokes(), c.canvasActions(), c.selectionActions(),
           c.moveActions(), c.clipboardActions(), c.symmetryActions(), c.sliceActions(),
           c.transformActions(), c.tweenSessionActions()},
          c.layerActions(),
          c.transforms(),
          c.tweenSessions()};
}

}  // namespace zek
