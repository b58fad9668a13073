// The stage's commands: zoom, the view toggles, frames and playback, and the tab's saved view.
#include <QMainWindow>
#include <algorithm>

#include "canvas/host/canvas_decor.hpp"
#include "canvas/host/canvas_host.hpp"
#include "canvas/view/canvas_view.hpp"
#include "controller/seams/clock.hpp"
#include "core/text/text_raster.hpp"
#include "panels/timeline/timeline_panel.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/canvas_binding.hpp"
#include "shell/app/qt_scheduler.hpp"
#include "shell/commands/view_commands.hpp"
#include "shell/keyboard/spring_tools.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/stage/stage_view.hpp"

namespace zek {

namespace {

std::string textSetting(const SettingsStore& settings, const char* key, const char* fallback) {
  const auto& value = settings.setting(key);
  return value.is_string() ? value.get<std::string>() : fallback;
}

}  // namespace

StageView& App::stage() {
  return widgets_->stage();
}

void App::installStage() {
  if (!services_.clock) ownClock_ = std::make_unique<SteadyClock>();
  clock_ = services_.clock ? services_.clock : ownClock_.get();
  playback_ = std::make_unique<Playback>(services_.scheduler, *clock_, *controller_);
  // The play button follows playback however it stopped (a tab switch, a shortcut, an agent).
  QObject::connect(playback_.get(), &Playback::stateChanged, [this] {
    if (timeline_) timeline_->refresh();
  });
  StageView& view = stage();
  view.setZoomSettings([this] { return textSetting(settings_, "zoom.wheel", "scroll"); },
                       [this] { return textSetting(settings_, "zoom.center", "cursor"); });
  QObject::connect(&view, &StageView::viewChanged, [this] { stateChanged(); });
  viewSubscription_ = controller_->subscribe([this](const DocumentViewPtr&) { stateChanged(); });
  bindCanvas();
  refreshMenus();
}

void App::bindCanvas() {
  canvasBinding_ = std::make_unique<CanvasBinding>(CanvasBindingParts{
      *this, *this, canvasPartsOf(*controller_).edits, stage(), window_, *underlay_, textDraft_});
  CanvasView& canvas = widgets_->canvas();
  canvas.setEdits(canvasBinding_.get());
  canvas.setSessionEdits(canvasBinding_.get());
  canvas.setCanvasWindow(canvasBinding_.get());
}

// What the canvas draws of the shell's own state.
CanvasDecor App::canvasDecor() const {
  CanvasDecor d;
  d.showGrid = flags_.showGrid;
  d.showIsoGuide = flags_.showIsoGuide;
  d.isoSnap = flags_.isoSnap;
  const auto& meta = controller_->docMeta();
  if (flags_.showBaseGrid && meta.baseSize)
    d.baseGrid = BaseGrid{*meta.baseSize, meta.perspective == "iso"};
  const OnionReach onion = onionReach();
  d.onionBefore = onion.before;
  d.onionAfter = onion.after;
  d.showOnion = flags_.showOnion;
  if (springs_) {
    d.spacePan = springs_->spacePan();
    d.spaceZoom = springs_->spaceZoom();
    // No move frame while a tool key is held for a temporary switch.
    d.hideMoveFrame = springs_->springHeld();
  }
  if (const ResizeDraft* r = resizeDraft())
    d.resizeDraft = ResizeBounds{r->x0, r->y0, r->x1, r->y1};
  d.textDraft = textDraft_;
  d.whiffNonce = refusals_;
  d.modalOpen = modalOpen();
  if (underlay_) {
    d.underlay = underlay_->canvasView();
    if (const FloatWindow* picture = underlay_->active())
      d.underlayVisible = picture->placed->visible;
    if (const auto& u = d.underlay; u && underlay_->adjusting())
      d.underlayRect = DocRect{u->x, u->y, u->w, u->h};
  }
  return d;
}

void App::textDraftChanged() {
  if (widgets_) widgets_->canvasHost().refresh();
}

// Every control that shows a view toggle follows it, whichever control flipped it.
void App::viewStateChanged() {
  refreshMenus();
  if (panels_) panels_->refreshTools();
  if (timeline_) timeline_->refresh();
}

void App::onToggleOnion() {
  viewCommands_->toggleOnion();
}

void App::setFps(int fps) {
  fps = std::clamp(fps, 1, 60);
  const int old = playback_->fps();
  if (fps == old) return;
  controller_->frameActions().retimeFrames(frameMsForFps(old), frameMsForFps(fps));
  playback_->setFps(fps);
}

App::OnionReach App::onionReach() const {
  if (!flags_.showOnion || (playback_ && playback_->playing())) return {};
  const auto count = [this](const char* key) {
    const auto& value = settings_.setting(key);
    return value.is_number_integer() ? value.get<int>() : 0;
  };
  return {count("onion.before"), count("onion.after")};
}

App::OnionFrames App::onionFrames() const {
  OnionFrames out;
  const OnionReach reach = onionReach();
  const auto& frames = controller_->frames();
  const int index = positionOf(frames, controller_->activeFrameId());
  const int n = static_cast<int>(frames.size());
  for (int i = 1; i <= reach.before && index - i >= 0; ++i)
    out.before.push_back(
        controller_->frameComposite(frames[static_cast<std::size_t>(index - i)].id));
  for (int i = 1; i <= reach.after && index + i < n; ++i)
    out.after.push_back(
        controller_->frameComposite(frames[static_cast<std::size_t>(index + i)].id));
  return out;
}

std::any App::captureAppView() const {
  SavedAppView view;
  if (widgets_) {
    view.pixelSize = widgets_->stage().pixelSize();
    view.scroll = widgets_->stage().model().scroll();
  }
  view.loopRange = playback_ ? playback_->loopRange() : std::nullopt;
  view.fps = playback_ ? playback_->fps() : 10;
  view.collapsedTagIds = collapsedTagIds_;
  return view;
}

void App::restoreAppView(const std::any* saved) {
  const auto* view = saved ? std::any_cast<SavedAppView>(saved) : nullptr;
  const SavedAppView restored = view ? *view : SavedAppView{};
  if (playback_) {
    playback_->stop();
    playback_->setLoopRange(restored.loopRange);
    playback_->setFps(restored.fps);
  }
  collapsedTagIds_ = restored.collapsedTagIds;
  pendingView_ = restored;
}

void App::applyPendingView() {
  if (!pendingView_ || !widgets_) return;
  const SavedAppView view = *std::exchange(pendingView_, std::nullopt);
  widgets_->stage().restore(view.pixelSize, view.scroll);
}

}  // namespace zek
