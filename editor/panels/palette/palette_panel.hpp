#pragma once
// The palette panel, titled "Color": the foreground and background colours with the colour
// picker and the opacity row, the palette variants, the palette grid and its tray of unplaced
// colours (selection, drag and drop, copy and paste, removal), the ramps and the imports. It
// keeps only interface state; every change of the document is one call of a palette action
// (`PaletteDocument`), whose refusal text it shows in its own notice line for 4 seconds.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/roles/palette_document.hpp"
#include "controller/view/view_subscribers.hpp"
#include "core/util/json.hpp"
#include "panels/common/shown_state.hpp"
#include "panels/palette/palette_rules.hpp"
#include "panels/palette/palette_shell.hpp"
#include "ui/strings/string_arg.hpp"

class QKeyEvent;
class QLabel;
class QVBoxLayout;
class QToolButton;

namespace zek {

class SettingsStore;
class ColorPicker;
class Slider;
class SwatchButton;
class Stepper;
class Modal;
class PaletteBoard;
class PaletteGhost;
namespace strings {
class StringTable;
}

struct PalettePanelServices {
  // What the panel reads of the active document and changes.
  PaletteDocument& document;
  // The bindings, the wording of refusals and the imports of the window around it.
  PaletteShell& shell;
  SettingsStore& settings;
  const strings::StringTable& strings;
};

// The colours copied from a palette, shared by every panel and tab while the editor runs.
struct PaletteColorClipboard {
  std::vector<std::string> colors;
  std::vector<std::optional<std::string>> names;
  static std::optional<PaletteColorClipboard>& slot();
};

// Calls `onEscape` for an Escape press in the watched widget and takes the key.
class EscapeFilter : public QObject {
 public:
  EscapeFilter(QObject* parent, std::function<void()> onEscape);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onEscape_;
};

class PalettePanel : public QWidget {
 public:
  PalettePanel(PalettePanelServices services, QWidget* parent = nullptr);
  ~PalettePanel() override;

  // Reads the document again (after a change made elsewhere: the current colour, a tab).
  // Each part of the panel is built again only when what it shows changed.
  void refresh();

  struct Notice {
    std::string text;
    bool error = false;
  };
  const std::optional<Notice>& notice() const { return notice_; }
  // A Lospec import is waiting for its download.
  bool lospecBusy() const { return lospecBusy_; }
  const palette_rules::Selection& selection() const { return selection_; }
  std::optional<int> currentIndex() const;
  PaletteBoard* grid() const { return grid_; }
  PaletteBoard* tray() const { return tray_; }
  QWidget* openDialog() const { return dialog_; }
  QWidget* openPopover() const { return popover_; }
  // The interval after which a notice goes (4 seconds); without one a notice stays until the
  // next one or an action clears it. Tests shorten it, or leave it out so that a notice they
  // read cannot have gone on a slow machine.
  void setNoticeInterval(std::optional<int> ms);

  // Gestures, as the widgets report them (public for the boards and the tests).
  void clickSwatch(int index, Qt::KeyboardModifiers modifiers);
  void pressSwatch(int index, QPoint globalPos, Qt::KeyboardModifiers modifiers);
  void dragTo(QPoint globalPos);
  void dropAt(QPoint globalPos);
  void openSwatchMenu(int index, QPoint globalPos);
  void openCellMenu(PaletteCell cell, QPoint globalPos);
  bool boardKey(const QKeyEvent& event);
  void openSlotEditor(int index);
  void addCurrentColor();
  void copyIndices(const std::vector<int>& indices);
  void paste();
  void startDelete(const std::vector<int>& indices);
  void setGridCols(double value);
  void setGridRows(double value);

  // Variants and ramps.
  void clickVariant(const std::optional<std::string>& id);
  void addVariant();
  void startVariantRename(const std::string& id);
  void commitVariantRename(const std::string& id, const std::string& text, bool fromEnter);
  void openVariantMenu(const std::string& id, QPoint globalPos);
  void openShiftPopover();
  void clickRamp(const std::string& id);
  void addRampFromSelection();
  void commitRampRename(const std::string& id, const std::string& text);
  void openRampMenu(const std::string& id, QPoint globalPos);
  void openRampGenerator();
  void openCycleDialog(const std::string& rampId);

