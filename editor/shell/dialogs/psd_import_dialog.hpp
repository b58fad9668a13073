#pragma once
// The PSD import dialog: the file's facts and warnings, layers or flattened, folding of
// frame-switched layers, and the colour count once an import found too many colours.
#include <functional>
#include <optional>
#include <string>

#include "formats/psd/psd_import.hpp"
#include "ui/widgets/modal.hpp"

class QCheckBox;
class QLabel;

namespace zek {

namespace strings {
class StringTable;
}
class Button;
class ChoiceRow;

inline constexpr int kPsdWarnLayers = 64;
inline constexpr int kPsdWarnSide = 200;

// The answer is told by `confirmed` or `cancelled` (Cancel, Escape, a click beside it).
class PsdImportDialog : public Modal {
  Q_OBJECT

 public:
  PsdImportDialog(QWidget* window, const strings::StringTable& strings, const std::string& name,
                  const std::optional<PsdPreflight>& info);

  // The last attempt found this many colours: the next confirm reduces them.
  void setColorCount(int count);
  ChoiceRow* modeRow() const { return mode_; }
  QCheckBox* foldBox() const { return fold_; }
  Button* confirmButton() const { return confirm_; }
  Button* cancelButton() const { return cancel_; }

 signals:
  // quantize: the last attempt found too many colours, reduce them to 255 this time.
  void confirmed(const std::string& mode, bool fold, bool quantize);
  void cancelled();

 private:
  void modeChanged();

  const strings::StringTable& strings_;
  ChoiceRow* mode_ = nullptr;
  QCheckBox* fold_ = nullptr;
  QLabel* colors_ = nullptr;
  bool quantize_ = false;
  int colorCount_ = 0;
  Button* confirm_ = nullptr;
  Button* cancel_ = nullptr;
};

}  // namespace zek
