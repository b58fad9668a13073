#include "ui/widgets/style_sheet.hpp"

#include <QWidget>
#include <array>

namespace zek::style {
namespace {

constexpr std::array<QRgb, 12> kTones = {
    0xff7c5cff,  // Ai500
    0xff6a4ae6,  // Ai600
    0xfff3f4f6,  // Gray100
    0xffe5e7eb,  // Gray200
    0xffd1d5db,  // Gray300
    0xff374151,  // Gray700
    0xff14141a,  // Gray900
    0xffd6584e,  // Danger
    0xffffffff,  // Surface
    0x60000000,  // Backdrop
    0xffcccccc,  // CheckerDark
    0xffffffff,  // CheckerLight
};

// Style classes and the tones and sizes they use; the @name@ markers are filled in below.
constexpr const char* kSheet = R"(
QPushButton[class~="btn"] { border: 1px solid transparent; border-radius: @radius@px;
  min-height: @md@px; max-height: @md@px; padding: 0 12px; color: @Gray900@; }
QPushButton[class~="sm"] { min-height: @sm@px; max-height: @sm@px; padding: 0 8px; }
QPushButton[class~="lg"] { min-height: @lg@px; max-height: @lg@px; padding: 0 16px; }
QPushButton[class~="pixel"] { border-radius: 0; }
QPushButton[class~="primary"], QPushButton[class~="ai"] { background: @Ai500@; color: @Surface@; }
QPushButton[class~="primary"]:hover, QPushButton[class~="ai"]:hover,
QPushButton[class~="primary"]:pressed, QPushButton[class~="ai"]:pressed { background: @Ai600@; }
QPushButton[class~="secondary"] { background: @Gray100@; border-color: @Gray300@; }
QPushButton[class~="ghost"] { background: transparent; }
QPushButton[class~="ghost"]:hover { background: @Gray100@; }
QPushButton[class~="danger"] { background: @Danger@; color: @Surface@; }
QPushButton[class~="danger-outline"] { background: transparent; border-color: @Danger@;
  color: @Danger@; }
QPushButton[class~="btn"]:disabled { background: @Gray200@; border-color: @Gray200@;
  color: @Gray700@; }
QFrame[class~="menu"] { background: @Surface@; border: 1px solid @Gray300@;
  border-radius: @radius@px; }
QFrame#modalBox { background: @Surface@; border-radius: @radius@px; }
)";

constexpr std::array<const char*, 12> kToneNames = {
    "Ai500",   "Ai600",   "Gray100", "Gray200",  "Gray300",     "Gray700",
    "Gray900", "Danger",  "Surface", "Backdrop", "CheckerDark", "CheckerLight"};

}  // namespace

QColor color(Tone tone) {
  return QColor::fromRgba(kTones[static_cast<int>(tone)]);
}

QString colorText(Tone tone) {
  const QColor c = color(tone);
  return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QString widgetStyleSheet() {
  QString sheet = QString::fromUtf8(kSheet);
  for (std::size_t i = 0; i < kToneNames.size(); ++i)
    sheet.replace(QStringLiteral("@%1@").arg(kToneNames[i]), colorText(static_cast<Tone>(i)));
  sheet.replace("@radius@", QString::number(kRadius));
  sheet.replace("@sm@", QString::number(kButtonHeightSm));
  sheet.replace("@md@", QString::number(kButtonHeightMd));
  sheet.replace("@lg@", QString::number(kButtonHeightLg));
  return sheet;
}

void applyWidgetStyle(QWidget& root) {
  root.setStyleSheet(widgetStyleSheet());
}

}  // namespace zek::style
