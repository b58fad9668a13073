/*
 * Builds the About dialog and the pictures in it, and keeps its colours matched to the theme. The
 * constructor lays out the icon, two wordmarks and the version once; followTheme() then shows one
 * wordmark, styles the box and draws the icon, and changeEvent() calls it again on style changes.
 * The licence view is a separate dialog on the same parent window, held through a QPointer, so
 * this class hides and deletes it itself.
 */
#include "shell/about/about_dialog.hpp"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "core/util/version.hpp"
#include "panels/common/panel_theme.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

std::string_view embeddedAboutPicture(std::string_view name);

namespace {

constexpr int kAboutWidth = 280;
constexpr int kAboutIconSide = 64;  // the 32-pixel icon at twice its size
// Twice the wordmark's own 80 × 12, so each of its pixels becomes a 2 × 2 block.
constexpr QSize kAboutWordmarkSize{160, 24};

// The size is passed along because picture data may hold zero bytes; the QByteArray is a copy.
QByteArray aboutPicture(const char* name) {
  const std::string_view data = embeddedAboutPicture(name);
  return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

// The icon's pixels enlarged without smoothing, in a hairline frame with rounded corners.
QPixmap aboutIconPixmap(qreal dpr, const QColor& hairline) {
  QImage icon = QImage::fromData(aboutPicture("32x32.png"));
  // The picture is made in device pixels: a ratio of 2 gives 128, and the 32-pixel icon is
  // enlarged four times.
  const int side = static_cast<int>(kAboutIconSide * dpr);
  QPixmap out(side, side);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath frame;
  // The half-pixel inset puts the centre of the one-pixel pen on pixel centres: at side 64 the
  // frame runs from 0.5 to 63.5, and the line fills the outermost pixels.
  frame.addRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 6 * dpr, 6 * dpr);
  painter.setClipPath(frame);
  painter.drawImage(QRect(0, 0, side, side),
                    icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  // The clip follows the middle of the hairline, so it is lifted first or the line's outer half
  // would be cut off.
  painter.setClipping(false);
  painter.setPen(QPen(hairline, 1));
  painter.drawPath(frame);
  painter.end();
  // Set only after painting, so the coordinates above stay device pixels while the label still
  // shows the result at 64 logical pixels.
  out.setDevicePixelRatio(dpr);
  return out;
}

// The wordmark drawn at its own 80 × 12 pixels, then enlarged without smoothing.
QPixmap aboutWordmarkPixmap(const char* file, qreal dpr) {
  QSvgRenderer renderer(aboutPicture(file));
  QImage own(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
  own.fill(Qt::transparent);
  QPainter painter(&own);
  renderer.render(&painter);
  painter.end();
  // At a ratio of 2 this is 320 × 48, four device pixels for each pixel drawn.
  const QSize size = kAboutWordmarkSize * dpr;
  QPixmap out = QPixmap::fromImage(own.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  out.setDevicePixelRatio(dpr);
  return out;
}

QLabel* aboutWordmarkLabel(const char* file, const char* name, qreal dpr) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setPixmap(aboutWordmarkPixmap(file, dpr));
  label->setFixedSize(kAboutWordmarkSize);
  label->setAccessibleName("Zek Editor");
  return label;
}

// Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
bool systemAppearsDark() {
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QString aboutText(const strings::StringTable& strings, const char* key) {
  return QString::fromStdString(strings.text(key));
}

}  // namespace

// An explicit theme wins over the system: "light" with a dark system gives false, while an empty
// theme with a dark system gives true.
bool aboutUsesWhiteWordmark(const QString& theme, bool systemPrefersDark) {
  return theme == "dark" || (theme != "light" && systemPrefersDark);
}

// The string table is kept by reference for the licence view and must outlive the dialog.
// followTheme() is called last because it touches the box, the icon and both wordmarks.
AboutDialog::AboutDialog(QWidget* window, const strings::StringTable& strings,
                         std::function<void()> onClose)
    : Modal(window, {.title = aboutText(strings, "menu.app.about"),
                     .width = kAboutWidth,
                     .titleHidden = true,
                     .className = "about"}),
      strings_(strings) {
  onDismiss = std::move(onClose);
  const qreal dpr = window->devicePixelRatioF();

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setAlignment(Qt::AlignHCenter);
  column->setSpacing(12);
  icon_ = new QLabel;
  icon_->setObjectName("appIcon");
  icon_->setFixedSize(kAboutIconSide, kAboutIconSide);
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  // Both inks are made up front, so a theme change only swaps which label is visible.
  darkInk_ = aboutWordmarkLabel("wordmark.svg", "wordmark", dpr);
  whiteInk_ = aboutWordmarkLabel("wordmark-white.svg", "wordmarkWhite", dpr);
  column->addWidget(darkInk_, 0, Qt::AlignHCenter);
  column->addWidget(whiteInk_, 0, Qt::AlignHCenter);

  version_ =
      new QLabel(QString("v") + QString::fromUtf8(appVersion().data(),
                                                  static_cast<qsizetype>(appVersion().size())));
  version_->setObjectName("version");
  version_->setTextFormat(Qt::PlainText);
  version_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(version_, 0, Qt::AlignHCenter);

  auto* licences = new Button(aboutText(strings, "about.licenses"),
                              {.variant = ButtonVariant::Ghost, .size = ButtonSize::Sm});
  licences->setObjectName("licences");
  QObject::connect(licences, &QPushButton::clicked, this, [this] { openLicences(); });
  column->addWidget(licences, 0, Qt::AlignHCenter);
  setContent(content);
  Wording t(strings);
  t("menu.app.about");
  t("about.licenses");
  t.keep(this);
  followTheme();
}

void AboutDialog::followTheme() {
  const bool white =
      aboutUsesWhiteWordmark(window()->property("theme").toString(), systemAppearsDark());
  // shownWhite_ is empty at first, so the first call always goes through. It is set before the
  // styling below, so a style change that leads back here meanwhile ends at this check.
  if (shownWhite_ == white) return;
  shownWhite_ = white;
  // The box takes the colours the visible wordmark is drawn for, so it always stands out,
  // and its texts and buttons take the same theme's inks.
  const PanelTheme& theme = white ? darkPanelTheme() : lightPanelTheme();
  // The version's rule names its id, which makes it more specific than the general label rule, so
  // the dim ink wins there.
  box()->setStyleSheet(
      QString("QFrame#modalBox { background: %1; } QFrame#modalBox QLabel { color: %2; }"
              " QFrame#modalBox QLabel#version { color: %3; }"
              " QFrame#modalBox QPushButton { color: %2; }"
              " QFrame#modalBox QPushButton:hover { background: %4; }")
          .arg(theme.paper.name(), theme.text.name(), theme.textDim.name(), theme.hover.name()));
  icon_->setPixmap(aboutIconPixmap(devicePixelRatioF(), theme.border));
  darkInk_->setVisible(!white);
  whiteInk_->setVisible(white);
}

// icon_ is null until the constructor has made it, and style changes before that are left to the
// constructor's own followTheme().
void AboutDialog::changeEvent(QEvent* event) {
  Modal::changeEvent(event);
  // The window's style sheet is set again when the theme changes.
  if (event->type() == QEvent::StyleChange && icon_) followTheme();
}

// The licence view is created on the parent window, so it is not left to this dialog's children.
// Its onDismiss also captures this and must not outlive it. A null pointer is fine to delete.
AboutDialog::~AboutDialog() {
  delete licences_.data();
}

void AboutDialog::setVisible(bool visible) {
  Modal::setVisible(visible);
  if (!visible && licences_) licences_->hide();
}

// A view left from an earlier call is deleted first, so there is at most one.
void AboutDialog::openLicences() {
  delete licences_.data();
  licences_ = new LicenceDialog(parentWidget(), strings_);
  // The call can come from the view's own close button, so the view is hidden at once but deleted
  // later, when its handler has returned. The pointer is tested again because hiding may run other
  // handlers.
  licences_->onDismiss = [this] {
    if (licences_) licences_->hide();
    if (licences_) licences_->deleteLater();
  };
}

}  // namespace zek