  // Imports.
  void importPreset();
  void importFile();
  void openLospecDialog();
  void importImage();
  void openNameDialog(int index);
  void openExtractDialog(const std::string& name,
                         std::shared_ptr<const struct ImageColorStats> stats);
  void openPresetPicker(QWidget* trigger);

  // An action's refusal, if any, in the notice line; a text without a message name as it is.
  void showResult(const std::optional<Failure>& error);
  void showResult(const std::optional<std::string>& error);
  void showNotice(std::string text, bool error);
  // The notice goes; its line stays, empty.
  void clearNotice();

 protected:
  // A new language words the panel again.
  void changeEvent(QEvent* event) override;

 private:
  struct Drag {
    int index = 0;
    std::vector<int> indices;
    std::optional<std::optional<PaletteCell>> over;  // a cell, the tray (none inside), or nothing
    QPoint start;
    QPoint pointer;
    bool visible = false;
  };

  void build();
  void rebuildColors();
  void rebuildVariants();
  void rebuildBoards();
  void showBoards(int rows, std::optional<int> current, const std::vector<int>& selected);
  void showArrange(int rows);
  void rebuildRamps();
  void rebuildPresets();
  std::string activeColor() const;
  void setActiveColor(const std::string& color);
  void setSelection(palette_rules::Selection selection);
  std::vector<int> targets() const;
  std::string t(std::string_view key) const;
  std::string tf(std::string_view key, const std::vector<strings::StringArg>& args) const;
  void dropMany(const std::vector<int>& indices, int pressed,
                const std::optional<PaletteCell>& cell);
  void updateDragHighlight();
  void replaceWithCurrent(int index);
  void finishDelete(const std::vector<int>& indices, const Json& onUsed);
  void showDialog(Modal* dialog);
  void closeDialog();
  void setPopover(QWidget* popover);
  void commitVariant(const std::optional<std::string>& id);
  std::string upper(std::string_view color) const;

  friend class PalettePanelParts;

  PalettePanelServices s_;
  ViewSubscription subscription_ = 0;
  bool slotFg_ = true;
  palette_rules::Selection selection_;
  std::vector<int> lastTargets_;
  std::optional<Notice> notice_;
  QTimer noticeTimer_;
  bool noticeGoes_ = true;  // the timer runs for each notice
  std::optional<Drag> drag_;
  std::optional<std::string> renamingVariant_;
  std::optional<std::string> justCreatedVariant_;
  std::optional<std::string> renamingRamp_;
  std::string presetId_ = "default";
  bool firstSwitchShown_ = false;
  int extractCount_ = 32;
  bool lospecBusy_ = false;
  // What the colours, the variant row, the grid and tray, the grid's size and the ramps were
  // last built from.
  ShownState colorsShown_, variantsShown_, boardsShown_, arrangeShown_, rampsShown_;

  QVBoxLayout* layout_ = nullptr;
  QWidget* colorsBox_ = nullptr;
  QWidget* variantsBox_ = nullptr;
  QWidget* arrangeBox_ = nullptr;
  PaletteBoard* grid_ = nullptr;
  QLabel* trayHeader_ = nullptr;
  PaletteBoard* tray_ = nullptr;
  QLabel* emptyHint_ = nullptr;
  QWidget* rampsBox_ = nullptr;
  QWidget* presetBox_ = nullptr;
  QLabel* noticeLabel_ = nullptr;
  QLabel* countLabel_ = nullptr;
  ColorPicker* picker_ = nullptr;
  Slider* alphaSlider_ = nullptr;
  QLabel* alphaValue_ = nullptr;
  QToolButton* transparent_ = nullptr;
  PaletteGhost* ghost_ = nullptr;
  QPointer<QWidget> dialog_;
  QPointer<QWidget> popover_;
};

}  // namespace zek
