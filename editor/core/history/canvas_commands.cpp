#include "core/history/canvas_commands.hpp"

#include "core/history/assign_command.hpp"

namespace zek {

CanvasState canvasStateOf(const Document& doc) {
  return {doc.width, doc.height, doc.cels, doc.selections, doc.tweens, doc.slices, doc.layers};
}

EditCommand canvasCommand(std::string name, CanvasState before, CanvasState after) {
  return assignCommand(std::move(name), std::move(before), std::move(after),
                       [](Document& doc, const CanvasState& s) {
                         doc.width = s.width;
                         doc.height = s.height;
                         doc.cels = s.cels;
                         doc.selections = s.selections;
                         doc.tweens = s.tweens;
                         doc.slices = s.slices;
                         doc.layers = s.layers;
                       });
}

}  // namespace zek
