#pragma once
// The bar over the stage while the reference picture is adjusted: the hint, its opacity as a
// slider of percents, the grey and above toggles, back to its window, and Done. A press on
// it commits nothing (a commit shield). It sees the reference pictures and the interface
// texts, nothing else of the shell.
#include <QWidget>
#include <memory>

class QLabel;

namespace zek {

class Button;
class ReferenceUnderlay;
class Slider;
class StageBarRows;
namespace strings {
class StringTable;
}

class UnderlayBar : public QWidget {
 public:
  UnderlayBar(ReferenceUnderlay& underlay, const strings::StringTable& strings, QWidget& stage);
  ~UnderlayBar() override;

  // Shown while the active tab's picture is adjusted, with its current values.
  void refresh();
  Slider& opacity() const { return *opacity_; }
  QLabel& percent() const { return *percent_; }
  Button& desaturate() const { return *desaturate_; }
  Button& above() const { return *above_; }
  Button& toWindow() const { return *toWindow_; }
  Button& done() const { return *done_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  ReferenceUnderlay& underlay_;
  const strings::StringTable& strings_;
  QWidget& stage_;
  std::unique_ptr<StageBarRows> rows_;
  QLabel* hint_;
  QLabel* label_;
  Slider* opacity_;
  QLabel* percent_;
  Button* desaturate_;
  Button* above_;
  Button* toWindow_;
  Button* done_;
};

}  // namespace zek
