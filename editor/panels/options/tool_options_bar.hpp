#pragma once
// The strip above the canvas with the options of the current tool. It keeps only the brush
// library popover, its rename field and the size scrub; everything else is handed in by the
// shell on every change (`setState`) and every change is reported as a signal.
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

class ToolOptionsBar : public QWidget {
  Q_OBJECT

 public:
  ToolOptionsBar(const strings::StringTable& strings, QWidget* parent = nullptr);
  ~ToolOptionsBar() override;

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

 signals:
  // What the user changed; the bar keeps none of it and shows it once setState hands it back.
  void brushChanged(const std::string& tool, const BrushPatch& patch);
  // `key` is "pen", "fill" or "shape".
  void inkChanged(const std::string& key, const std::string& ink);
  void ditherPatternChanged(const std::string& id);
  void ditherBgChanged(const std::string& bg);
  void gradientOptsChanged(const GradientOptionsPatch& patch);
  void pixelPerfectChanged(bool on);
  void fillSampleAllLayersChanged(bool on);
  void wandContiguousChanged(bool on);
  void wandSampleAllLayersChanged(bool on);
  void isoSnapChanged(bool on);
  void moveScopeChanged(const std::string& scope);
  void selectionModeChanged(SelectionMode mode);
  void mirrorToggleRequested(const std::string& mirror);
  void tileAxisToggleRequested(const std::string& axis);
  void textDraftChanged(const std::string& text);
  void textFontChanged(const std::string& font);
  void textScaleChanged(int scale);
  void textSpacingChanged(int spacing);
  void textLineHeightChanged(int lineHeight);
  void brushRenameRequested(const std::string& id, const std::string& name);
  void brushDeleteRequested(const std::string& id);
  void brushPngExportRequested(const std::string& id);
  void brushPngImportRequested();
  // The settings the bar writes: "iso.snap.mode", "iso.snap.pattern", "tile.scope".
  void settingChanged(const std::string& key, const std::string& value);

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
