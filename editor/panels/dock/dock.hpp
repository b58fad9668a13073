#pragma once
// The lower part of the right-hand column: a resize handle, a strip of chips (one per tab)
// and the active tab's panel. Tabs come and go with what they list; a list that appears comes
// to the front. The shell owns the height and its drag.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QStackedWidget;
class QPushButton;

namespace zek {

namespace strings {
class StringTable;
}

struct DockTab {
  std::string key;
  QString label;
  std::string icon;
  int count = 0;
  QWidget* panel = nullptr;  // kept by the dock from the first time it is given
  friend bool operator==(const DockTab&, const DockTab&) = default;
};

class DockHandle;

class Dock : public QWidget {
  Q_OBJECT

 public:
  Dock(const strings::StringTable& strings, QWidget* parent = nullptr);

  // The chips are made again only when a tab, its label or its count changed.
  void setTabs(std::vector<DockTab> tabs);
  const std::optional<std::string>& activeKey() const { return active_; }
  void activate(const std::string& key);
  // The chip of a key, or nullptr.
  QPushButton* chip(const std::string& key) const;
  QWidget* handle() const;
  QWidget* activePanel() const;

 signals:
  // The handle pressed, dragged and let go, at the pointer's global height.
  void resizeStarted(int globalY);
  void resizeMoved(int globalY);
  void resizeEnded();
  // A double-click on the handle.
  void resizeResetRequested();

 private:
  void showTabs();

  std::vector<DockTab> tabs_;
  std::vector<std::string> seen_;
  std::optional<std::string> active_;
  DockHandle* handle_;
  QWidget* chips_;
  QHBoxLayout* chipRow_;
  QStackedWidget* stack_;
  std::vector<std::pair<std::string, QPushButton*>> chipButtons_;
};

}  // namespace zek
