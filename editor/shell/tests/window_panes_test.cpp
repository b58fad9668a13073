// The window at the size it first takes on a laptop's screen (1366 × 768) and on a desktop's
// (1600 × 1000), in English and in Japanese: the palette shows rows of swatches and the
// timeline its layers without scrolling, a palette notice goes without moving the swatches,
// and in every panel and dialog each control lies inside its parent and each text is whole,
// with nothing to scroll sideways.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app_fixture.hpp"
#include "core/util/json.hpp"
#include "panels/common/tool_button.hpp"
#include "panels/dock/dock.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "panels/palette/palette_board.hpp"
#include "panels/palette/palette_panel.hpp"
#include "panels/rail/tool_rail.hpp"
#include "panels/tabs/tab_strip.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "panels/timeline/timeline_panel.hpp"
#include "shell/app/window_layout.hpp"
#include "shell/stage/stage_view.hpp"
#include "shell/status/status_bar.hpp"
#include "ui/widgets/modal.hpp"
#include "window_tour.hpp"

namespace zek::testing {
namespace {

struct Screen {
  const char* name;
  WindowSize size;
};
constexpr Screen kLaptop{"1366x768", {1366, 768}}, kDesktop{"1600x1000", {1600, 1000}};
// The window's configured size, which the first window grows from.
constexpr WindowSize kConfigured{800, 600};

struct Case {
  Screen screen;
  const char* language;
};

std::string describe(QWidget* w) {
  QString text = w->property("text").toString();
  if (text.isEmpty()) text = w->accessibleName();
  if (text.isEmpty()) text = w->objectName();
  return std::string(w->metaObject()->className()) + " \"" + text.left(40).toStdString() + "\"";
}

// The text a widget shows on one line, and the room its contents leave for it.
std::optional<std::pair<QString, int>> oneLineText(QWidget* w) {
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->text().isEmpty()) return std::nullopt;
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return std::pair{button->text(), w->contentsRect().width() - icon};
  }
  if (auto* field = qobject_cast<QLineEdit*>(w)) {
    if (field->text().isEmpty()) return std::nullopt;
    return std::pair{field->text(), field->width() - 6};
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->currentText().isEmpty()) return std::nullopt;
    return std::pair{combo->currentText(), combo->width() - 20};
  }
  return std::nullopt;
}

// What of the widget's own controls does not fit: a control outside its parent, a text cut
// short, an area that scrolls sideways. One fault a line.
std::string misfits(QWidget* root) {
  std::string faults;
  const auto fault = [&](QWidget* w, const std::string& what) {
    faults += "\n  " + describe(w) + ": " + what;
  };
  const auto scrolled = [root](QWidget* w) {
    // Inside a scrolled content only the sideways fit counts.
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
      if (qobject_cast<QAbstractScrollArea*>(p)) return true;
    return false;
  };
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (!w->isVisibleTo(root) || (w->isWindow() && w != root)) continue;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w);
        area && area->horizontalScrollBar()->maximum() > 0 &&
        area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOn)
      fault(w, "scrolls sideways by " + std::to_string(area->horizontalScrollBar()->maximum()) +
                   " px");
    QWidget* parent = w->parentWidget();
    if (w != root && parent && !qobject_cast<QAbstractScrollArea*>(parent)) {
      const QRect in = parent->rect(), at = w->geometry();
      const bool sideways = at.left() < in.left() - 1 || at.right() > in.right() + 1;
      const bool upright = at.top() < in.top() - 1 || at.bottom() > in.bottom() + 1;
      // A scroll area's content may be taller than its view, never wider.
      const bool content =
          parent->parentWidget() && qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
      if (sideways || (upright && !content && !scrolled(w)))
        fault(w, "at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
                     std::to_string(at.width()) + "x" + std::to_string(at.height()) +
                     " outside its parent's " + std::to_string(in.width()) + "x" +
                     std::to_string(in.height()));
    }
    if (auto* label = qobject_cast<QLabel*>(w);
        label && !label->text().trimmed().isEmpty() && label->pixmap().isNull()) {
      if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height() + 1)
          fault(w, "needs " + std::to_string(needed) + " px of height, has " +
                       std::to_string(label->height()));
        const QString longest = [&] {
          QString word;
          for (const QString& part : label->text().split(QRegularExpression("\\s+")))
            if (part.size() > word.size()) word = part;
          return word;
        }();
        // A word that cannot break (a Latin word; Japanese text breaks anywhere) fits the line.
        if (!longest.isEmpty() && longest.at(0).unicode() < 0x3000 &&
            label->fontMetrics().horizontalAdvance(longest) > label->contentsRect().width() + 1)
          fault(w, "cuts the word \"" + longest.toStdString() + "\"");
      } else if (label->fontMetrics().horizontalAdvance(label->text()) >
                 label->contentsRect().width() + 1) {
        fault(w, "shows " + std::to_string(label->contentsRect().width()) + " px of a text " +
                     std::to_string(label->fontMetrics().horizontalAdvance(label->text())) +
                     " px wide");
      }
    } else if (const auto text = oneLineText(w)) {
      const int wide = w->fontMetrics().horizontalAdvance(text->first);
      if (wide > text->second + 1)
        fault(w, "shows " + std::to_string(text->second) + " px of a text " + std::to_string(wide) +
                     " px wide");
    }
  }
  return faults;
}

