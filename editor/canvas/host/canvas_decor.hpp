#pragma once
// What the window adds to the canvas's scene of its own state: the view switches, the onion
// skins' reach, the text draft, the temporary tool switches, the canvas-resize draft, the
// refusal cue, an open dialog and the reference picture. The window hands a fresh one over
// whenever it is asked; it is compared whole, so a pointer move that changes none of it (and
// nothing in the controller) builds no new scene.
#include <optional>

#include "canvas/overlays/frame_rules.hpp"
#include "canvas/render/underlay_painter.hpp"
#include "canvas/view/canvas_scene.hpp"
#include "controller/tools/text_stamp.hpp"

namespace zek {

struct CanvasDecor {
  bool showGrid = true;
  bool showIsoGuide = false;
  bool isoSnap = false;
  std::optional<BaseGrid> baseGrid;
  // Frames shown as onion skins before and after the active one (0: none on that side).
  int onionBefore = 0, onionAfter = 0;
  // Whether the onion skin is on, drawn or not (a single frame, playback).
  bool showOnion = false;
  TextStamp textDraft{"", "k5x7"};
  bool spacePan = false, spaceZoom = false;
  bool hideMoveFrame = false;  // a tool key is held for a temporary switch
  std::optional<ResizeBounds> resizeDraft;
  int whiffNonce = 0;  // grows with every refusal, which the canvas cues
  bool modalOpen = false;
  std::optional<UnderlayView> underlay;  // the placed reference picture while it shows
  std::optional<bool> underlayVisible;   // set while a reference picture is placed
  std::optional<DocRect> underlayRect;   // while the reference picture is being adjusted
  friend bool operator==(const CanvasDecor&, const CanvasDecor&) = default;
};

}  // namespace zek
