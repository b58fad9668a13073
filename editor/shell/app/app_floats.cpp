// The floating windows the shell opens: previews of the active tab's document, tabs dragged
// off the tab strip, and the area they are kept in.
#include <QWidget>

#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/stage/playback.hpp"

namespace zek {

void App::onOpenAnimPreview() {
  if (floatLayer_) floatLayer_->openAnimPreview();
}

void App::openTabFloat(const std::string& tabId, int windowX, int windowY) {
  if (floatLayer_) floatLayer_->openTabFloat(tabId, QPoint(windowX, windowY));
}

std::optional<LoopRange> App::playbackLoop() const {
  return playback_ ? playback_->loopRange() : std::nullopt;
}

std::optional<StageSize> App::floatArea() const {
  if (!floatLayer_) return std::nullopt;
  const QWidget& area = floatLayer_->area();
  // A stage not on screen yet has no size of its own.
  if (!area.isVisible() || area.width() <= 0 || area.height() <= 0) return std::nullopt;
  return StageSize{area.width(), area.height()};
}

}  // namespace zek