struct WindowTest : AppTest, ::testing::WithParamInterface<Case> {
  void SetUp() override {
    start(std::string(R"({"ui.language": ")") + GetParam().language +
          R"(", "doc.newWidth": 32, "doc.newHeight": 32})");
    // A palette of 24 colours, as a new document's.
    std::vector<std::string> colours;
    for (int i = 0; i < 24; ++i)
      colours.push_back(QColor::fromHsv(i * 15, 200, 200).name().toStdString());
    ASSERT_FALSE(app->controller().paletteActions().importPalette(
        colours, Json(std::vector<std::nullptr_t>(24, nullptr))));
    const WindowSize size = firstWindowSize(kConfigured, GetParam().screen.size);
    window.resize(size.width, size.height);
    window.show();
    settleLayout();
  }
  void settleLayout() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr,
                                         QEvent::DeferredDelete);  // rows a rebuild replaced
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QApplication::processEvents();
    }
  }
  EditorController& c() { return app->controller(); }
  // Two layers over two frames with a tag across them.
  void layersAndTag() {
    c().layerActions().addLayer();
    c().frameActions().addFrame(100);
    ASSERT_TRUE(c().frameActions().addTag(c().frames().front().id, c().frames().back().id));
    settleLayout();
  }
  QScrollArea* paletteArea() { return window.findChild<QScrollArea*>("paletteArea"); }
  PalettePanel* palette() { return widgetOfType<PalettePanel>(window); }
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.language) + "_" + info.param.screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowTest,
                         ::testing::Values(Case{kLaptop, "en"}, Case{kLaptop, "ja"},
                                           Case{kDesktop, "en"}, Case{kDesktop, "ja"}),
                         caseName);

