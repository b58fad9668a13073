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
 public:
  TabStrip(const strings::StringTable& strings, QWidget* parent = nullptr);
  ~TabStrip() override;

  std::function<void(const std::string&)> onSelect, onClose, onCloseOthers, onCloseRight, onSave;
  std::function<void(const std::string&, const std::string&)> onRename;
  std::function<void()> onNew;
  std::function<void(const std::string&, int x, int y)> onDetach;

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

  TabStrip& strip_;
  std::string id_;
  bool active_, dirty_;
  QLabel* title_ = nullptr;
  QLineEdit* rename_ = nullptr;
  QLabel* dot_ = nullptr;
  QToolButton* close_ = nullptr;
};

}  // namespace zek
