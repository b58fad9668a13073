#pragma once
// The strip above the canvas with the options of the current tool. It keeps only the brush
// library popover, its rename field and the size scrub; everything else is handed in by the
// shell on every change (`setState`) and every change is reported as an event.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/selection/combine.hpp"
#include "core/tools/tool_options_store.hpp"

class QHBoxLayout;
class QLineEdit;
class QFrame;
class QScrollArea;

namespace zek {

namespace strings {
class StringTable;
}

struct RampChips {
  std::string name;
  std::string first, last;  // colour texts
};

struct FontChoice {
  std::string id, name;
  int lineHeight = 8;
};

struct ToolOptionsState {
  std::string tool = "pen";
  ToolBrushes brushes;
  std::vector<CustomBrush> customBrushes;
  InkOptions inks;
  GradientOptions gradient;
  bool pixelPerfect = false;
  std::string moveScope = "auto";
  bool fillSampleAllLayers = false;
  bool wandContiguous = true;
  bool wandSampleAllLayers = false;
  SelectionMode selectionMode = SelectionMode::New;
  std::vector<std::string> mirrors;  // the document's symmetry mirrors
  std::optional<std::string> tile;   // "x", "y", "both" or none
  bool isoSnap = false;
  std::string isoMode = "auto", isoPattern = "2", tileScope = "all";
  std::string textDraft, textFont = "k5x7";
  int textScale = 1, textSpacing = 0;
  std::optional<int> textLineHeight;
  std::vector<FontChoice> fonts;
  std::vector<std::string> textMissing;  // characters the font lacks
  int foregroundAlpha = 255;
  std::optional<RampChips> ramp;
};

// Only the given members change.
struct BrushPatch {
  std::optional<std::string> kind;
  std::optional<int> size;
  std::optional<std::string> brushId;
  std::optional<std::string> mode;
};
struct GradientOptionsPatch {
  std::optional<std::string> source;
  std::optional<bool> bands, reverse;
};

struct ToolOptionsEvents {
  std::function<void(const std::string& tool, const BrushPatch&)> onBrushChange;
  std::function<void(const std::string& key, const std::string& ink)> onInkChange;
  std::function<void(const std::string&)> onDitherPatternChange, onDitherBgChange;
  std::function<void(const GradientOptionsPatch&)> onGradientOptsChange;
  std::function<void(bool)> onPixelPerfectChange, onFillSampleAllLayersChange,
      onWandContiguousChange, onWandSampleAllLayersChange, onIsoSnapChange;
  std::function<void(const std::string&)> onMoveScopeChange;
  std::function<void(SelectionMode)> onSelectionModeChange;
  std::function<void(const std::string&)> onToggleMirror, onToggleTileAxis;
  std::function<void(const std::string&)> onTextDraftChange, onTextFontChange;
  std::function<void(int)> onTextScaleChange, onTextSpacingChange, onTextLineHeightChange;
  std::function<void(const std::string& id, const std::string& name)> onRenameBrush;
  std::function<void(const std::string&)> onDeleteBrush, onExportBrushPng;
  std::function<void()> onImportBrushPng;
  // The settings the bar writes: "iso.snap.mode", "iso.snap.pattern", "tile.scope".
  std::function<void(const std::string& key, const std::string& value)> onSettingChange;
};

class ToolOptionsBar : public QWidget {
 public:
  ToolOptionsBar(const strings::StringTable& strings, QWidget* parent = nullptr);
  ~ToolOptionsBar() override;

  ToolOptionsEvents events;

  void setState(const ToolOptionsState& state);
  const ToolOptionsState& state() const { return state_; }
  const strings::StringTable& strings() const { return *strings_; }
  void setStrings(const strings::StringTable& strings);

  // A control of the bar by its accessible name or, failing that, its tooltip; nullptr when
  // none is shown.
  QWidget* control(const QString& name) const;
  // The custom brush library while open, else nullptr.
  QFrame* library() const { return library_; }
  void toggleLibrary();
  void closeLibrary();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend struct OptionsBuilder;
  void rebuild();
  void refresh();
  std::string structureKey(const ToolOptionsState& s) const;
  void buildLibrary();

  const strings::StringTable* strings_;
  ToolOptionsState state_;
  std::string key_;
  QHBoxLayout* row_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<std::function<void(const ToolOptionsState&)>> updaters_;
  QWidget* customSegment_ = nullptr;
  QFrame* library_ = nullptr;
  bool renamingBrush_ = false;
  std::optional<std::pair<int, int>> sizeScrub_;  // start x, start size
  std::unique_ptr<class EscapeHandler> libraryEscape_;
};

}  // namespace zek
