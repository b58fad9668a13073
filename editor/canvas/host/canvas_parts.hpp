#pragma once
// The parts of the editor controller the canvas reaches, each as what it is, and the
// canvas's document port (`CanvasDocument`) for the view and the two edits that join parts.
// `ControllerEdits` is given the edit parts; `CanvasHost` those and what else its scene is
// drawn from. `canvasPartsOf` takes them from a controller, for its owner and the tests.
#include "controller/actions/canvas_actions.hpp"
#include "controller/actions/clipboard_actions.hpp"
#include "controller/actions/layer_actions.hpp"
#include "controller/actions/move_actions.hpp"
#include "controller/actions/selection_actions.hpp"
#include "controller/actions/slice_actions.hpp"
#include "controller/actions/symmetry_actions.hpp"
#include "controller/actions/transform_actions.hpp"
#include "controller/actions/tween_session_actions.hpp"
#include "controller/roles/canvas_document.hpp"
#include "controller/selection/selection_move.hpp"
#include "controller/stroke/stroke_engine.hpp"
#include "controller/tools/tool_settings.hpp"
#include "controller/transform/transforms.hpp"
#include "controller/transform/tween_sessions.hpp"

namespace zek {

class EditorController;

// What the canvas's edits change: strokes, the one-shot tools, the selection and the wand's
// preview, the move tool, lifted and floating pixels, the symmetry centre, the slices, the
// transform session and the motion path.
struct CanvasEditParts {
  CanvasDocument& document;
  ToolSettings& tools;
  SelectionAndMove& selection;
  StrokeEngine& strokes;
  CanvasActions& canvas;
  SelectionActions& selectionActions;
  MoveActions& move;
  ClipboardActions& clipboard;
  SymmetryActions& symmetry;
  SliceActions& slices;
  TransformActions& transformActions;
  TweenSessionActions& tweenSessionActions;
};

// The edit parts and what else the canvas's scene is drawn from: the layers panel's selection
// (the move frame spans it), the transform's mesh and the motion path.
struct CanvasParts {
  CanvasEditParts edits;
  const LayerActions& layers;
  const Transforms& transforms;
  const TweenSessions& tweenSessions;
};

CanvasParts canvasPartsOf(EditorController& controller);

}  // namespace zek
