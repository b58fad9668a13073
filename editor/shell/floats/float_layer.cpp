#include "shell/floats/float_layer.hpp"

#include <QWidget>
#include <algorithm>
#include <set>

#include "canvas/geometry/canvas_colors.hpp"
#include "canvas/view/canvas_view.hpp"
#include "controller/roles/float_document.hpp"
#include "controller/seams/scheduler.hpp"
#include "controller/tools/tool_settings.hpp"
#include "core/view/float_window_store.hpp"
#include "core/view/float_zoom.hpp"
#include "shell/app/tab_floats.hpp"
#include "shell/floats/menu_rows.hpp"
#include "shell/stage/playback.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

std::uint32_t checkerArgb(std::string_view text) {
  const CanvasRgba c = splitColorText(text);
  return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b);
}

int framePosition(const std::vector<Frame>& frames, const EntityId& id) {
  const auto at =
      std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.id == id; });
  return at == frames.end() ? 0 : static_cast<int>(at - frames.begin());
}

}  // namespace

FloatLayer::FloatLayer(FloatLayerParts parts, QWidget& area) : parts_(parts), area_(area) {
  parts_.store.setOnChanged([this] { sync(); });
  viewSubscription_ = parts_.document.subscribe([this](const DocumentViewPtr&) { sync(); });
  sync();
}

FloatLayer::~FloatLayer() {
  parts_.store.setOnChanged({});
  parts_.document.unsubscribe(viewSubscription_);
  for (auto& [id, window] : windows_) delete window.data();
}

FloatFrame* FloatLayer::window(const std::string& floatId) const {
  const auto it = windows_.find(floatId);
  return it == windows_.end() ? nullptr : it->second.data();
}

std::vector<FloatFrame*> FloatLayer::stacked() const {
  std::vector<FloatFrame*> out;
  for (const std::string& id : order_)
    if (FloatFrame* w = window(id)) out.push_back(w);
  return out;
}

void FloatLayer::sync() {
  if (syncing_) {
    again_ = true;
    return;
  }
  syncing_ = true;
  do {
    again_ = false;
    syncOnce();
  } while (again_);
  syncing_ = false;
}

void FloatLayer::syncOnce() {
  FloatWindowStore& store = parts_.store;
  std::set<std::string> open;
  for (const auto& tab : parts_.tabs.tabs()) open.insert(tab->id);
  const auto& all = store.floats();
  if (std::any_of(all.begin(), all.end(),
                  [&](const FloatWindow& f) { return !open.count(f.tabId); })) {
    store.pruneFloats(open);  // heard again through the store: this pass starts over
    return;
  }
  std::vector<const FloatWindow*> shown;
  for (bool pinned : {false, true})
    for (const FloatWindow& f : all)
      if (f.pinned == pinned && !(f.kind == FloatWindow::Kind::Image && f.placed))
        shown.push_back(&f);
  order_.clear();
  for (const FloatWindow* f : shown) {
    QPointer<FloatFrame>& slot = windows_[f->id];
    if (f->kind == FloatWindow::Kind::Doc) {
      auto* w = dynamic_cast<DocFloatWindow*>(slot.data());
      if (!w) {
        w = new DocFloatWindow(
            services(), [this, id = f->id] { return loopOf(id); }, &area_);
        connectDoc(*w, f->id);
        slot = w;
      }
      w->setState(docState(*f));
    } else {
      auto* w = dynamic_cast<ReferenceFloatWindow*>(slot.data());
      if (!w) {
        w = new ReferenceFloatWindow(services(), &area_);
        connectReference(*w, f->id);
        slot = w;
      }
      w->setState({frameState(*f), f->name, f->source, f->smooth});
    }
    slot->show();
    slot->raise();
    order_.push_back(f->id);
  }
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (std::find(order_.begin(), order_.end(), it->first) != order_.end()) {
      ++it;
      continue;
    }
    // A press on the window may still be on its way: it goes once that is handled.
    if (FloatFrame* w = it->second.data()) {
      if (auto* doc = dynamic_cast<DocFloatWindow*>(w)) doc->detach();
      w->hide();
      w->deleteLater();
    }
    it = windows_.erase(it);
  }
}

FloatFrameState FloatLayer::frameState(const FloatWindow& f) const {
  const CanvasLook& look = parts_.canvas.look();
  return {
      f.x,
      f.y,
      f.zoom,
      f.pinned,
      f.orientation,
      parts_.tools.currentTool() == "eyedropper",
      Checker{look.checkerSize, checkerArgb(look.checkerColor1), checkerArgb(look.checkerColor2)}};
}

DocFloatState FloatLayer::docState(const FloatWindow& f) const {
  const DocumentTab* tab = parts_.tabs.findTab(f.tabId);
  DocFloatState s;
  s.frame = frameState(f);
  s.title = tab->title;
  s.doc = &tab->editor->doc();
  s.revision = tab->editor->revision();
  s.frameIdx = f.frameIdx;
  s.autoplay = f.autoplay;
  s.variantId = f.variantId;
  s.tiled = f.tiled;
  // The stroke, transform or preview in progress shows where the window shows what the
  // canvas shows: the active tab's active frame through the active variant.
  const FloatDocument& c = parts_.document;
  const int frames = static_cast<int>(s.doc->frames.size());
  if (f.tabId == parts_.tabs.activeTabId() && !f.variantId &&
      shownFramePosition(f.frameIdx, frames) == framePosition(s.doc->frames, c.activeFrameId()))
    s.live = c.view()->shownPixels();
  return s;
}