// The side panel keeps its width and the dock its height; above the dock the palette shows its
// first two rows of swatches, and the timeline both layers under a tag, with nothing
// scrolled; the stage keeps the rest.
TEST_P(WindowTest, ThePaletteShowsTwoRowsOfSwatchesAndTheTimelineBothLayersWithoutScrolling) {
  layersAndTag();
  QScrollArea* area = paletteArea();
  ASSERT_TRUE(area && palette());
  EXPECT_EQ(area->width(), 248);
  EXPECT_EQ(widgetOfType<Dock>(window)->height(), 180);
  ASSERT_EQ(area->verticalScrollBar()->value(), 0);
  PaletteBoard* grid = palette()->grid();
  for (int row : {0, 1}) {
    const QRect cell = grid->cellRect({0, row});
    const QPoint bottom = grid->mapTo(area->viewport(), cell.bottomLeft());
    EXPECT_LE(bottom.y(), area->viewport()->height())
        << "grid row " << row << " ends at " << bottom.y() << ", below the palette's view of "
        << area->viewport()->height();
    EXPECT_GE(cell.height(), 8);
  }
  auto* timeline = widgetOfType<TimelineGrid>(window);
  ASSERT_TRUE(timeline);
  ASSERT_EQ(timeline->rows().size(), 2u);
  EXPECT_EQ(timeline->verticalScrollBar()->value(), 0);
  EXPECT_GT(timeline->metrics().tagArea, 0);
  for (int row : {0, 1})
    EXPECT_TRUE(timeline->viewport()->rect().contains(timeline->nameRect(row)))
        << "layer row " << row << " at " << timeline->nameRect(row).y() << " in a view "
        << timeline->viewport()->height() << " px high";
  EXPECT_GE(app->canvasView().parentWidget()->height(), 120);
}

// Every button of the tool rail lies whole inside the rail's view, with nothing to scroll,
// whichever tool is chosen (a chosen tool never scrolls the rail so that a button is cut).
TEST_P(WindowTest, EveryButtonOfTheToolRailShowsWholeWithoutScrolling) {
  auto* rail = widgetOfType<ToolRail>(window);
  ASSERT_TRUE(rail);
  std::vector<QWidget*> buttons;
  for (const RailEntry& entry : railEntries())
    buttons.push_back(entry.isGroup()
                          ? static_cast<QWidget*>(rail->groupButton(entry.groupTitleKey))
                          : rail->toolButton(std::string(entry.tools[0].id)));
  buttons.push_back(rail->gridButton());
  buttons.push_back(rail->onionButton());
  buttons.push_back(rail->helpButton());
  QWidget* view = rail->findChild<QScrollArea*>()->viewport();
  const auto cut = [&] {
    std::string faults;
    for (QWidget* b : buttons) {
      const QRect at(b->mapTo(rail, QPoint()), b->size());
      const QRect shown(view->mapTo(rail, QPoint()), view->size());
      if (!b->isVisibleTo(rail) || !rail->rect().contains(at) || !shown.contains(at))
        faults += "\n  " + describe(b) + " at " + std::to_string(at.y()) + "–" +
                  std::to_string(at.bottom()) + " of a rail " + std::to_string(rail->height()) +
                  " px high";
    }
    for (auto* bar : rail->findChildren<QScrollBar*>())
      if (bar->isVisibleTo(rail) && bar->maximum() > 0) faults += "\n  the rail scrolls";
    return faults;
  };
  ASSERT_TRUE(std::none_of(buttons.begin(), buttons.end(), [](QWidget* b) { return !b; }));
  EXPECT_EQ(cut(), "");
  for (const RailEntry& entry : railEntries())
    for (const RailTool& tool : entry.tools) {
      SCOPED_TRACE(tool.id);
      c().setCurrentTool(std::string(tool.id));
      settleLayout();
      EXPECT_EQ(cut(), "");
    }
}

// A notice that goes leaves its line in place: with the palette scrolled to its end, the
// swatch under the pointer stays under it.
TEST_P(WindowTest, APaletteNoticeThatGoesMovesNoSwatch) {
  QScrollArea* area = paletteArea();
  ASSERT_TRUE(area && palette());
  palette()->showNotice("The colors do not fit on the grid there", true);
  settleLayout();
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the palette fits its view; nothing could move";
  bar->setValue(bar->maximum());
  settleLayout();
  PaletteBoard* board =
      palette()->grid()->swatchRect(1).isEmpty() ? palette()->tray() : palette()->grid();
  ASSERT_FALSE(board->swatchRect(1).isEmpty());
  const QPoint before = board->mapToGlobal(board->swatchRect(1).center());
  palette()->setNoticeInterval(1);
  palette()->showNotice("Copied 2 colors", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !palette()->notice(); }, 60000));
  settleLayout();
  EXPECT_EQ(board->mapToGlobal(board->swatchRect(1).center()), before);
}

