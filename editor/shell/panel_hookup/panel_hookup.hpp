#pragma once
// The panels around the stage joined to the editor: the tool rail, the tool options bar, the
// properties panel, the palette panel and the dock with its side lists read the controller, the
// settings and the shell's own options, and their events become controller actions, notices and
// dialogs. The panels are redrawn after every new view of the document and after each key or
// button release in the window (a shortcut may have changed the tool or the selection). The
// hookup is given the parts it uses with the PanelShell and the ShellNotices (panel_shell.hpp),
// and gives the palette panel's hookup its share of them.
#include <QObject>
#include <QPointer>
#include <optional>
#include <string>
#include <utility>

#include "core/util/result.hpp"
#include "shell/panel_hookup/panel_shell.hpp"
#include "shell/panel_hookup/properties_switch.hpp"

class QScrollArea;
class QWidget;

namespace zek {

class Dock;
class DeformerList;
class PalettePanel;
class PropertiesPanel;
class SavedSelectionList;
class SliceList;
class ToolOptionsBar;
class ToolRail;

class PanelHookup : public QObject {
 public:
  explicit PanelHookup(PanelHookupParts parts);
  ~PanelHookup() override;

  ToolRail* rail() const;
  ToolOptionsBar* optionsBar() const;
  PropertiesPanel* propertiesPanel() const;
  // The palette/properties switch over them, shown while there is a properties target.
  PropertiesSwitch* propertiesSwitch() const;
  PalettePanel* palettePanel() const;
  // The palette panel inside its scrolling area, as the window's column holds it.
  QScrollArea* paletteArea() const;
  Dock* dock() const;

  // Puts the layers panel in the dock's "layers" tab.
  void setLayersPanel(QWidget* panel);
  // Reads everything again into the panels.
  void refresh();
  // The tool rail and the options bar read the tool and the toggles they show again (the
  // pixel grid, the onion skin, symmetry, tile mode, the iso snap).
  void refreshTools();
  // Saves the selection and shows the new entry in the dock with its name open for editing;
  // without a selection, the notice that there is none.
  void saveSelection();
  // Paints the whole window and every panel in the window's theme (window_theme.cpp).
  void applyTheme();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectTools();
  void connectDock();
  // The palette panel over its own PaletteHookup (palette_hookup.cpp).
  PalettePanel* makePalettePanel();
  void refreshDock();
  void refreshProperties();
  void refreshPalette();
  void scheduleRefresh();
  // Shows a refusal as an error notice.
  void report(const std::optional<std::string>& error);
  void report(const std::optional<Failure>& refusal);

  PanelHookupParts p_;
  QPointer<ToolRail> rail_;
  QPointer<ToolOptionsBar> options_;
  QPointer<PropertiesPanel> props_;
  QPointer<PropertiesSwitch> switch_;
  // The key of the target for which the user chose the palette.
  std::optional<std::string> propertiesChoice_;
  std::optional<std::string> shownPropertiesKey_;
  QPointer<PalettePanel> palette_;
  QPointer<QScrollArea> paletteScroll_;
  QPointer<Dock> dock_;
  QPointer<DeformerList> deformers_;
  QPointer<SliceList> slices_;
  QPointer<SavedSelectionList> selections_;
  QWidget* layersPanel_ = nullptr;
  std::optional<std::string> renamingSelection_, renamingSlice_;
  std::pair<std::string, std::string> shownColors_;  // the palette panel's fg and bg
  bool sliceOverlay_ = true;
  int dockHeight_ = 180;
  std::optional<std::pair<int, int>> dockDrag_;  // the press's y and the height then
  int viewSubscription_ = 0;
  bool refreshQueued_ = false;
};

}  // namespace zek
