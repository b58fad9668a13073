#pragma once
// What the import, export and document flows use of the editor: the settings store, the
// interface texts; of the controller the active document as the flows read it and the parts
// they change (the canvas, layer, slice and palette actions and the tool settings' brushes);
// the tabs, the file service, the native host, the scheduler and the float store, and from the
// shell itself only its notices and whether the interface is in Japanese. The App is the
// FlowShell; flows given these see nothing else of it.
#include "shell/app/shell_notices.hpp"

namespace zek {

class CanvasActions;
class DocumentTabs;
class FileActions;
class FloatWindowStore;
class FlowDocument;
class LayerActions;
class NativeHost;
class PaletteActions;
class Scheduler;
class SettingsStore;
class SliceActions;
class ToolSettings;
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
  FlowDocument& document;
  CanvasActions& canvas;    // the canvas size
  LayerActions& layers;     // the imported and terrain layers
  SliceActions& slices;     // the exports' pictures, a slice from the selection
  PaletteActions& palette;  // a palette file
  ToolSettings& tools;      // the custom brushes
  DocumentTabs& tabs;
  FileActions& files;
  NativeHost& host;
  Scheduler& scheduler;
  FloatWindowStore& floats;
};

}  // namespace zek
