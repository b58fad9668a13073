#include "shell/status/status_bar.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {

namespace {

QWidget* chip() {
  auto* swatch = new QFrame;
  swatch->setFixedSize(12, 12);
  swatch->setFrameShape(QFrame::Box);
  return swatch;
}

// A new sheet styles the chip again, so it is set only when the colour changed.
void paintChip(QWidget* swatch, const std::string& color) {
  const QString sheet = QString("background: %1;").arg(QString::fromStdString(color));
  if (swatch->styleSheet() != sheet) swatch->setStyleSheet(sheet);
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
  setObjectName("statusBar");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 0, 6, 0);
  row->setSpacing(6);
  toolIcon_ = new QLabel;
  toolIcon_->setObjectName("toolIcon");
  toolIcon_->setFixedSize(kToolIconSize, kToolIconSize);
  row->addWidget(toolIcon_);
  add("tool", false);
  add("pos");
  cursorChip_ = chip();
  row->addWidget(cursorChip_);
  add("color", false);
  add("size");
  add("sel");
  add("tile");
  add("notice");
  row->addStretch(1);
  currentChip_ = chip();
  row->addWidget(currentChip_);
  add("current", false);
  add("zoom");
}

QLabel* StatusBar::add(const char* name, bool separator) {
  auto* row = static_cast<QHBoxLayout*>(layout());
  if (separator) {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setObjectName(QString("sep-") + name);
    row->addWidget(line);
  }
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  row->addWidget(label);
  return label;
}

QLabel* StatusBar::label(const char* name) const {
  return findChild<QLabel*>(name);
}

void StatusBar::show(const StatusInputs& in) {
  label("tool")->setText(qs(in.toolName));
  const PanelTheme& theme = panelThemeFor(this);
  // The tool's icon in the bar's ink; a tool without one (transform) shows its name alone.
  // It is drawn again only when the tool, the ink or the pixel ratio changed.
  const bool hasIcon = !panelIconSvg(in.tool).empty();
  toolIcon_->setVisible(hasIcon);
  const qreal ratio = devicePixelRatioF();
  if (in.tool != iconTool_ || theme.text.rgba() != iconInk_ || ratio != iconRatio_) {
    iconTool_ = in.tool;
    iconInk_ = theme.text.rgba();
    iconRatio_ = ratio;
    toolIcon_->setPixmap(hasIcon ? panelIconPixmap(in.tool, theme.text, kToolIconSize, ratio)
                                 : QPixmap());
  }
  label("pos")->setText(qs(in.position));
  cursorChip_->setVisible(in.cursorColor.has_value());
  if (in.cursorColor) paintChip(cursorChip_, in.cursorColor->hex);
  label("color")->setText(qs(in.colorText));
  label("color")->setProperty("muted", !in.cursorColor);
  label("size")->setText(QString("%1×%2").arg(in.canvas.width).arg(in.canvas.height));
  const auto optional = [this](const char* name, bool shown, const QString& text) {
    label(name)->setVisible(shown);
    findChild<QFrame*>(QString("sep-") + name)->setVisible(shown);
    label(name)->setText(text);
  };
  optional("sel", in.selection.has_value(), qs(in.selection.value_or("")));
  optional("tile", in.tile.has_value(), qs(in.tile.value_or("")));
  const std::optional<std::string>& line = in.notice ? in.notice : in.hint;
  QLabel* notice = label("notice");
  optional("notice", line.has_value(), line ? qs(*line) : QString());
  notice->setProperty("kind", in.notice ? (in.noticeError ? "error" : "info") : "hint");
  // An error in the theme's error colour, which keeps 4.5 : 1 against the bar in both themes.
  const QColor ink = in.notice && in.noticeError ? theme.errorText : theme.text;
  if (notice->palette().color(QPalette::WindowText) != ink) {
    QPalette colours = notice->palette();
    colours.setColor(QPalette::WindowText, ink);
    notice->setPalette(colours);
  }
  // A new notice is shown anew even when its text repeats the last one.
  if (in.notice && in.noticeSeq != shownSeq_) {
    notice->hide();
    notice->show();
  }
  shownSeq_ = in.noticeSeq;
  paintChip(currentChip_, in.currentColor);
  const auto name = colorNameOf(in.currentColor);
  label("current")->setText(qs((name ? *name + " " : std::string()) + upper(in.currentColor)));
  label("zoom")->setText(QString("%1%").arg(in.zoomPercent));
}

}  // namespace zek
