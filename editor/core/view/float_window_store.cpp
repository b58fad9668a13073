#include "core/view/float_window_store.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace zek {

namespace {

std::string nextFloatId() {
  static std::atomic<long long> counter{0};  // one counter for the whole run, never reset
  return "float-" + std::to_string(++counter);
}

double clampZoom(FloatWindow::Kind kind, double zoom) {
  if (!std::isfinite(zoom)) zoom = 1;
  return kind == FloatWindow::Kind::Doc ? std::clamp(zoom, kMinDocFloatZoom, kMaxDocFloatZoom)
                                        : std::clamp(zoom, kMinImageFloatZoom, kMaxImageFloatZoom);
}

bool isImage(const FloatWindow& f) {
  return f.kind == FloatWindow::Kind::Image;
}

}  // namespace

FloatWindow* FloatWindowStore::find(const std::string& id, std::optional<FloatWindow::Kind> kind) {
  auto it = std::find_if(floats_.begin(), floats_.end(),
                         [&](const FloatWindow& f) { return f.id == id; });
  if (it == floats_.end() || (kind && it->kind != *kind)) return nullptr;
  return &*it;
}

const FloatWindow* FloatWindowStore::get(const std::string& id) const {
  auto it = std::find_if(floats_.begin(), floats_.end(),
                         [&](const FloatWindow& f) { return f.id == id; });
  return it == floats_.end() ? nullptr : &*it;
}

const FloatWindow* FloatWindowStore::placedReference(const std::string& tabId) const {
  for (const FloatWindow& f : floats_)
    if (isImage(f) && f.tabId == tabId && f.placed) return &f;
  return nullptr;
}

void FloatWindowStore::addFloat(const std::string& tabId, double x, double y, double zoom,
                                int frameIdx, bool autoplay) {
  FloatWindow f;
  f.id = nextFloatId();
  f.kind = FloatWindow::Kind::Doc;
  f.tabId = tabId;
  f.x = x, f.y = y, f.zoom = zoom;
  f.frameIdx = frameIdx;
  f.autoplay = autoplay;
  floats_.push_back(std::move(f));
  touched();
}

void FloatWindowStore::addImageFloat(const std::string& tabId, std::string name, RgbaImage picture,
                                     double x, double y, double zoom) {
  FloatWindow f;
  f.id = nextFloatId();
  f.kind = FloatWindow::Kind::Image;
  f.tabId = tabId;
  f.name = std::move(name);
  f.source = std::make_shared<const RgbaImage>(std::move(picture));
  f.x = x, f.y = y, f.zoom = zoom;
  floats_.push_back(std::move(f));
  touched();
}

void FloatWindowStore::restoreFloats(const std::string& tabId, std::vector<FloatWindow> saved) {
  for (FloatWindow& f : saved) {
    f.id = nextFloatId();
    f.tabId = tabId;
    f.zoom = clampZoom(f.kind, f.zoom);
    floats_.push_back(std::move(f));
  }
  if (!saved.empty()) touched();
}

void FloatWindowStore::closeFloat(const std::string& id) {
  if (std::erase_if(floats_, [&](const FloatWindow& f) { return f.id == id; })) touched();
}

void FloatWindowStore::moveFloat(const std::string& id, double x, double y) {
  if (FloatWindow* f = find(id)) f->x = x, f->y = y, touched();
}

void FloatWindowStore::setFloatZoom(const std::string& id, double zoom) {
  if (FloatWindow* f = find(id); f && std::isfinite(zoom))
    f->zoom = clampZoom(f->kind, std::round(zoom * 100) / 100), touched();
}

void FloatWindowStore::setFloatFrame(const std::string& id, int position) {
  if (FloatWindow* f = find(id, FloatWindow::Kind::Doc))
    f->frameIdx = std::max(0, position), touched();
}

void FloatWindowStore::setFloatVariant(const std::string& id,
                                       std::optional<std::optional<std::string>> variant) {
  if (FloatWindow* f = find(id, FloatWindow::Kind::Doc))
    f->variantId = std::move(variant), touched();
}

void FloatWindowStore::setFloatTiled(const std::string& id, bool on) {
  if (FloatWindow* f = find(id, FloatWindow::Kind::Doc)) f->tiled = on, touched();
}

