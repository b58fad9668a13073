// The status bar's inputs, gathered from the controller, the notice and the pointer.
#include "canvas/view/canvas_view.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/status/status_bar.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

std::optional<CursorColor> colorUnder(const EditorController& controller,
                                      const std::optional<PixelPoint>& at) {
  if (!at) return std::nullopt;
  const auto color = controller.canvasActions().getPixelColor(at->x, at->y);
  if (!color || *color == "transparent" || color->size() < 7) return std::nullopt;
  // "#rrggbb" or "#rrggbbaa".
  const auto channel = [&](std::size_t at) { return std::stoi(color->substr(at, 2), nullptr, 16); };
  CursorColor out{*color, channel(1), channel(3), channel(5), color->size() >= 9 ? channel(7) : 255,
                  0};
  if (const auto& palette = controller.palette()) {
    for (std::size_t i = 0; i < palette->size(); ++i)
      if ((*palette)[i] == *color) out.index = static_cast<int>(i);
  }
  return out;
}

}  // namespace

void App::setStatusPointer(std::optional<PixelPoint> cursor) {
  statusCursor_ = cursor;
  refreshStatus();
}

void App::setSelectionDragSize(std::optional<std::pair<int, int>> size) {
  selectionDrag_ = size;
  refreshStatus();
}

void App::refreshStatus() {
  if (!widgets_) return;
  const EditorController& c = *controller_;
  const Document& doc = c.editor().doc();
  StatusInputs in;
  in.tool = c.tools().currentTool();
  in.toolName = statusToolName(in.tool, *strings_);
  in.position = statusCursor_ ? strings_->format("status.pos", {statusCursor_->x, statusCursor_->y})
                              : strings_->format("status.pos", {"—", "—"});
  in.canvas = {doc.width, doc.height};
  in.currentColor = c.tools().currentColor();
  in.zoomPercent = widgets_->canvas().pixelSize() * 100;
  in.cursorColor = colorUnder(c, statusCursor_);
  if (in.cursorColor) in.colorText = cursorColorText(*in.cursorColor, *strings_);
  if (selectionDrag_) {
    in.selection = strings_->format("status.sel", {selectionDrag_->first, selectionDrag_->second});
  } else if (auto bounds = c.sliceActions().selectionBounds()) {
    in.selection = strings_->format("status.sel", {bounds->w, bounds->h});
  }
  if (const auto& tile = c.tools().tile())
    in.tile = strings_->format("status.tile", {tileModeText(*tile)});
  if (const auto& notice = notices_.current()) {
    in.notice = notice->text;
    in.noticeError = notice->kind == NoticeKind::Error;
    in.noticeSeq = notice->seq;
  } else if (auto key = standingNoticeKey(doc, c.activeLayerId(), c.activeFrameId(), in.tool)) {
    in.notice = strings_->text(*key);
  }
  HintInputs hint{in.tool, std::nullopt, c.selectionAndMove().selection().has_value(),
                  c.tools().symmetry() && !c.tools().symmetry()->mirrors.empty()};
  if (const auto& floating = c.selectionAndMove().floating()) hint.floating = floating->kind;
  if (auto key = toolHintKey(hint)) in.hint = strings_->text(*key);
  widgets_->statusBar().show(in);
}

}  // namespace zek
