// Every kind of dialog and context menu in the window's theme, dark and light: the box or menu is
// painted in the theme's paper, and every text in it stands out from what is painted behind it by
// at least 4.5 : 1, also after the theme changes while it is open.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QToolTip>
#include <map>

#include "panels/common/tool_button.hpp"
#include "panels/rail/tool_rail.hpp"
#include "panels/timeline/timeline_panel.hpp"
#include "shell/about/about_dialog.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/theme.hpp"
#include "window_tour.hpp"

namespace zek::testing {
namespace {

// The colour most pixels of the rectangle show.
QRgb groundOf(const QImage& shot, const QRect& r) {
  std::map<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
  QRgb best = 0;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) best = colour, most = n;
  return best;
}

// The ink of a text: the pixel that stands out most from its ground. Smoothed edges only
// lower what it can reach, so a readable text is never blamed for them.
double inkContrast(const QImage& shot, const QRect& r, QRgb ground) {
  double best = 1;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      best = std::max(best, contrastRatio(QColor(shot.pixel(x, y)), QColor(ground)));
  return best;
}

bool showsText(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return !label->text().trimmed().isEmpty();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return !button->text().trimmed().isEmpty();
  if (auto* field = qobject_cast<QLineEdit*>(w)) return !field->text().isEmpty();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return !combo->currentText().isEmpty();
  if (auto* list = qobject_cast<QListWidget*>(w)) return list->count() > 0;
  if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return !text->toPlainText().isEmpty();
  return false;
}

// The check boxes, radio buttons and sliders of the box drawn in the theme: an indicator's
// ground is the theme's sunken tone, a track the theme's border tone or the accent of its fill.
// The failures, one a line; `seen` counts the controls looked at, by kind.
std::string unthemedControls(QWidget* box, const QImage& shot, const PanelTheme& theme,
                             std::map<std::string, int>& seen) {
  std::string faults;
  const auto where = [box, &shot](QWidget* w, QRect r) {
    return QRect(w->mapTo(box, r.topLeft()), r.size()).intersected(shot.rect());
  };
  for (QWidget* w : box->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(box) || w->visibleRegion().isEmpty()) continue;
    const bool check = qobject_cast<QCheckBox*>(w), radio = qobject_cast<QRadioButton*>(w);
    if (check || radio) {
      QStyleOptionButton option;
      option.initFrom(w);
      const QRect indicator = where(
          w,
          w->style()->subElementRect(
              check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, w));
      if (indicator.width() < 8 || indicator.height() < 8) continue;
      ++seen[check ? "check box" : "radio button"];
      const QRgb ground = groundOf(shot, indicator.adjusted(2, 2, -2, -2));
      if (ground != theme.sunken.rgb())
        faults += "\n  " + std::string(w->metaObject()->className()) + " \"" +
                  w->property("text").toString().left(30).toStdString() + "\" indicator " +
                  QColor(ground).name().toStdString() + ", not " +
                  theme.sunken.name().toStdString();
    } else if (auto* slider = qobject_cast<QSlider*>(w)) {
      ++seen["slider"];
      // The middle row of the track, the handle aside.
      const QRect row = where(w, QRect(0, w->height() / 2, w->width(), 1));
      const QRgb ground = groundOf(shot, row);
      const bool ours = dynamic_cast<Slider*>(slider);
      const bool themed = ours ? ground == theme.border.rgb() || ground == QColor("#7c5cff").rgb()
                               : contrastRatio(QColor(ground), theme.paper) < 3;
      if (!themed)
        faults += "\n  " + std::string(w->metaObject()->className()) + " track " +
                  QColor(ground).name().toStdString();
    }
  }
  return faults;
}

// The box painted in the theme's paper, and every text of it readable: the failures, one a
// line. The check boxes and sliders looked at are counted in `seen`.
std::string unreadable(QWidget* box, const PanelTheme& theme,
                       std::map<std::string, int>* seen = nullptr) {
  const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::string faults;
  // The box's own ground: a ring just inside its rounded edge.
  const QRect inner = shot.rect().adjusted(6, 6, -6, -6);
  std::map<QRgb, int> ring;
  for (int x = inner.left(); x <= inner.right(); ++x)
    ++ring[shot.pixel(x, inner.top())], ++ring[shot.pixel(x, inner.bottom())];
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    ++ring[shot.pixel(inner.left(), y)], ++ring[shot.pixel(inner.right(), y)];
  QRgb paper = 0;
  for (int most = -1; const auto& [colour, n] : ring)
    if (n > most) paper = colour, most = n;
  if (paper != theme.paper.rgb())
    faults += "\n  the box is " + QColor(paper).name().toStdString() + ", not " +
              theme.paper.name().toStdString();
  for (QWidget* w : box->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(box) || !showsText(w)) continue;
    // Only what shows: a row scrolled out of its view is not drawn in the box.
    const QRect shown = w->visibleRegion().boundingRect();
    const QRect r = QRect(w->mapTo(box, shown.topLeft()), shown.size()).intersected(shot.rect());
    if (r.width() < 2 || r.height() < 2) continue;
    const QRgb ground = groundOf(shot, r);
    const double contrast = inkContrast(shot, r, ground);
    if (contrast < 4.5) {
      QString text = w->property("text").toString();
      if (text.isEmpty()) text = w->accessibleName();
      faults += "\n  " + std::string(w->metaObject()->className()) + " \"" +
                text.left(30).toStdString() + "\" " + std::to_string(contrast).substr(0, 4) +
                ":1 on " + QColor(ground).name().toStdString();
    }
  }
  std::map<std::string, int> counted;
  return faults + unthemedControls(box, shot, theme, seen ? *seen : counted);
}