void FloatWindowStore::setFloatSmooth(const std::string& id, bool on) {
  if (FloatWindow* f = find(id, FloatWindow::Kind::Image)) f->smooth = on, touched();
}

// Keeps at most one placed picture per tab: the others return to their windows, or go when
// an agent placed them.
void FloatWindowStore::releasePlaced(const std::string& tabId, const std::string& keepId) {
  std::erase_if(floats_, [&](const FloatWindow& f) {
    return isImage(f) && f.tabId == tabId && f.placed && f.fromAgent && f.id != keepId;
  });
  for (FloatWindow& f : floats_)
    if (isImage(f) && f.tabId == tabId && f.id != keepId) f.placed.reset();
}

void FloatWindowStore::placeFloat(const std::string& id, const UnderlayPlacement& placement) {
  FloatWindow* f = find(id, FloatWindow::Kind::Image);
  if (!f) return;
  f->placed = placement;
  const std::string tabId = f->tabId;
  releasePlaced(tabId, id);
  touched();
}

void FloatWindowStore::unplaceFloat(const std::string& id) {
  if (FloatWindow* f = find(id, FloatWindow::Kind::Image)) f->placed.reset(), touched();
}

void FloatWindowStore::patchPlacement(const std::string& id, const UnderlayPatch& patch) {
  FloatWindow* f = find(id, FloatWindow::Kind::Image);
  if (!f || !f->placed) return;
  UnderlayPlacement& p = *f->placed;
  if (patch.x) p.x = *patch.x;
  if (patch.y) p.y = *patch.y;
  if (patch.scale) p.scale = *patch.scale;
  if (patch.opacity) p.opacity = *patch.opacity;
  if (patch.above) p.above = *patch.above;
  if (patch.desaturate) p.desaturate = *patch.desaturate;
  if (patch.visible) p.visible = *patch.visible;
  touched();
}

std::string FloatWindowStore::placeReference(const std::string& tabId, std::string name,
                                             RgbaImage picture,
                                             const UnderlayPlacement& placement) {
  releasePlaced(tabId, {});
  addImageFloat(tabId, std::move(name), std::move(picture), 0, 16, 1);
  FloatWindow& f = floats_.back();
  f.placed = placement;
  f.fromAgent = true;
  touched();
  return f.id;
}

void FloatWindowStore::clearReference(const std::string& tabId) {
  releasePlaced(tabId, {});
  touched();
}

void FloatWindowStore::toggleFloatPin(const std::string& id) {
  if (FloatWindow* f = find(id)) f->pinned = !f->pinned, touched();
}

// With one mirror flag set the stored turn runs against the one seen on screen.
void FloatWindowStore::rotateFloat(const std::string& id, int direction) {
  FloatWindow* f = find(id);
  if (!f || (direction != 1 && direction != -1)) return;
  FloatOrientation& o = f->orientation;
  const int step = o.flipH == o.flipV ? direction : -direction;
  o.rot = ((o.rot + step) % 4 + 4) % 4;
  touched();
}

void FloatWindowStore::flipFloat(const std::string& id, const std::string& axis) {
  FloatWindow* f = find(id);
  if (!f) return;
  if (axis == "h") f->orientation.flipH = !f->orientation.flipH;
  if (axis == "v") f->orientation.flipV = !f->orientation.flipV;
  touched();
}

void FloatWindowStore::flipFloatDiag(const std::string& id, const std::string& kind) {
  if (FloatWindow* f = find(id)) f->orientation = flipDiagonal(f->orientation, kind), touched();
}

void FloatWindowStore::resetFloatOrient(const std::string& id) {
  if (FloatWindow* f = find(id)) f->orientation = {}, touched();
}

void FloatWindowStore::focusFloat(const std::string& id) {
  auto it = std::find_if(floats_.begin(), floats_.end(),
                         [&](const FloatWindow& f) { return f.id == id; });
  if (it == floats_.end() || it + 1 == floats_.end()) return;
  std::rotate(it, it + 1, floats_.end());
  touched();
}

void FloatWindowStore::pruneFloats(const std::set<std::string>& openTabIds) {
  if (std::erase_if(floats_, [&](const FloatWindow& f) { return !openTabIds.count(f.tabId); }))
    touched();
}

void FloatWindowStore::touched() {
  ++revision_;
  if (changed_) changed_();
}

}  // namespace zek
