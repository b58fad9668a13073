#pragma once
// The windows floating over the canvas area: live previews of open tabs ("doc") and reference
// pictures ("image"), one list for the whole window in stacking order (the last entry on top
// within its pin level). Nothing a float does changes a document.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/raster/rgba_image.hpp"
#include "core/view/float_orientation.hpp"
#include "core/view/float_zoom.hpp"
#include "core/view/underlay_placement.hpp"

namespace zek {

struct UnderlayPatch {
  std::optional<double> x, y, scale, opacity;
  std::optional<bool> above, desaturate, visible;
};

struct FloatWindow {
  enum class Kind { Doc, Image };
  std::string id;  // "float-<n>"
  Kind kind = Kind::Doc;
  std::string tabId;
  double x = 0, y = 0, zoom = 1;
  bool pinned = false;
  FloatOrientation orientation;
  // Doc: the shown frame's position, autoplay, the variant (absent: follow the document; a
  // null inner value: the base colours) and tiling (absent: on when the document wraps).
  int frameIdx = 0;
  bool autoplay = false;
  std::optional<std::optional<std::string>> variantId;
  std::optional<bool> tiled;
  // Image: the picture (shared, never changed once made), smoothing, the placement while laid
  // on the canvas, and whether an agent placed it (not saved). `png` is the picture's file as
  // Base64 when it came from a document file, kept so that saving writes it back unchanged;
  // empty for pictures made during this run.
  std::string name;
  std::shared_ptr<const RgbaImage> source;
  std::string png;
  bool smooth = true;
  std::optional<UnderlayPlacement> placed;
  bool fromAgent = false;

  int width() const { return source ? source->width : 0; }
  int height() const { return source ? source->height : 0; }
};

// Every action naming an unknown id, or a float of the wrong kind, changes nothing.
class FloatWindowStore {
 public:
  const std::vector<FloatWindow>& floats() const { return floats_; }
  const FloatWindow* get(const std::string& id) const;
  // The tab's reference picture laid on the canvas, if any (at most one).
  const FloatWindow* placedReference(const std::string& tabId) const;
  // Raised by every action that changes the list; the listener hears each change (whoever
  // shows the floats redraws them from the list).
  std::uint64_t revision() const { return revision_; }
  void setOnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  // Ids are "float-<n>" from one counter for the whole run, starting at 1.
  void addFloat(const std::string& tabId, double x, double y, double zoom, int frameIdx = 0,
                bool autoplay = false);
  void addImageFloat(const std::string& tabId, std::string name, RgbaImage picture, double x,
                     double y, double zoom);
  void restoreFloats(const std::string& tabId, std::vector<FloatWindow> saved);
  void closeFloat(const std::string& id);
  void moveFloat(const std::string& id, double x, double y);
  void setFloatZoom(const std::string& id, double zoom);
  void setFloatFrame(const std::string& id, int position);
  // Zoom rounded to 2 decimals, then into the kind's range.
  // Follow the document (no value), the base colours (a null inner value) or a variant.
  void setFloatVariant(const std::string& id, std::optional<std::optional<std::string>> variant);
  void setFloatTiled(const std::string& id, bool on);
  void setFloatSmooth(const std::string& id, bool on);
  void placeFloat(const std::string& id, const UnderlayPlacement& placement);
  void unplaceFloat(const std::string& id);
  void patchPlacement(const std::string& id, const UnderlayPatch& patch);
  std::string placeReference(const std::string& tabId, std::string name, RgbaImage picture,
                             const UnderlayPlacement& placement);
  void clearReference(const std::string& tabId);
  void toggleFloatPin(const std::string& id);
  void rotateFloat(const std::string& id, int direction);
  void flipFloat(const std::string& id, const std::string& axis);      // "h" or "v"
  void flipFloatDiag(const std::string& id, const std::string& kind);  // "main" or "anti"
  void resetFloatOrient(const std::string& id);
  void focusFloat(const std::string& id);
  void pruneFloats(const std::set<std::string>& openTabIds);

 private:
  FloatWindow* find(const std::string& id, std::optional<FloatWindow::Kind> kind = std::nullopt);
  void releasePlaced(const std::string& tabId, const std::string& keepId);
  void touched();

  std::vector<FloatWindow> floats_;
  std::uint64_t revision_ = 0;
  std::function<void()> changed_;
};

}  // namespace zek