// Every panel around the stage, with the pen's options, and every dialog.
TEST_P(WindowTest, EveryPanelAndDialogFitsItsTextsAndControls) {
  layersAndTag();
  c().setCurrentTool("pen");
  settleLayout();
  const std::pair<const char*, QWidget*> panels[] = {
      {"tab strip", widgetOfType<TabStrip>(window)},
      {"tool options", widgetOfType<ToolOptionsBar>(window)},
      {"tool rail", widgetOfType<ToolRail>(window)},
      {"palette", paletteArea()},
      {"dock", widgetOfType<Dock>(window)},
      {"timeline", widgetOfType<Timeline>(window)},
      {"status bar", widgetOfType<StatusBar>(window)},
  };
  for (const auto& [name, panel] : panels) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(panel);
    EXPECT_EQ(misfits(panel), "");
  }
  for (const auto& [kind, open] : everyDialog(*this)) {
    SCOPED_TRACE(kind);
    open();
    settleLayout();
    Modal* dialog = topModal(window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(misfits(dialog->box()), "");
    EXPECT_TRUE(window.rect().contains(
        QRect(dialog->box()->mapTo(&window, QPoint()), dialog->box()->size())))
        << "the dialog is larger than the window";
    closeDialogs(window);
  }
}

// Every bar over the stage, opened by the road a person takes, shows all of its controls whole
// inside the stage, Cancel and Apply (the underlay's Done) among them: the hint gives way,
// cut short with all of it in its tooltip, or in a row of its own.
TEST_P(WindowTest, EveryBarOverTheStageShowsAllItsControlsInsideTheStage) {
  QWidget& stage = app->stage();
  for (const StageBarRoad& k : everyStageBar(*this)) {
    SCOPED_TRACE(k.road);
    k.open();
    app->refreshMenus();
    settleLayout();
    ASSERT_TRUE(k.bar->isVisible());
    const QRect at = k.bar->geometry();
    EXPECT_TRUE(stage.rect().contains(at)) << "the bar at " << at.x() << "–" << at.right()
                                           << " on a stage " << stage.width() << " px wide";
    for (QAbstractButton* end : k.ends) {
      const QRect shown(end->mapTo(&stage, QPoint()), end->size());
      EXPECT_TRUE(end->isVisibleTo(&stage) && stage.rect().contains(shown))
          << describe(end) << " at " << shown.x() << "–" << shown.right() << " on a stage "
          << stage.width() << " px wide";
    }
    auto* line = k.bar->findChild<QWidget*>("stageBarLine");
    ASSERT_TRUE(line);
    EXPECT_TRUE(k.bar->rect().contains(line->geometry()))
        << "the controls end at " << line->geometry().right() << " in a bar " << k.bar->width()
        << " px wide";
    EXPECT_EQ(misfits(line), "");
    // Opaque, so that the canvas under it does not show through its texts.
    EXPECT_EQ(stage.grab(QRect(at.topLeft(), QSize(4, 4))).toImage().pixelColor(2, 2),
              k.bar->palette().color(QPalette::Window));
    auto* hint = k.bar->findChild<QLabel*>("stageBarHint");
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->text().isEmpty());
    if (hint->fontMetrics().horizontalAdvance(hint->text()) > hint->contentsRect().width())
      EXPECT_EQ(hint->toolTip(), hint->text()) << "a hint cut short reads whole in its tooltip";
    k.ends.front()->click();
    settleLayout();
    EXPECT_FALSE(k.bar->isVisible()) << "the session stays open";
  }
}

}  // namespace
}  // namespace zek::testing
