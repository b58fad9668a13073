#include "controller/selection/selection_move.hpp"

#include "core/model/cels.hpp"

namespace zek {

void SelectionAndMove::setSelection(std::optional<Selection> selection) {
  selection_ = std::move(selection);
  if (selection_ && selection_->empty()) selection_.reset();
  ++version_;
}

bool SelectionAndMove::foldMove(Document& doc) {
  if (!lifted_) return false;
  for (const auto& layer : lifted_->layers) {
    Cel* cel = getCel(doc, layer.layerId, lifted_->frameId);
    if (!cel || !cel->pixels) continue;
    Bytes& pixels = *cel->pixels;
    for (std::size_t i = 0; i < layer.positions.size() && i < layer.before.size(); ++i) {
      const int at = layer.positions[i];
      if (at >= 0 && static_cast<std::size_t>(at) < pixels.size()) pixels[at] = layer.before[i];
    }
  }
  selection_ = std::move(lifted_->prevSelection);
  lifted_.reset();
  floating_.reset();
  ++version_;
  return true;
}

void SelectionAndMove::swapLifted(Document& doc) {
  for (auto& layer : lifted_->layers) {
    Cel* cel = getCel(doc, layer.layerId, lifted_->frameId);
    if (!cel || !cel->pixels) continue;
    Bytes& pixels = *cel->pixels;
    for (std::size_t i = 0; i < layer.positions.size() && i < layer.before.size(); ++i) {
      const int at = layer.positions[i];
      if (at >= 0 && static_cast<std::size_t>(at) < pixels.size())
        std::swap(pixels[at], layer.before[i]);
    }
  }
}

void SelectionAndMove::dropForResize() {
  selection_.reset();
  previewBase_.reset();
  floating_.reset();
  lifted_.reset();
  ++version_;
}

void SelectionAndMove::attach(std::optional<Selection> saved) {
  setSelection(std::move(saved));
  previewBase_.reset();
  floating_.reset();
  lifted_.reset();
}

}  // namespace zek
