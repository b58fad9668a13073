#pragma once
// What the window's widgets use of the editor: the texts, the shortcuts, the settings, the
// scheduler; of the controller its view and the transform and tween-session actions the
// session bars drive; the tab list with its files, the reference pictures and the session
// bars' shell, and from the shell itself only what none of those parts holds: the canvas's
// decor, a command of the command table by name and a tab opened as a float. The App is the
// WidgetShell; widgets given these see nothing else of it. The canvas host over the canvas
// the widgets make is the App's to build, and theirs to keep.
#include <string>

namespace zek {

class CommandRunner;
class DocumentTabs;
class LiveKeymap;
class ReferenceUnderlay;
class Scheduler;
class SettingsStore;
class StageSessions;
class TabFiles;
class TransformActions;
class TweenSessionActions;
class ViewSource;
struct CanvasDecor;
namespace strings {
class StringTable;
}

class WidgetShell {
 public:
  virtual ~WidgetShell() = default;

  // What the canvas shows of the shell's own state; the canvas host asks for it after every
  // input event and builds a new scene only when it differs.
  virtual CanvasDecor canvasDecor() const = 0;
  // A tab let go off the tab strip at a point of the main window opens as a float there.
  virtual void openTabFloat(const std::string& tabId, int windowX, int windowY) = 0;
};

struct AppWidgetParts {
  WidgetShell& shell;
  CommandRunner& commands;  // the tab strip's New
  const strings::StringTable& strings;
  const LiveKeymap& keymap;
  const SettingsStore& settings;
  Scheduler& scheduler;
  ViewSource& views;
  TransformActions& transforms;  // the session bars
  TweenSessionActions& tweens;   // the session bars
  DocumentTabs& tabs;
  TabFiles& tabFiles;  // a tab saved from the tab strip
  ReferenceUnderlay& underlay;
  StageSessions& sessions;  // the session bars' shell
};

}  // namespace zek
