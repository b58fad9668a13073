#pragma once
// What the import, export and document flows use of the editor: the settings store, the
// interface texts, the controller, the tabs, the file service, the native host, the scheduler
// and the float store, and from the shell itself only its notices and whether the interface
// is in Japanese. The App is the FlowShell; flows given these see nothing else of it.
#include "shell/app/shell_notices.hpp"

namespace zek {

class DocumentTabs;
class EditorController;
class FileActions;
class FloatWindowStore;
class NativeHost;
class Scheduler;
class SettingsStore;
namespace strings {
class StringTable;
}

class FlowShell : public ShellNotices {
 public:
  // Whether the interface speaks Japanese (the language its texts were chosen in).
  virtual bool japanese() const = 0;
};

struct FlowParts {
  FlowShell& shell;
  SettingsStore& settings;
  const strings::StringTable& strings;
  EditorController& controller;
  DocumentTabs& tabs;
  FileActions& files;
  NativeHost& host;
  Scheduler& scheduler;
  FloatWindowStore& floats;
};

}  // namespace zek
