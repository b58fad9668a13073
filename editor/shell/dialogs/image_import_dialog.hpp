#pragma once
// The image import dialog: a preview, the use (pixels to edit or a reference window), the
// scale with a custom size, and where the pixels go (a new layer, possibly enlarging the
// canvas, or a new tab).
#include <functional>
#include <string>

#include "core/raster/rgba_image.hpp"
#include "shell/dialogs/image_import_rules.hpp"
#include "ui/widgets/modal.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zek {

namespace strings {
class StringTable;
}
class Button;
class ChoiceRow;
class Wording;

struct ImageImportInputs {
  const RgbaImage& picture;
  PixelSize canvas;
};

// The answer is told by `confirmed` or `cancelled` (Cancel, Escape, a click beside it).
class ImageImportDialog : public Modal {
  Q_OBJECT

 public:
  ImageImportDialog(QWidget* window, const strings::StringTable& strings, ImageImportInputs inputs);

  PixelSize resultSize() const;
  ChoiceRow* intentRow() const { return intent_; }
  ChoiceRow* scaleRow() const { return scale_; }
  ChoiceRow* destRow() const { return dest_; }
  ChoiceRow* overflowRow() const { return overflow_; }
  QLineEdit* widthField() const { return width_; }
  QLineEdit* heightField() const { return height_; }
  QCheckBox* lockBox() const { return lock_; }
  Button* confirmButton() const { return confirm_; }

 signals:
  // The size, the destination ("layer", "tab" or "float" for a reference) and whether the
  // canvas grows to the picture.
  void confirmed(int width, int height, const std::string& dest, bool expand);
  void cancelled();

 private:
  QWidget* buildEditRows(Wording& t);
  void refresh();
  void confirm();

  const strings::StringTable& strings_;
  PixelSize original_, canvas_;
  ChoiceRow* intent_ = nullptr;
  ChoiceRow* scale_ = nullptr;
  ChoiceRow* dest_ = nullptr;
  ChoiceRow* overflow_ = nullptr;
  QWidget* editRows_ = nullptr;
  QWidget* customRow_ = nullptr;
  QWidget* overflowBox_ = nullptr;
  QLabel* sizeLine_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
  QCheckBox* lock_ = nullptr;
  Button* confirm_ = nullptr;
};

}  // namespace zek
