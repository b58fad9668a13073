/*
 * Supplies the widgets' colours from two sources: a fixed table of tones, the same in both themes,
 * and a style sheet template whose markers are filled from a PanelTheme. Painting code such as the
 * slider and the swatch asks for tones directly through color and colorText. applyWidgetStyle is
 * the entry point for the rest: it finds the window's theme, sets its palette on the application
 * and the root, then sets the filled sheet on the root, from where it reaches the widgets inside.
 * The window's theme must therefore be settled before the call.
 */
#include "ui/widgets/style_sheet.hpp"

#include <QApplication>
#include <QWidget>
#include <array>
#include <utility>

namespace zek::style {
namespace {

// Written as alpha, red, green, blue, in the order of the Tone enum, which color uses as the
// index. A tone added or moved in one place must be added or moved in the other, or the later ones
// take each other's colours.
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

// Style classes and the theme colours they use; the @name@ markers are filled in below. The
// rules reach the dialogs (every dialog box is "modalBox") and the menus (the context menus'
// "menu" frames and the menu bar's drop-downs) wherever they are opened, in the window's theme.
constexpr const char* kSheet = R"(
QPushButton[class~="btn"] { border: 1px solid transparent; border-radius: @radius@px;
  min-height: @md@px; max-height: @md@px; padding: 0 12px; color: @text@; }
QPushButton[class~="sm"] { min-height: @sm@px; max-height: @sm@px; padding: 0 8px; }
QPushButton[class~="lg"] { min-height: @lg@px; max-height: @lg@px; padding: 0 16px; }
QPushButton[class~="pixel"] { border-radius: 0; }
QPushButton[class~="primary"], QPushButton[class~="ai"] { background: @accent@; color: @accentText@; }
QPushButton[class~="primary"]:hover, QPushButton[class~="ai"]:hover,
QPushButton[class~="primary"]:pressed, QPushButton[class~="ai"]:pressed { background: @accentPressed@; }
QPushButton[class~="secondary"] { background: @sunken@; border-color: @border@; color: @text@; }
QPushButton[class~="secondary"]:hover { background: @hover@; }
QPushButton[class~="secondary"]:checked, QPushButton[class~="secondary"]:checked:hover {
  background: @accent@; border-color: @accent@; color: @accentText@; }
QPushButton[class~="ghost"] { background: transparent; color: @text@; }
QPushButton[class~="ghost"]:hover { background: @hover@; }
QPushButton[class~="ghost"]:checked { background: @hover@; }
QPushButton[class~="danger"] { background: @dangerFill@; color: @accentText@; }
QPushButton[class~="danger-outline"] { background: transparent; border-color: @danger@;
  color: @danger@; }
QPushButton[class~="btn"]:disabled { background: @sunken@; border-color: @border@;
  color: @dim@; }
QFrame[class~="menu"] { background: @paper@; border: 1px solid @border@;
  border-radius: @radius@px; }
QFrame[class~="menu"] QAbstractButton { color: @text@; background: transparent; }
QFrame[class~="menu"] QLabel { color: @dim@; background: transparent; }
QFrame[class~="menu"] QFrame#menuSeparator { color: @border@; }
QFrame#modalBox { background: @paper@; color: @text@; border-radius: @radius@px; }
QFrame#modalBox QLabel { color: @text@; }
QFrame#modalBox QLabel[dim="true"] { color: @dim@; }
QFrame#modalBox QLabel[error="true"] { color: @danger@; }
QFrame#modalBox QFrame[class~="note-mark"] { background: @dim@; }
QFrame#modalBox QCheckBox, QFrame#modalBox QRadioButton { color: @text@; }
QFrame#modalBox QLineEdit, QFrame#modalBox QPlainTextEdit, QFrame#modalBox QTextEdit,
QFrame#modalBox QListWidget, QFrame#modalBox QComboBox { background: @sunken@; color: @text@;
  border: 1px solid @border@; border-radius: 4px; padding: 1px 4px;
  selection-background-color: @accent@; selection-color: @accentText@; }
QFrame#modalBox QLineEdit:disabled, QFrame#modalBox QComboBox:disabled { color: @dim@; }
QFrame#modalBox QComboBox QAbstractItemView { background: @paper@; color: @text@;
  selection-background-color: @accent@; selection-color: @accentText@; }
