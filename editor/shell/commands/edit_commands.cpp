#include "shell/commands/edit_commands.hpp"

#include "controller/actions/canvas_actions.hpp"
#include "controller/actions/clipboard_actions.hpp"
#include "controller/actions/layer_actions.hpp"
#include "controller/actions/selection_actions.hpp"
#include "controller/actions/slice_actions.hpp"
#include "controller/roles/edit_document.hpp"
#include "controller/selection/selection_move.hpp"
#include "shell/app/native_host.hpp"
#include "shell/app/shell_notices.hpp"
#include "shell/commands/text_commands.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

void EditCommands::refuse(std::string_view key, bool withLayerName) {
  std::string text = p_.strings.text(key);
  if (withLayerName) {
    std::string name = "?";
    for (const LayerRow& row : p_.document.layers())
      if (row.id == p_.document.activeLayerId()) name = row.name;
    text = p_.strings.format(key, {strings::StringArg(name)});
  }
  shell_.refuse(std::move(text));
}

void EditCommands::showResult(ActionResult result, bool fill) {
  switch (result) {
    case ActionResult::Ok:
      return;
    case ActionResult::None:
      if (!fill) return;
      break;
    case ActionResult::Locked:
      return refuse("notice.layerLocked");
    case ActionResult::Hidden:
      return refuse("notice.editHidden");
    case ActionResult::PaletteFull:
      if (fill) return refuse("notice.fillPaletteFull");
      break;
    default:
      break;
  }
  refuse(fill ? "notice.fillNothing" : "notice.eraseNothing", true);
}

void EditCommands::undo() {
  const auto& toggle = p_.settings.setting("undo.toggleMode");
  if (toggle.is_boolean() && toggle.get<bool>())
    p_.document.toggleLastState();
  else
    p_.document.undo();
}
void EditCommands::redo() {
  p_.document.redo();
}
void EditCommands::stepBackward() {
  p_.document.undo();
}

void EditCommands::copy() {
  if (focusedTextField()) return p_.text.copyText();
  if (p_.clipboard.copySelection() == ActionResult::Noop) refuse("notice.copyNothing", true);
}
void EditCommands::cut() {
  if (focusedTextField()) return p_.text.cutText();
  showResult(p_.clipboard.cutSelection(), false);
}
void EditCommands::paste() {
  if (focusedTextField()) return p_.text.pasteText();
  p_.clipboard.paste();
}
void EditCommands::selectAll() {
  if (focusedTextField()) return p_.text.selectAllText();
  p_.selecting.selectAll();
}

void EditCommands::invertSelection() {
  p_.selecting.invertSelection();
}
void EditCommands::deselect() {
  if (p_.selection.floating())
    p_.clipboard.cancelFloating();
  else
    p_.selection.setSelection(std::nullopt);
}
void EditCommands::deleteSelection() {
  showResult(p_.clipboard.deleteSelection(), false);
}
void EditCommands::fillSelection() {
  showResult(p_.clipboard.fillSelection(), true);
}
void EditCommands::fillSelectionBg() {
  showResult(p_.clipboard.fillSelectionBg(), true);
}

void EditCommands::freeTransform() {
  shell_.switchTool("transform");
}
void EditCommands::layerViaCopy() {
  if (!p_.selection.selection().has_value())
    return p_.layers.duplicateLayer(p_.document.activeLayerId());
  p_.layers.layerFromSelection("copy");
}
void EditCommands::layerViaCut() {
  p_.layers.layerFromSelection("cut");
}

void EditCommands::newBrush() {
  switch (p_.document.createBrushFromSelection()) {
    case ActionResult::Ok:
      return shell_.switchTool("pen");
    case ActionResult::NoSelection:
      return p_.notices.showNotice(p_.strings.text("notice.brushNoSelection"));
    case ActionResult::TooLarge:
      return refuse("notice.brushTooLarge");
    default:
      return refuse("notice.brushEmpty");
  }
}

void EditCommands::trimLayerToSelection() {
  const ActionResult result = p_.canvas.trimLayerToSelection();
  if (result == ActionResult::Locked) refuse("notice.layerLocked");
  if (result == ActionResult::Hidden) refuse("notice.editHidden");
}

void EditCommands::flipHorizontal() {
  p_.canvas.flipPixels("x");
}
void EditCommands::flipVertical() {
  p_.canvas.flipPixels("y");
}
void EditCommands::mirrorHalfL2R() {
  p_.canvas.mirrorHalf("l2r");
}
void EditCommands::mirrorHalfR2L() {
  p_.canvas.mirrorHalf("r2l");
}
void EditCommands::mirrorHalfT2B() {
  p_.canvas.mirrorHalf("t2b");
}
void EditCommands::mirrorHalfB2T() {
  p_.canvas.mirrorHalf("b2t");
}

void EditCommands::resizeByDrag() {
  shell_.beginResizeDraft();
}

void EditCommands::showCanvasResult(const Result<bool>& done) {
  if (!done) return p_.notices.showOpError(done.failure());
  if (!*done) p_.notices.showNotice(p_.strings.text("notice.canvasEmpty"));
}
void EditCommands::trimCanvas() {
  showCanvasResult(p_.canvas.trimCanvas());
}
void EditCommands::centerContent() {
  showCanvasResult(p_.canvas.centerContent());
}
void EditCommands::cropToSelection() {
  const Result<bool> done = p_.canvas.cropToSelection();
  if (!done) p_.notices.showOpError(done.failure());
}
void EditCommands::clear() {
  p_.canvas.clearCanvas();
}

void EditCommands::deleteSlice() {
  if (const auto& id = p_.slices.selectedSliceId()) p_.slices.deleteSlice(EntityId(*id));
}

void EditCommands::screenEyedropper() {
  // The host's screen colour sampler; a cancel or a failure changes nothing.
  p_.host.invoke("sample_screen_color", nlohmann::json::object(),
                 [this, alive = alive_](Result<nlohmann::json> answer) {
                   if (*alive && answer.ok() && answer->is_string() &&
                       !answer->get_ref<const std::string&>().empty())
                     shell_.pickColor(answer->get<std::string>());
                 });
}

}  // namespace zek
