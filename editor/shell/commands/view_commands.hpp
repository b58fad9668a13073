#pragma once
// The View menu's commands: the zoom steps and the view toggles, over the stage, the window's
// view flags, the settings the overlays read, the reference picture and the document's own
// toggles. A view flag that flips shows at once on the canvas and in the menus.
#include "controller/roles/view_toggles.hpp"
#include "shell/app/shell_state.hpp"
#include "shell/commands/command_shell.hpp"

namespace zek {

class CanvasHost;
class ReferenceUnderlay;
class SettingsStore;
class SymmetryActions;
class StageView;
class WindowLayout;

struct ViewCommandParts {
  StageView& stage;
  WindowLayout& layout;
  CanvasHost& canvas;
  ShellFlags& flags;
  SettingsStore& settings;
  ReferenceUnderlay& underlay;
  ViewToggles& document;
  SymmetryActions& symmetry;
};

class ViewCommands {
 public:
  ViewCommands(ViewCommandParts parts, CommandShell& shell) : p_(parts), shell_(shell) {}

  void zoomIn();
  void zoomOut();
  void zoomFit();
  void zoomActualSize();

  void toggleGrid();
  // Without a base size the document settings open instead, where one is set.
  void toggleBaseGrid();
  void toggleIsoGuide();
  void toggleIsoSnap();
  void toggleOnion();
  void toggleFocusMode();
  void toggleSymmetry();
  void toggleTileMode();
  void toggleColorUsage();
  void toggleUnderlay();
  // Settings of their own (stage.transparent, slice.overlay), which the window follows.
  void toggleStageTransparent();
  void toggleSlices();

 private:
  void flip(bool& flag);

  ViewCommandParts p_;
  CommandShell& shell_;
};

}  // namespace zek