struct DialogThemeTest : WindowTour {
  void SetUp() override {
    start(
        R"({"ui.language": "en", "appearance.theme": "dark", "doc.newWidth": 8, "doc.newHeight": 8})");
    addTwoColours();
    window.resize(1280, 860);
    window.show();
    QApplication::processEvents();
  }
  void theme(const char* name) {
    app->settings().setSetting("appearance.theme", name);
    QApplication::processEvents();
  }
};

TEST_F(DialogThemeTest, EveryDialogAndContextMenuTakesTheThemeAndKeepsItsTextsReadable) {
  const auto dialogs = everyDialog();
  const auto menuTargets = everyContextMenu();
  for (const char* name : {"dark", "light"}) {
    SCOPED_TRACE(name);
    theme(name);
    const PanelTheme& expected = std::string(name) == "dark" ? darkPanelTheme() : lightPanelTheme();
    std::map<std::string, int> seen;
    for (const auto& [kind, open] : dialogs) {
      SCOPED_TRACE(kind);
      open();
      QApplication::processEvents();
      Modal* dialog = topModal();
      ASSERT_TRUE(dialog);
      EXPECT_EQ(unreadable(dialog->box(), expected, &seen), "");
      closeAll();
    }
    EXPECT_GT(seen["check box"], 0);
    EXPECT_GT(seen["slider"], 0);
    for (const auto& [kind, targets] : menuTargets) {
      SCOPED_TRACE(kind);
      MenuList* menu = nullptr;
      for (QWidget* on : targets())
        if (on && !menu) menu = menuOn(on);
      ASSERT_TRUE(menu) << "no menu opened";
      EXPECT_EQ(unreadable(menu, expected), "");
      EXPECT_FALSE(menu->findChildren<MenuListItem*>().isEmpty());
      menus().close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// A dialog and a menu that are open when the theme changes take the new one at once, and a
// dialog opened afterwards starts in it.
TEST_F(DialogThemeTest, WhatIsOpenFollowsAThemeChosenWhileRunning) {
  ASSERT_TRUE(app->runCommand("onOpenSettings"));
  Modal* settings = topModal();
  ASSERT_TRUE(settings);
  MenuList* menu = menuOn(&app->canvasView());
  ASSERT_TRUE(menu);
  EXPECT_EQ(unreadable(settings->box(), darkPanelTheme()), "");
  theme("light");
  EXPECT_EQ(unreadable(settings->box(), lightPanelTheme()), "");
  EXPECT_EQ(unreadable(menu, lightPanelTheme()), "");
  theme("dark");
  EXPECT_EQ(unreadable(settings->box(), darkPanelTheme()), "");
  EXPECT_EQ(unreadable(menu, darkPanelTheme()), "");
  menus().close();
  closeAll();

  ASSERT_TRUE(app->runCommand("onOpenAbout"));
  auto* about = dynamic_cast<AboutDialog*>(topModal());
  ASSERT_TRUE(about);
  // Exactly one wordmark shows: the white one in the dark theme.
  const auto whiteShown = [about] {
    return !about->findChild<QLabel*>("wordmarkWhite")->isHidden() &&
           about->findChild<QLabel*>("wordmark")->isHidden();
  };
  EXPECT_TRUE(whiteShown());
  theme("light");
  EXPECT_FALSE(about->findChild<QLabel*>("wordmark")->isHidden());
  EXPECT_TRUE(about->findChild<QLabel*>("wordmarkWhite")->isHidden());
  EXPECT_EQ(unreadable(about->box(), lightPanelTheme()), "");
}

// A toggle that is off looks like the buttons beside it: the timeline's onion-skin toggle is
// painted on the bar's ground as the step buttons are. Every tooltip takes the theme, the
// rail's own and Qt's, also one made before the theme changed.
TEST_F(DialogThemeTest, TogglesOffLookLikeTheirNeighboursAndEveryTooltipTakesTheTheme) {
  auto* timeline = widgetOfType<Timeline>(window);
  ASSERT_TRUE(timeline);
  QPushButton* onion = timeline->button("menu.view.onionSkin");
  QPushButton* step = timeline->button("timeline.firstFrame");
  ToolButton* pen = widgetOfType<ToolRail>(window)->toolButton("pen");
  const auto tipGround = [](QWidget* tip) {
    const QImage shot = tip->grab().toImage();
    return QColor(groundOf(shot, QRect(0, 0, shot.width(), shot.height()).adjusted(4, 3, -4, -3)));
  };
  for (const char* name : {"light", "dark", "light"}) {
    SCOPED_TRACE(name);
    theme(name);
    const PanelTheme& t = panelThemeFor(&window);
    ASSERT_FALSE(onion->isChecked());
    const QImage bar = onion->parentWidget()->grab().toImage();
    EXPECT_EQ(groundOf(bar, onion->geometry()), groundOf(bar, step->geometry()));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(pen->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(pen, &enter);
    QLabel* hover = nullptr;
    for (auto* label : window.findChildren<QLabel*>())
      if (label->property("role") == "tooltip" && label->isVisible()) hover = label;
    ASSERT_TRUE(hover);
    hover->setGraphicsEffect(nullptr);  // its fade, which has only begun
    EXPECT_EQ(tipGround(hover), t.tipBackground);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pen, &leave);
    QToolTip::showText(step->mapToGlobal(QPoint(4, 4)), step->toolTip(), step);
    QWidget* qtTip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel") && w->isVisible()) qtTip = w;
    ASSERT_TRUE(qtTip);
    EXPECT_EQ(tipGround(qtTip), t.tipBackground);
    QToolTip::hideText();
  }
}

}  // namespace
}  // namespace zek::testing
