#pragma once
// The File menu's and the application menu's commands: tabs made, opened, saved and closed,
// the time-lapse, the settings and the window closed (which asks first while a tab has unsaved
// changes). The imports, exports and other dialogs are members of DialogFlows, which the rows
// name themselves.
class QWidget;

namespace zek {

class DialogFlows;
class DocumentTabs;
class FileShell;
class ViewCommands;
struct ShellFlags;

struct FileCommandParts {
  DocumentTabs& tabs;
  DialogFlows& dialogs;
  // The settings' isometric page shows and flips the run's guide and line snap, as the View
  // menu does.
  const ShellFlags& flags;
  ViewCommands& view;
  QWidget& window;
};

class FileCommands {
 public:
  FileCommands(FileCommandParts parts, FileShell& shell) : p_(parts), shell_(shell) {}

  void newTab();
  void open();
  void save();
  void saveAs();
  void closeTab();
  void openTimelapse();
  void openSettings();
  void quit();

 private:
  FileCommandParts p_;
  FileShell& shell_;
};

}  // namespace zek
