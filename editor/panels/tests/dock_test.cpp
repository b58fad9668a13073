#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "panel_test_support.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/dock/dock.hpp"
#include "panels/dock/list_row.hpp"
#include "panels/dock/side_lists.hpp"

namespace zek {
namespace {

using namespace zek::testing;

TEST(Dock, AListThatAppearsComesToTheFrontAndTheDockFallsBackWhenItGoes) {
  auto* dock = new Dock(en());
  PanelWindow win{dock};
  auto* layers = new QWidget;
  auto* selections = new QWidget;
  dock->setTabs({{"layers", "Layers", "layers", 2, layers}});
  EXPECT_EQ(dock->activeKey(), "layers");
  EXPECT_EQ(dock->chip("layers")->text(), "Layers (2)");
  dock->setTabs({{"layers", "Layers", "layers", 2, layers},
                 {"selection", "Selections", "selection", 0, selections}});
  EXPECT_EQ(dock->activeKey(), "selection");
  EXPECT_EQ(dock->activePanel(), selections);
  EXPECT_EQ(dock->chip("layers")->text(), "");  // only the active chip shows its label
  EXPECT_EQ(dock->chip("layers")->accessibleName(), "Layers (2)");
  click(dock->chip("layers"), {3, 3});
  EXPECT_EQ(dock->activeKey(), "layers");
  dock->setTabs({{"layers", "Layers", "layers", 2, layers}});
  EXPECT_EQ(dock->activeKey(), "layers");
  EXPECT_EQ(dock->activePanel(), layers);
  dock->setTabs({});
  EXPECT_FALSE(dock->handle()->isVisibleTo(dock));
}

// The handle reports a drag only from a left press to its release, and a double-click as a
// reset; the heights are the pointer's on the screen.
TEST(Dock, TheHandleReportsADragOnlyFromALeftPressAndADoubleClickAsAReset) {
  auto* dock = new Dock(en());
  PanelWindow win{dock};
  dock->setTabs({{"layers", "Layers", "layers", 2, new QWidget}});
  QWidget* handle = dock->handle();
  std::vector<std::string> log;
  const auto at = [&](const char* what, int y) {
    return std::string(what) + " " + std::to_string(y - handle->mapToGlobal(QPoint()).y());
  };
  QObject::connect(dock, &Dock::resizeStarted, [&](int y) { log.push_back(at("start", y)); });
  QObject::connect(dock, &Dock::resizeMoved, [&](int y) { log.push_back(at("move", y)); });
  QObject::connect(dock, &Dock::resizeEnded, [&] { log.push_back("end"); });
  QObject::connect(dock, &Dock::resizeResetRequested, [&] { log.push_back("reset"); });
  struct Step {
    QEvent::Type type;
    int y;
    Qt::MouseButton button = Qt::LeftButton;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> log;
  } cases[] = {
      {"a drag",
       {{QEvent::MouseButtonPress, 2}, {QEvent::MouseMove, -40}, {QEvent::MouseButtonRelease, -40}},
       {"start 2", "move -40", "end"}},
      {"a move and a release without a press",
       {{QEvent::MouseMove, 5}, {QEvent::MouseButtonRelease, 5}},
       {}},
      {"a right-button drag",
       {{QEvent::MouseButtonPress, 2, Qt::RightButton},
        {QEvent::MouseMove, 30},
        {QEvent::MouseButtonRelease, 30, Qt::RightButton}},
       {}},
      {"a double-click", {{QEvent::MouseButtonDblClick, 3}}, {"reset"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    for (const Step& step : c.steps) mouse(handle, step.type, {20, step.y}, step.button);
    EXPECT_EQ(log, c.log);
  }
}

TEST(Dock, TheSameTabsKeepTheirChipsAndAChangedCountShows) {
  auto* dock = new Dock(en());
  PanelWindow win{dock};
  auto* layers = new QWidget;
  auto* slices = new QWidget;
  const std::vector<DockTab> tabs = {{"layers", "Layers", "layers", 2, layers},
                                     {"slice", "Slices", "slice", 1, slices}};
  dock->setTabs(tabs);
  const QPointer<QPushButton> chip = dock->chip("slice");
  const qint64 icon = chip->icon().cacheKey();
  for (int i = 0; i < 3; ++i) dock->setTabs(tabs);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(chip);
  EXPECT_EQ(dock->chip("slice"), chip.data());
  EXPECT_EQ(chip->icon().cacheKey(), icon);
  EXPECT_EQ(chip->accessibleName(), "Slices (1)");

  const auto active = dock->activeKey();
  auto more = tabs;
  more[1].count = 3;
  dock->setTabs(more);
  EXPECT_EQ(dock->chip("slice")->accessibleName(), "Slices (3)");
  EXPECT_EQ(dock->activeKey(), active);
  more[0].label = "Couches";
  dock->setTabs(more);
  EXPECT_EQ(dock->chip("layers")->accessibleName(), "Couches (2)");
}

TEST(SliceList, FieldsSendIntegersSelectionTogglesAndExportNeedsAFlag) {
  auto* list = new SliceList(en());
  PanelWindow win{list};
  std::vector<std::string> log;
  QObject::connect(list, &SliceList::updateRequested,
                   [&](const std::string& id, const SlicePatch& p) {
                     log.push_back(id + (p.w ? " w=" + std::to_string(*p.w) : "") +
                                   (p.exported ? (*p.exported ? " export" : " no-export") : ""));
                   });
  std::optional<std::string> selected = std::string("none");
  QObject::connect(list, &SliceList::sliceChosen,
                   [&](const std::optional<std::string>& id) { selected = id; });
  std::vector<Slice> slices = {{"s1", "head", 0, 0, 8, 8, false},
                               {"s2", "far", 100, 100, 4, 4, false}};
  list->setSlices(slices, "s1", 32, 32, true);
  QLineEdit* w = list->geometryField("w");
  ASSERT_TRUE(w);
  for (const char* text : {"12.5", "", "x", "0"}) {
    w->setText(text);
    emit w->textEdited(text);
  }
  EXPECT_EQ(log, std::vector<std::string>{"s1 w=0"});
  EXPECT_FALSE(list->exportAllButton()->isEnabled());
  EXPECT_EQ(list->exportAllButton()->toolTip(), t("slice.noExportTargets"));
  EXPECT_EQ(list->overlayButton()->toolTip(), t("slice.overlayHide"));

  // The far slice is off the canvas: marked, and its export button is disabled.
  ListRow* far = list->row("s2");
  bool offMarked = false, exportDisabled = false;
  for (auto* l : far->findChildren<QLabel*>()) offMarked |= l->toolTip() == t("slice.offCanvas");
  for (auto* b : far->findChildren<QPushButton*>())
    exportDisabled |= b->toolTip() == t("slice.exportOne") && !b->isEnabled();
  EXPECT_TRUE(offMarked);
  EXPECT_TRUE(exportDisabled);

  // Clicking the selected slice deselects it; its fields go.
  click(list->row("s1"), {60, 10});
  EXPECT_EQ(selected, std::nullopt);
  list->setSlices(slices, std::nullopt, 32, 32, true);
  EXPECT_FALSE(list->geometryField("w"));
  slices[0].exported = true;
  list->setSlices(slices, std::nullopt, 32, 32, false);
  EXPECT_TRUE(list->exportAllButton()->isEnabled());
}

TEST(SavedSelectionList, StaleMasksShowOnePixelAndDoNotLoad) {
  auto* list = new SavedSelectionList(en());
  PanelWindow win{list};
  std::vector<std::string> loads;
  QObject::connect(
      list, &SavedSelectionList::loadRequested,
      [&](const std::string& id, const std::string& mode) { loads.push_back(id + " " + mode); });
  SelectionMask mask(4 * 2, 0);
  mask[1] = 1;
  // s2 has the canvas's cell count but was made for a 2 × 4 canvas.
  list->setSelections({{"s1", "one", mask, 4, 2}, {"s2", "two", mask, 2, 4}}, 4, 2, false);
  EXPECT_FALSE(list->stale("s1"));
  EXPECT_TRUE(list->stale("s2"));
  EXPECT_EQ(list->thumbnail("s2").size(), QSize(1, 1));
  const QImage thumb = list->thumbnail("s1");
  EXPECT_EQ(thumb.size(), QSize(4, 2));
  EXPECT_EQ(thumb.pixelColor(1, 0).alpha(), 255);
  EXPECT_EQ(thumb.pixelColor(0, 0).alpha(), 0);
  EXPECT_FALSE(list->saveButton()->isEnabled());
  EXPECT_EQ(list->saveButton()->toolTip(), t("sel.noSelection"));

  click(list->row("s1"), {60, 10}, Qt::ShiftModifier | Qt::AltModifier);
  click(list->row("s1"), {60, 10}, Qt::AltModifier);
  click(list->row("s2"), {60, 10});
  EXPECT_EQ(loads, (std::vector<std::string>{"s1 intersect", "s1 subtract"}));

  // A new entry's name opens for editing when the shell asks.
  std::vector<std::string> renames;
  QObject::connect(
      list, &SavedSelectionList::renameRequested,
      [&](const std::string& id, const std::string& n) { renames.push_back(id + " " + n); });
  list->setRenamingId("s1");
  QLineEdit* field = list->renameField();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->text(), "one");
  field->setText("   ");
  key(field, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(renames.empty());  // an empty name is not sent
}

TEST(DeformerList, RotateDeformersAreNotOpenedInASession) {
  auto* list = new DeformerList(en());
  QObject::connect(list, &DeformerList::editRequested, [](const std::string&) {});
  PanelWindow win{list};
  list->setDeformers(
      {{"d1", "spin", "rotate"}, {"d2", "warp", "bezierMesh"}, {"d3", "odd", "spiral"}});
  auto button = [&](const char* id, const QString& title) -> QPushButton* {
    for (auto* b : list->row(id)->findChildren<QPushButton*>())
      if (b->toolTip() == title) return b;
    return nullptr;
  };
  ASSERT_TRUE(button("d1", t("deform.rotateNoSession")));
  EXPECT_FALSE(button("d1", t("deform.rotateNoSession"))->isEnabled());
  EXPECT_TRUE(button("d1", t("deform.apply"))->isEnabled());
  EXPECT_TRUE(button("d2", t("deform.openSessionHint"))->isEnabled());
  QStringList kinds;
  for (const char* id : {"d1", "d2", "d3"})
    kinds << list->row(id)->findChildren<QLabel*>()[0]->text();
  EXPECT_EQ(kinds, (QStringList{t("deform.kindRotate"), t("deform.kindBezier"), "spiral"}));
}

// The rename field of each list takes the place of the item's own name, opened by the menu's
// rename item or a double-click on the name; Enter and leaving the field send the trimmed
// text, Escape and an empty text send nothing.
TEST(SideLists, RenameFieldsTakeThePlaceOfTheNameAndCommitByTheRules) {
  std::vector<std::string> log;
  auto* deformers = new DeformerList(en());
  auto* slices = new SliceList(en());
  auto* selections = new SavedSelectionList(en());
  auto* lists = new QWidget;
  auto* column = new QVBoxLayout(lists);
  for (QWidget* l : std::initializer_list<QWidget*>{deformers, slices, selections})
    column->addWidget(l);
  PanelWindow win{lists};
  const auto logRename = [&](const std::string& id, const std::string& n) {
    log.push_back(id + " " + n);
  };
  QObject::connect(deformers, &DeformerList::renameRequested, logRename);
  QObject::connect(slices, &SliceList::updateRequested,
                   [&](const std::string& id, const SlicePatch& p) {
                     log.push_back(id + " " + p.name.value_or("?"));
                   });
  QObject::connect(selections, &SavedSelectionList::renameRequested, logRename);
  auto refill = [&] {
    // A deformer named like its kind, and a slice off the canvas, whose label carries a mark.
    deformers->setDeformers({{"d1", en().text("tool.mesh"), "mesh"}});
    slices->setSlices({{"s1", "far", 100, 100, 4, 4, true}}, std::nullopt, 32, 32, true);
    SelectionMask mask(4, 1);
    selections->setSelections({{"m1", "hat", mask, 2, 2}}, 2, 2, false);
  };
  auto byMenu = [](SideList* list, const std::string& id, const char* item) {
    return [list, id, item] {
      for (const ContextMenuItem& i : list->row(id)->menu())
        if (i.label == t(item)) i.onSelect();
    };
  };
  auto byDoubleClick = [](SideList* list, const std::string& id) {
    return [list, id] { mouse(list->row(id)->nameLabel(), QEvent::MouseButtonDblClick, {2, 2}); };
  };
  auto enter = [](QLineEdit* f) { key(f, Qt::Key_Return); };
  auto escape = [](QLineEdit* f) { key(f, Qt::Key_Escape); };
  auto leave = [](QLineEdit* f) {
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(f, &out);
  };
  auto settle = [] {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const struct {
    SideList* list;
    std::string id, oldName;
    std::function<void()> open;
    std::function<void(QLineEdit*)> end;
    const char* typed;
    const char* sent;  // nullptr: nothing
  } cases[] = {
      {deformers, "d1", en().text("tool.mesh"), byMenu(deformers, "d1", "common.rename"), enter,
       "  twist  ", "d1 twist"},
      {deformers, "d1", en().text("tool.mesh"), byDoubleClick(deformers, "d1"), escape, "twist",
       nullptr},
      {slices, "s1", "far", byMenu(slices, "s1", "slice.rename"), leave, "near", "s1 near"},
      {slices, "s1", "far", byDoubleClick(slices, "s1"), enter, "   ", nullptr},
      {selections, "m1", "hat", byMenu(selections, "m1", "sel.rename"), enter, "cap", "m1 cap"},
      {selections, "m1", "hat", byDoubleClick(selections, "m1"), leave, "brim", "m1 brim"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id + " " + c.typed);
    refill();
    settle();
    log.clear();
    c.open();
    settle();
    QLineEdit* field = c.list->renameField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text().toStdString(), c.oldName);
    EXPECT_EQ(field->selectedText(), field->text()) << "the whole name is selected";
    EXPECT_FALSE(c.list->row(c.id)->nameLabel()->isVisible()) << "the field stands in for the name";
    field->setText(c.typed);
    c.end(field);
    settle();
    EXPECT_EQ(log, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_FALSE(c.list->renameField()) << "the field closes either way";
  }
}

TEST(PanelTheme, TextsAndNoticesMeetTheContrastRuleInBothThemes) {
  for (const PanelTheme* theme : {&lightPanelTheme(), &darkPanelTheme()}) {
    for (const QColor& ink : {theme->text, theme->textDim, theme->errorText})
      EXPECT_GE(contrastRatio(ink, theme->surface), 4.5) << ink.name().toStdString();
    EXPECT_GE(contrastRatio(theme->text, theme->sunken), 4.5);
    EXPECT_GE(contrastRatio(theme->text, theme->hover), 4.5);
    EXPECT_GE(contrastRatio(theme->text, activeRowColor(*theme)), 4.5);
    EXPECT_GE(contrastRatio(theme->accentText, theme->accent), 4.5);
    EXPECT_GE(contrastRatio(theme->tipText, theme->tipBackground), 4.5);
  }
  EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21, 1e-9);
}

}  // namespace
}  // namespace zek
