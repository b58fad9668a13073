#include "shell/widgets/button.hpp"

#include <array>

namespace zek {

QStringList buttonClasses(const ButtonStyle& style) {
  static const std::array<const char*, 6> variants = {"primary", "ai",     "secondary",
                                                      "ghost",   "danger", "danger-outline"};
  static const std::array<const char*, 3> sizes = {"sm", "", "lg"};
  QStringList classes{"btn", variants[static_cast<int>(style.variant)]};
  if (style.size != ButtonSize::Md) classes << sizes[static_cast<int>(style.size)];
  if (style.pixel) classes << "pixel";
  if (style.block) classes << "block";
  if (!style.className.isEmpty()) classes << style.className;
  return classes;
}

Button::Button(const QString& text, ButtonStyle style, QWidget* parent)
    : QPushButton(text, parent), style_(std::move(style)) {
  setProperty("class", classes().join(' '));
  if (style_.block) setSizePolicy(QSizePolicy::Expanding, sizePolicy().verticalPolicy());
}

}  // namespace zek
