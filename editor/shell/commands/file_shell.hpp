#pragma once
// What the File menu's commands ask of the window beside the tabs and the dialogs: a document
// read through the open dialog into a tab, a tab written to its file or to a new one, and the
// time-lapse dialog of the active tab's recording. The App is the one.
#include "shell/app/tab_files.hpp"

namespace zek {

class FileShell : public TabFiles {
 public:
  // The open dialog, then the document it read in a tab (or the tab that shows it).
  virtual void openDocument() = 0;
  // The save dialog, then the tab written there and marked saved at the revision it had
  // before the dialog waited.
  virtual void saveTabAs(const TabId& id) = 0;
  virtual void openTimelapse() = 0;
};

}  // namespace zek