FloatLoop FloatLayer::loopOf(const std::string& floatId) const {
  const FloatWindow* f = parts_.store.get(floatId);
  if (!f || f->tabId != parts_.tabs.activeTabId()) return {};
  const DocumentView& view = *parts_.document.view();
  const auto range = loopIndices(parts_.shell.playbackLoop(), view.frames);
  return {range, loopDirection(range, view.tags)};
}

FloatSize FloatLayer::effective(const FloatWindow& f) const {
  FloatSize content{static_cast<double>(f.width()), static_cast<double>(f.height())};
  if (f.kind == FloatWindow::Kind::Doc) {
    const DocumentTab* tab = parts_.tabs.findTab(f.tabId);
    if (!tab) return {};
    const Document& doc = tab->editor->doc();
    const TileRepeat r = tileRepeat(doc.tile, f.tiled);
    content = {static_cast<double>(doc.width * r.x), static_cast<double>(doc.height * r.y)};
  }
  return effectiveSize(content, f.orientation.rot);
}

void FloatLayer::moveClamped(const std::string& floatId, double x, double y) {
  const FloatWindow* f = parts_.store.get(floatId);
  if (!f) return;
  const double areaWidth = area_.width() > 0 ? area_.width() : kUnknownStageExtent;
  const double areaHeight = area_.height() > 0 ? area_.height() : kUnknownStageExtent;
  const FloatPoint at =
      clampFloatMove({x, y}, floatDisplayedWidth(effective(*f), f->zoom), areaWidth, areaHeight);
  parts_.store.moveFloat(floatId, at.x, at.y);
}

void FloatLayer::connectFrame(FloatFrame& w, const std::string& id) {
  FloatWindowStore& s = parts_.store;
  connect(&w, &FloatFrame::focusRequested, this, [&s, id] { s.focusFloat(id); });
  connect(&w, &FloatFrame::moveRequested, this,
          [this, id](double x, double y) { moveClamped(id, x, y); });
  connect(&w, &FloatFrame::zoomRequested, this,
          [&s, id](double zoom) { s.setFloatZoom(id, zoom); });
  connect(&w, &FloatFrame::pinToggleRequested, this, [&s, id] { s.toggleFloatPin(id); });
  connect(&w, &FloatFrame::rotateRequested, this,
          [&s, id](int direction) { s.rotateFloat(id, direction); });
  connect(&w, &FloatFrame::flipRequested, this,
          [&s, id](const std::string& axis) { s.flipFloat(id, axis); });
  connect(&w, &FloatFrame::flipDiagRequested, this,
          [&s, id](const std::string& kind) { s.flipFloatDiag(id, kind); });
  connect(&w, &FloatFrame::orientResetRequested, this, [&s, id] { s.resetFloatOrient(id); });
  connect(&w, &FloatFrame::closeRequested, this, [&s, id] { s.closeFloat(id); });
  connect(&w, &FloatFrame::colorPicked, this,
          [this](const std::string& color) { parts_.shell.pickColor(color); });
  connect(&w, &FloatFrame::menuRequested, this, openMenuRows);
}

void FloatLayer::connectDoc(DocFloatWindow& w, const std::string& id) {
  connectFrame(w, id);
  FloatWindowStore& s = parts_.store;
  connect(&w, &DocFloatWindow::frameRequested, this,
          [&s, id](int position) { s.setFloatFrame(id, position); });
  connect(&w, &DocFloatWindow::variantRequested, this,
          [&s, id](std::optional<std::optional<std::string>> v) {
            s.setFloatVariant(id, std::move(v));
          });
  connect(&w, &DocFloatWindow::tiledRequested, this,
          [&s, id](bool on) { s.setFloatTiled(id, on); });
  connect(&w, &DocFloatWindow::activateRequested, this, [this, id] {
    if (const FloatWindow* f = parts_.store.get(id)) parts_.tabs.activateTab(f->tabId);
  });
}

void FloatLayer::connectReference(ReferenceFloatWindow& w, const std::string& id) {
  connectFrame(w, id);
  FloatWindowStore& s = parts_.store;
  connect(&w, &ReferenceFloatWindow::smoothRequested, this,
          [&s, id](bool on) { s.setFloatSmooth(id, on); });
  connect(&w, &ReferenceFloatWindow::placeRequested, this,
          [this, id] { parts_.underlay.place(id); });
}

void FloatLayer::openActivePreview(bool play) {
  const Document& doc = parts_.document.editor().doc();
  const int zoom = defaultDocFloatZoom(doc.width, doc.height);
  const double x = std::max(0.0, static_cast<double>(area_.width()) - doc.width * zoom - 24);
  parts_.store.addFloat(parts_.tabs.activeTabId(), x, 16, zoom,
                        framePosition(doc.frames, parts_.document.activeFrameId()), play);
}

void FloatLayer::openTabFloat(const std::string& tabId, QPoint windowPoint) {
  const DocumentTab* tab = parts_.tabs.findTab(tabId);
  if (!tab) return;
  const Document& doc = tab->editor->doc();
  const int zoom = defaultDocFloatZoom(doc.width, doc.height);
  const QPoint origin = area_.mapTo(area_.window(), QPoint(0, 0));
  const double areaWidth = area_.width() > 0 ? area_.width() : kUnknownStageExtent;
  const double areaHeight = area_.height() > 0 ? area_.height() : kUnknownStageExtent;
  const FloatPoint at = detachedFloatPosition({double(windowPoint.x()), double(windowPoint.y())},
                                              {double(origin.x()), double(origin.y())},
                                              double(doc.width) * zoom, areaWidth, areaHeight);
  const int frame = tabId == parts_.tabs.activeTabId()
                        ? framePosition(doc.frames, parts_.document.activeFrameId())
                        : 0;
  parts_.store.addFloat(tabId, at.x, at.y, zoom, frame, false);
}

}  // namespace zek
