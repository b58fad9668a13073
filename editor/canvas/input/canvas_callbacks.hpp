#pragma once
// What the canvas calls when the user acts on it. The host binds these to the editor
// controller and the shell's commands; an unbound callback is simply not called.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas/overlays/overlay_scene.hpp"
#include "core/model/document.hpp"
#include "core/raster/line_pattern.hpp"
#include "core/selection/combine.hpp"
#include "core/selection/selection.hpp"
#include "core/util/rect.hpp"

namespace zek {

struct CanvasCallbacks {
  using Action = std::function<void()>;

  Action onStrokeStart;
  std::function<void(int x, int y, bool erase, bool alt)> onPixelDraw;
  Action onStrokeEnd;
  std::function<void(int x, int y)> onFill;
  std::function<void(int x, int y)> onEyedrop;
  std::function<void(int x0, int y0, int x1, int y1, const std::optional<LinePattern>&)>
      onDrawShape;
  std::function<void(int x0, int y0, int x1, int y1)> onDrawGradient;
  std::function<void(int x, int y)> onTextStamp;
  std::function<void(const std::string&)> onTextDraftChange;
  std::function<void(std::optional<Selection>)> onSelectionChange;
  std::function<void(int x, int y, SelectionMode)> onSelectSimilar;
  std::function<void(int x, int y, SelectionMode, double tolerance)> onWandPreview;
  Action onWandPreviewCommit, onWandPreviewCancel;
  Action onClearSelection, onInvertSelection;
  std::function<std::optional<PixelPoint>(int x, int y, bool pick, std::optional<bool> all)>
      onBeginMove;
  std::function<std::optional<PixelPoint>()> onBeginCopyDrag;
  std::function<bool(int x, int y, bool pick)> onArmMoveTarget;
  Action onDisarmMoveTarget;
  std::function<void(int x, int y)> onFloatingMove;
  Action onCommitFloating, onCancelFloating;
  std::function<void(double ax2, double by2)> onSymmetryCenterMove;
  Action onSymmetryCenterReset;
  std::function<void(const Rect&)> onCreateSlice;
  // The changed members only: a move gives x and y, a resize the whole rectangle.
  std::function<void(const EntityId&, const Rect&)> onUpdateSlice;
  std::function<void(const std::optional<EntityId>&)> onSelectSlice;
  Action onCommitTransform;
  std::function<void(std::optional<PixelPoint>)> onHover;
  std::function<void(std::optional<PixelPoint>)> onSelDragBounds;  // {w, h} as x, y
  std::function<void(int x, int y, bool out)> onZoomStep;          // window points
  std::function<void(int x0, int y0, int x1, int y1)> onZoomMarquee;
  std::function<void(int x, int y, int pixelSize)> onZoomScrub;
  Action onScreenEyedrop;

  // A context-menu row's command, by its name in the shell's command table ("onCopy").
  std::function<void(const std::string&)> onCommand;
  // The reference picture's rows of the canvas's context menu.
  Action onUnderlayToggle, onUnderlayAdjustStart, onUnderlayToWindow, onUnderlayRemove;

  // The vector overlays over the canvas.
  OverlayCallbacks overlays;
};

// Calls the callback when it is bound.
template <class F, class... Args>
void fire(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace zek
