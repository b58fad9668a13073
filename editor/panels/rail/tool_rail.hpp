#pragma once
// The tool rail down the left side: a button per tool, the two group buttons with their
// pop-out strips, the pixel-grid and onion-skin toggles and the help button. It reports the
// chosen tool; the shell sets it on the controller and hands the current tool back.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panels/rail/rail_tools.hpp"

class QFrame;
class QGridLayout;
class QScrollArea;

namespace zek {

namespace strings {
class StringTable;
}
class ToolButton;
class HoverTip;
class ToolGroupButton;

class ToolRail : public QWidget {
  Q_OBJECT

 public:
  // `shortcut` gives a command's shortcut as shown ("" for none).
  ToolRail(const strings::StringTable& strings, std::function<std::string(KeymapCommand)> shortcut,
           QWidget* parent = nullptr);
  ~ToolRail() override;

  void setCurrentTool(const std::string& tool);
  void setShowGrid(bool on);
  void setShowOnion(bool on);
  // Tall enough for one column of every button.
  QSize sizeHint() const override;
  // Relabels everything after a change of language or shortcuts.
  void relabel(const strings::StringTable& strings);

  // The button of a single tool, or nullptr.
  ToolButton* toolButton(const std::string& id) const;
  // The group button of "tool.fillsTitle" or "tool.shapesTitle".
  ToolGroupButton* groupButton(std::string_view titleKey) const;
  ToolButton* gridButton() const { return grid_; }
  ToolButton* onionButton() const { return onion_; }
  ToolButton* helpButton() const { return help_; }
  const std::string& currentTool() const { return current_; }

 signals:
  // A tool chosen by a button, a group's button or its strip; the rail waits for
  // setCurrentTool to show it.
  void toolChosen(const std::string& tool);
  void gridToggleRequested();
  void onionToggleRequested();

 protected:
  // A new language relabels the buttons in it.
  void changeEvent(QEvent* event) override;
  // The height decides how the buttons are laid out.
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class ToolGroupButton;
  void choose(const std::string& id);
  void relabelButtons();
  void arrange(const RailArrangement& arrangement, bool first);
  // The window x of the right edge of the buttons' last column.
  int buttonsRight() const;

  const strings::StringTable* strings_;
  std::function<std::string(KeymapCommand)> shortcut_;
  std::string current_ = "pen";
  std::vector<std::pair<const RailTool*, ToolButton*>> singles_;
  std::vector<std::pair<ToolButton*, HoverTip*>> tips_;
  std::vector<ToolGroupButton*> groups_;
  ToolButton* grid_ = nullptr;
  ToolButton* onion_ = nullptr;
  ToolButton* help_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::vector<QWidget*> items_;  // the tools' and groups' buttons, in order
  QGridLayout* toolGrid_ = nullptr;
  QGridLayout* toggleGrid_ = nullptr;
  RailArrangement arrangement_;
};

// A group's button: it shows the group's shown tool; a press selects it and opens the strip
// of the group's tools beside the rail.
class ToolGroupButton : public QWidget {
 public:
  ToolGroupButton(ToolRail& rail, const RailEntry& group);
  ~ToolGroupButton() override;

  ToolButton* button() const { return button_; }
  QFrame* strip() const { return strip_; }  // nullptr while closed
  std::string_view shownTool() const { return shown_.shown(); }
  ToolButton* stripButton(const std::string& id) const;
  void follow(const std::string& current);
  void relabel();
  void closeStrip();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openStrip();
  // The strip tool under a global point, if any.
  std::optional<std::string> toolAt(QPoint global) const;

  ToolRail& rail_;
  const RailEntry& group_;
  GroupShownTool shown_;
  GroupPress press_;
  ToolButton* button_;
  HoverTip* tip_;
  QFrame* strip_ = nullptr;
  std::vector<std::pair<std::string, ToolButton*>> stripButtons_;
  std::unique_ptr<class EscapeHandler> escape_;
};

}  // namespace zek