QFrame#modalBox QToolButton { color: @text@; }
QFrame#modalBox QScrollArea { background: transparent; border: 1px solid @border@; }
QFrame#modalBox QScrollArea > QWidget > QWidget { background: @paper@; color: @text@; }
QFrame#modalBox QProgressBar { background: @sunken@; color: @text@; border: 1px solid @border@;
  border-radius: 4px; text-align: center; }
QFrame#modalBox QProgressBar::chunk { background: @accent@; }
QMenu { background: @paper@; color: @text@; border: 1px solid @border@; padding: 4px 0; }
QMenu::item { padding: 4px 24px 4px 24px; background: transparent; }
QMenu::item:selected { background: @hover@; color: @text@; }
QMenu::item:disabled { color: @dim@; }
QMenu QLabel#menuHeading { color: @dim@; padding: 4px 24px 2px 21px; background: transparent; }
QMenu::separator { height: 1px; background: @border@; margin: 4px 8px; }
QWidget#canvasView { background: @stage@; }
)";

constexpr std::array<const char*, 12> kToneNames = {
    "Ai500",   "Ai600",  "Gray100", "Gray200",  "Gray300",     "Gray700",
    "Gray900", "Danger", "Surface", "Backdrop", "CheckerDark", "CheckerLight"};

}  // namespace

QColor color(Tone tone) {
  // fromRgba keeps the alpha byte, which the plain QRgb constructor of QColor would drop; Backdrop
  // depends on it.
  return QColor::fromRgba(kTones[static_cast<int>(tone)]);
}

// Opaque tones take the short form and the others carry their alpha in front: Ai500 gives
// "#7c5cff" and Backdrop, with alpha 0x60, gives "#60000000".
QString colorText(Tone tone) {
  const QColor c = color(tone);
  return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Builds the whole sheet anew from the template on each call. The order of the rules in the
// template matters: where two selectors weigh the same the later one wins, so "btn sm" takes its
// height from the sm rule below the btn rule, and the :disabled rule, standing after the variants,
// greys a primary button even under the pointer.
QString widgetStyleSheet(const PanelTheme& t) {
  QString sheet = QString::fromUtf8(kSheet);
  // The closing @ is part of each marker, so "@accent@" does not match inside "@accentText@" and
  // the replacements can run in any order. A marker used in the template without an entry here or
  // below would stay in the sheet as plain text. "@danger@" is the colour of text and outlines and
  // "@dangerFill@" that of a filled button: in the dark theme the first is light, to be read on
  // dark paper, and the second dark, to carry white text.
  const std::pair<const char*, QColor> tones[] = {{"@text@", t.text},
                                                  {"@dim@", t.textDim},
                                                  {"@paper@", t.paper},
                                                  {"@sunken@", t.sunken},
                                                  {"@border@", t.border},
                                                  {"@hover@", t.hover},
                                                  {"@accent@", t.accent},
                                                  {"@accentText@", t.accentText},
                                                  {"@accentPressed@", t.accentPressed},
                                                  {"@danger@", t.errorText},
                                                  {"@dangerFill@", t.dangerFill},
                                                  {"@stage@", t.stage}};
  // name() gives "#rrggbb" without alpha, so a theme colour that was partly transparent would come
  // out opaque here.
  for (const auto& [name, colour] : tones) sheet.replace(name, colour.name());
  // Sizes go in as bare numbers; the template writes the px after each marker.
  sheet.replace("@radius@", QString::number(kRadius));
  sheet.replace("@sm@", QString::number(kButtonHeightSm));
  sheet.replace("@md@", QString::number(kButtonHeightMd));
  sheet.replace("@lg@", QString::number(kButtonHeightLg));
  return sheet;
}

void applyWidgetStyle(QWidget& root) {
  // Read from the "theme" property of root's window, so a change of theme means setting the
  // property first and then calling this again.
  const PanelTheme& theme = panelThemeFor(&root);
  // A widget under a style sheet starts from the application's palette, not its parent's:
  // the theme's palette goes there too, so that what the rules leave to the style (check box
  // and radio indicators, scroll bars, the stage) is drawn in the theme.
  QApplication::setPalette(themePalette(theme));
  root.setPalette(themePalette(theme));
  // Replaces whatever sheet root had. Sliders inside carry their own sheet with theme colours
  // baked in, and rebuild it in their changeEvent.
  root.setStyleSheet(widgetStyleSheet(theme));
}

}  // namespace zek::style
