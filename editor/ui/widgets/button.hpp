#pragma once
// The editor's push button: a variant, a size and the pixel and full-width looks, exposed as
// style classes in the property "class" for the style sheet; an icon before the text and one
// after it.
#include <QIcon>
#include <QPushButton>
#include <QStringList>

namespace zek {

enum class ButtonVariant { Primary, Ai, Secondary, Ghost, Danger, DangerOutline };
enum class ButtonSize { Sm, Md, Lg };

struct ButtonStyle {
  ButtonVariant variant = ButtonVariant::Primary;
  ButtonSize size = ButtonSize::Md;
  bool pixel = false;
  bool block = false;  // full width
  QString className;
};

// "btn", the variant, the size unless medium, "pixel", "block", then the given class.
QStringList buttonClasses(const ButtonStyle& style);

class Button : public QPushButton {
 public:
  explicit Button(const QString& text, ButtonStyle style = {}, QWidget* parent = nullptr);
  const ButtonStyle& buttonStyle() const { return style_; }
  QStringList classes() const { return buttonClasses(style_); }

  void setIconLeft(const QIcon& icon) { setIcon(icon); }
  void setIconRight(const QIcon& icon);
  const QIcon& iconRight() const { return iconRight_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the right icon goes, inside the button's contents.
  QRect rightIconRect() const;

  ButtonStyle style_;
  QIcon iconRight_;
};

}  // namespace zek
