#pragma once
// The reference picture laid under (or over) the active tab's canvas: laying a float window's
// picture on the canvas, the adjust mode, showing and hiding it, sending it back to its window
// or removing it, the agents' placement, and what the canvas and agents are shown of it. The
// pictures themselves are image floats of the window's FloatWindowStore.
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "canvas/render/underlay_painter.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"
#include "core/view/float_window_store.hpp"
#include "shell/underlay/underlay_rules.hpp"

namespace zek {

struct UnderlayInputs {
  std::function<std::string()> activeTab;
  std::function<std::pair<int, int>()> canvasSize;
};

class ReferenceUnderlay : public QObject {
  Q_OBJECT

 public:
  ReferenceUnderlay(FloatWindowStore& store, UnderlayInputs inputs);

  // The active tab's placed picture, or none.
  const FloatWindow* active() const;
  bool adjusting() const { return adjust_ && active(); }

  void place(const std::string& floatId);  // lay a reference window's picture on the canvas
  void toggle();
  void adjustStart();
  void adjustDone();
  void toWindow();
  void remove();
  void setRect(const UnderlayRect& rect);
  void patch(const UnderlayPatch& patch);

  // The agents' request: png null removes, a Base64 PNG places (see underlay_rules.hpp).
  Result<Json> setReference(const Json& params);

  // What the canvas draws (none while hidden or absent), and what agents read.
  std::optional<UnderlayView> canvasView();
  Json describe() const;

 signals:
  // The store or the adjust mode changed.
  void changed();

 private:
  FloatWindowStore& store_;
  UnderlayInputs in_;
  bool adjust_ = false;
  // The drawable copy of each shown picture, made once per picture.
  std::weak_ptr<const RgbaImage> drawnSource_;
  std::shared_ptr<const QImage> drawn_;
};

}  // namespace zek
