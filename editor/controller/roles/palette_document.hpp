#pragma once
// What the palette panel, its dialogs and popovers read of the active document and ask of
// it: the palette, variants, ramps and frames of the current view, the current and background
// colours and the active ramp, the palette actions, the selection of a colour's pixels and
// the canvas's colour-usage highlight. The editor controller is one; a panel given this sees
// nothing else of it.
#include <optional>
#include <string>
#include <vector>

#include "controller/actions/palette_actions.hpp"
#include "controller/view/document_view.hpp"
#include "controller/view/view_subscribers.hpp"

namespace zek {

class PaletteDocument {
 public:
  virtual ~PaletteDocument() = default;

  // The current view; a new one replaces it after every change, and each new one reaches the
  // subscribers.
  virtual const DocumentViewPtr& view() const = 0;
  virtual ViewSubscription subscribe(ViewListener onViewChanged) = 0;
  virtual void unsubscribe(ViewSubscription id) = 0;

  // The current and background colours and the active ramp change no document and publish
  // no view.
  virtual const std::string& currentColor() const = 0;
  virtual void setCurrentColor(std::string color) = 0;
  virtual const std::string& backgroundColor() const = 0;
  virtual void setBackgroundColor(std::string color) = 0;
  virtual void swapColors() = 0;
  virtual const std::optional<EntityId>& activeRampId() const = 0;
  virtual void setActiveRampId(std::optional<EntityId> id) = 0;

  // The palette, variant and ramp actions, each one undo step unless it says otherwise.
  virtual PaletteActions& paletteActions() = 0;

  // The active cel's pixels of that index combined with the selection by the current
  // selection mode; answers their number.
  virtual int selectPaletteIndex(int index) = 0;

  // The canvas's highlight of the pixels of the given indices, and whether it is on.
  virtual bool colorUsageOn() const = 0;
  virtual void setColorUsageOn(bool on) = 0;
  virtual void setColorUsageIndices(std::vector<int> indices) = 0;
};

}  // namespace zek
