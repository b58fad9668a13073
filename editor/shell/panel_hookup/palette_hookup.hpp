#pragma once
// The palette panel's document and window, over the editor controller and the shell's parts:
// the palette actions and the view are the controller's, the colours its tool settings', the
// shortcut bindings the user's keymap, the refusals worded by the interface texts; a palette
// file comes through the dialog flows' import, a picture through the file service's dialog
// and a Lospec palette through the host's download. It belongs to the panel it serves (a
// child of it), so an answer that arrives after the panel went finds neither.
#include <QObject>
#include <functional>
#include <string>

#include "controller/roles/palette_document.hpp"
#include "panels/palette/palette_shell.hpp"
#include "shell/panel_hookup/panel_shell.hpp"

namespace zek {

class PaletteHookup final : public QObject, public PaletteDocument, public PaletteShell {
 public:
  explicit PaletteHookup(PaletteHookupParts parts) : p_(parts) {}

  const DocumentViewPtr& view() const override;
  ViewSubscription subscribe(ViewListener onViewChanged) override;
  void unsubscribe(ViewSubscription id) override;
  const std::string& currentColor() const override;
  void setCurrentColor(std::string color) override;
  const std::string& backgroundColor() const override;
  void setBackgroundColor(std::string color) override;
  void swapColors() override;
  const std::optional<EntityId>& activeRampId() const override;
  void setActiveRampId(std::optional<EntityId> id) override;
  PaletteActions& paletteActions() override;
  int selectPaletteIndex(int index) override;
  bool colorUsageOn() const override;
  void setColorUsageOn(bool on) override;
  void setColorUsageIndices(std::vector<int> indices) override;

  std::string shortcutText(KeymapCommand command) const override;
  bool keyMatches(const KeyEvent& event, KeymapCommand command) const override;
  std::string localize(const Failure& refusal) const override;
  void importLospec(const std::string& text,
                    std::function<void(PaletteImportOutcome)> done) override;
  void importFile(std::function<void(std::optional<PaletteImportOutcome>)> done) override;
  void pickImage(std::function<void(std::optional<PickedPicture>)> done) override;

 private:
  EditorController& controller() const { return p_.controller; }

  PaletteHookupParts p_;
};

}  // namespace zek
