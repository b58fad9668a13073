#pragma once
// The strip of open documents along the top of the window: one tab per document (selected on
// release, dragged down to float, closed with the middle button or its close button, renamed
// while untitled), a context menu per tab and the new-tab button. It keeps only the gesture
// and the rename field; the tab list is the shell's.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panels/tabs/tab_press.hpp"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace zek {

namespace strings {
class StringTable;
}
class TabItem;

struct TabEntry {
  std::string id;
  std::string title;
  bool dirty = false;
  bool untitled = false;
};

// The shortcut texts the strip shows ("" for none).
struct TabShortcuts {
  QString closeTab, newTab, save;
};

class TabStrip : public QWidget {
  Q_OBJECT

 public:
  TabStrip(const strings::StringTable& strings, QWidget* parent = nullptr);
  ~TabStrip() override;

  void setTabs(std::vector<TabEntry> tabs, const std::string& activeId);
  void setShortcuts(TabShortcuts shortcuts);
  void setStrings(const strings::StringTable& strings);

  const std::vector<TabEntry>& tabs() const { return tabs_; }
  const std::string& activeId() const { return activeId_; }
  // The tab widget of an id, or nullptr.
  TabItem* item(const std::string& id) const;
  QToolButton* newTabButton() const { return newTab_; }
  // The ghost while a tab is dragged down, else nullptr.
  QLabel* ghost() const;
  // Opens the rename field of an untitled tab.
  void startRename(const std::string& id);
  // The menu of a tab as it would open (for the context menu).
  struct MenuRow {
    QString label, kbd;
    bool disabled = false, separator = false;
    std::function<void()> run;
  };
  std::vector<MenuRow> menuFor(const std::string& id, QPoint windowPoint) const;

 signals:
  // A tab let go where it was pressed; the strip waits for setTabs to show it active.
  void tabChosen(const std::string& id);
  // The close button, a middle-click or the menu; the closes of the menu.
  void closeRequested(const std::string& id);
  void closeOthersRequested(const std::string& id);
  void closeRightRequested(const std::string& id);
  void saveRequested(const std::string& id);
  // An untitled tab's rename field committed with a name.
  void renameRequested(const std::string& id, const std::string& name);
  void newTabRequested();
  // A tab dragged down off the strip, or the menu's "open as float", at a point of the window.
  void detachRequested(const std::string& id, int x, int y);

 protected:
  // A new theme redraws the tabs and the plus icon in its colours.
  void changeEvent(QEvent* event) override;

 private:
  friend class TabItem;
  void rebuild();
  void pressTab(const std::string& id, QMouseEvent* event);
  void moveTab(QMouseEvent* event);
  void releaseTab(QMouseEvent* event);
  void cancelPress();
  void showGhost();
  void openMenu(const std::string& id, QPoint windowPoint);

  const strings::StringTable* strings_;
  std::vector<TabEntry> tabs_;
  std::string activeId_;
  TabShortcuts shortcuts_;
  TabPress press_;
  std::string renaming_;
  QScrollArea* scroll_;
  QWidget* row_;
  QHBoxLayout* rowLayout_;
  QToolButton* newTab_ = nullptr;
  std::vector<TabItem*> items_;
  QLabel* ghost_ = nullptr;
};

// One tab: its title (or rename field) and the slot at its right end (dirty dot or close
// button).
class TabItem : public QWidget {
 public:
  TabItem(TabStrip& strip, const TabEntry& entry, bool active, bool renaming);
  const std::string& id() const { return id_; }
  QToolButton* closeButton() const { return close_; }
  QLabel* dirtyDot() const { return dot_; }
  QLabel* titleLabel() const { return title_; }
  QLineEdit* renameField() const { return rename_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showSlot(bool hover);
  void closeTab();

  TabStrip& strip_;
  std::string id_;
  bool active_, dirty_;
  QLabel* title_ = nullptr;
  QLineEdit* rename_ = nullptr;
  QLabel* dot_ = nullptr;
  QToolButton* close_ = nullptr;
};

}  // namespace zek
