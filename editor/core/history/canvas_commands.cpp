#include "core/history/canvas_commands.hpp"

#include <memory>

#include "core/history/record_list_delta.hpp"

namespace zek {

CanvasState canvasStateOf(const Document& doc) {
  return {doc.width, doc.height, doc.cels, doc.selections, doc.tweens, doc.slices, doc.layers};
}

EditCommand canvasCommand(std::string name, CanvasState before, CanvasState after) {
  // Layers and slices change by id, so that their fields edited in place since (and slices
  // added since) are kept. The size, the cels, the spans and the saved selections, whose
  // masks are as large as the canvas, are set whole.
  struct Change {
    RecordListDelta<Layer> layers;
    RecordListDelta<Slice> slices;
    CanvasState before, after;
  };
  RecordListDelta<Layer> layers(before.layers, after.layers);
  RecordListDelta<Slice> slices(before.slices, after.slices);
  for (CanvasState* s : {&before, &after}) {
    s->layers.clear();
    s->slices.clear();
  }
  auto change = std::make_shared<Change>(
      Change{std::move(layers), std::move(slices), std::move(before), std::move(after)});
  const auto run = [change](Document& doc, bool forward) {
    const CanvasState& s = forward ? change->after : change->before;
    doc.width = s.width;
    doc.height = s.height;
    doc.cels = s.cels;
    doc.selections = s.selections;
    doc.tweens = s.tweens;
    change->layers.apply(doc.layers, forward);
    change->slices.apply(doc.slices, forward);
  };
  return {std::move(name), [run](Document& doc) { run(doc, true); },
          [run](Document& doc) { run(doc, false); }};
}

}  // namespace zek
