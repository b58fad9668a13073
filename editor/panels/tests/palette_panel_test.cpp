/*
 * Drives a real palette panel with simulated mouse and key events and checks the result in the
 * document, the controller and the panel's own widgets. The fixture builds a six-entry palette,
 * attaches a controller to it and wraps that controller in an adapter which serves the panel both
 * as document and as shell. Edits run from the panel through the adapter to the controller's
 * palette actions, and the new view comes back by subscription. Previews and rebuilt widgets
 * arrive later, so the tests run the scheduler or the deferred deletions before they look.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "controller/tests/controller_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/util/json.hpp"
#include "panels/palette/palette_board.hpp"
#include "panels/palette/palette_panel.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/testing/qt_test_app.hpp"
#include "ui/testing/settings_fakes.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/stepper.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {
namespace {

using Cell = std::optional<PaletteCell>;

// Members are declared in dependency order: C++ destroys them in reverse, so the window takes the
// panel down while the adapter, the controller and the editor still exist. A test that replaces
// the panel must delete the old one and build the next from services().
class PalettePanelTest : public ControllerTest {
 protected:
  void SetUp() override {
    testing::qtTestApp();
    Document d = makeDocument(4, 4, {imageLayer("a")});
    // Entry 0 holds 0 and is left out of the header's count, so these six entries read as 5/255.
    d.palette.colors = {0,
                        parseHexColor("#100000"),
                        parseHexColor("#200000"),
                        parseHexColor("#300000"),
                        parseHexColor("#400000"),
                        parseHexColor("#500000")};
    // 1 at (0,0), 2 at (1,0), 3 at (0,1); 4 and 5 in the tray.
    d.palette.positions = std::vector<Cell>{std::nullopt,      PaletteCell{0, 0}, PaletteCell{1, 0},
                                            PaletteCell{0, 1}, std::nullopt,      std::nullopt};
    d.palette.gridCols = 4;
    // Order matters here: the controller needs the editor, the adapter keeps a reference to the
    // controller, and services() dereferences the adapter, so the panel comes last.
    tab = std::make_unique<DocumentEditor>(std::move(d));
    c = make();
    c->attachEditor(*tab, std::nullopt);
    window.resize(900, 900);
    menus = std::make_unique<ContextMenuProvider>(&window);
    document = std::make_unique<ControllerPalette>(*c, *this);
    panel = new PalettePanel(services(), &window);
    panel->setGeometry(0, 0, 360, 900);
    window.show();
    QApplication::processEvents();
  }
  // The copied colours sit in a slot shared beyond one fixture, so it is emptied lest the next
  // test paste what this one copied.
  void TearDown() override { PaletteColorClipboard::slot().reset(); }

  // The panel's document and window over the controller, as the shell's hookup has them: the
  // default bindings unless a keymap is given, refusals in their English text, and a Lospec
  // import that waits for the test to answer it.
  struct ControllerPalette final : PaletteDocument, PaletteShell {
    ControllerPalette(EditorController& controller, PalettePanelTest& test)
        : c(controller), t(test) {}
    EditorController& c;
    PalettePanelTest& t;
    const Keymap* keymap = nullptr;

    const DocumentViewPtr& view() const override { return c.view(); }
    ViewSubscription subscribe(ViewListener listener) override {
      return c.subscribe(std::move(listener));
    }
    void unsubscribe(ViewSubscription id) override { c.unsubscribe(id); }
    const std::string& currentColor() const override { return c.tools().currentColor(); }
    void setCurrentColor(std::string color) override {
      c.tools().setCurrentColor(std::move(color));
    }
    const std::string& backgroundColor() const override { return c.tools().backgroundColor(); }
    void setBackgroundColor(std::string color) override {
      c.tools().setBackgroundColor(std::move(color));
    }
    void swapColors() override { c.tools().swapColors(); }
    const std::optional<EntityId>& activeRampId() const override {
      return c.tools().activeRampId();
    }
    void setActiveRampId(std::optional<EntityId> id) override {
      c.tools().setActiveRampId(std::move(id));
    }
    PaletteActions& paletteActions() override { return c.paletteActions(); }
    // The effect of a selection depends on the controller's current selection mode, so the adapter
    // fetches it at call time instead of keeping a copy.
    int selectPaletteIndex(int index) override {
      return c.selectionActions().selectPaletteIndex(index, c.selectionAndMove().selectionMode());
    }
    bool colorUsageOn() const override { return c.colorUsageOn(); }
    void setColorUsageOn(bool on) override { c.setColorUsageOn(on); }
    void setColorUsageIndices(std::vector<int> indices) override {
      c.setColorUsageIndices(std::move(indices));
    }

    std::string shortcutText(KeymapCommand) const override { return {}; }
    bool keyMatches(const KeyEvent& event, KeymapCommand command) const override {
      static const Keymap defaults(Json::object());
      return (keymap ? *keymap : defaults).matches(event, command);
    }
    std::string localize(const Failure& refusal) const override { return refusal.message; }
    void importLospec(const std::string& text,
                      std::function<void(PaletteImportOutcome)> done) override {
      // The request is recorded and left open: a test answers it later by calling lospecDone, and
      // a second request replaces the first callback.
      t.lospecCalls.push_back(text);
      t.lospecDone = std::move(done);
    }
    void importFile(std::function<void(std::optional<PaletteImportOutcome>)>) override {}
    void pickImage(std::function<void(std::optional<PickedPicture>)>) override {}
  };
  PalettePanelServices services() {
    return {.document = *document, .shell = *document, .settings = settings, .strings = strings};
  }

  // An empty result means the colour is in the tray; an index past the end of the positions reads
  // the same way, so a removed colour can also look unplaced.
  Cell pos(int i) const {
    const auto& p = c->view()->palettePositions;
    return i < static_cast<int>(p.size()) ? p[i] : Cell();
  }
  QPoint cellCentre(PaletteCell cell) const { return panel->grid()->cellRect(cell).center(); }
  // A drag from the swatch of `from` in its board to a point of another widget.
  void drag(PaletteBoard* board, int from, QWidget* over, QPoint at) {
    const QPoint start = board->swatchRect(from).center();
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, start);
    // The board that took the press keeps receiving the mouse until the release, as with a real
    // grab, so the target point goes through global coordinates into the board's own, where it may
    // lie outside the board.
    QTest::mouseMove(board, board->mapFromGlobal(over->mapToGlobal(at)));
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier,
                        board->mapFromGlobal(over->mapToGlobal(at)));
  }
  void click(PaletteBoard* board, int index, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(board, Qt::LeftButton, mods, board->swatchRect(index).center());
  }
  // Brings pending work to rest in order: the frame first, then posted tasks, so that those posted
  // during the frame run in the same call, then Qt's own events.
  void settle() {
    scheduler.runFrame();
    scheduler.runPosted();
    QApplication::processEvents();
  }
  std::string notice() const { return panel->notice() ? panel->notice()->text : std::string(); }
  template <class W>
  W* find(const char* name) const {
    // Searches the whole window, not just the panel, so popovers parented to the window are found
    // too; the result is null if nothing has that name.
    return window.findChild<W*>(name);
  }
  // The named widget as the panel shows it now: a part built again leaves its old widgets
  // until the removals run.
  template <class W>
  W* live(const std::string& name) const {
    // processEvents() runs handlers that may queue deletions but does not itself run the deferred
    // deletes posted at this level, so they are sent by hand. Otherwise findChild could return the
    // old widget that is still waiting to go.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return find<W>(name.c_str());
  }

  // A QWidget must not be built before the application object exists. Members are initialised in
  // declaration order, so this one, placed above the window, creates the application first; SetUp
  // would be too late.
  struct AppFirst {
    AppFirst() { testing::qtTestApp(); }
  } appFirst;
  std::unique_ptr<DocumentEditor> tab;
  std::unique_ptr<EditorController> c;
  testing::MemoryStorage storage;
  testing::ManualTimer timer;
  SettingsStore settings{storage, timer};
  const strings::StringTable& strings = strings::StringTable::forLanguage(strings::Language::En);
  // Made before the window, which the panel goes with.
  std::unique_ptr<ControllerPalette> document;
  QWidget window;
  std::unique_ptr<ContextMenuProvider> menus;
  // Owned by the window as its Qt parent; a test may delete it earlier, which takes it off the
  // window's child list.
  PalettePanel* panel = nullptr;
  std::vector<std::string> lospecCalls;
  std::function<void(PaletteImportOutcome)> lospecDone;
};

TEST_F(PalettePanelTest, SingleColoursPlaceSwapAndGoToTheTray) {
  drag(panel->grid(), 1, panel->grid(), cellCentre({3, 2}));
  EXPECT_EQ(pos(1), Cell(PaletteCell{3, 2}));
  drag(panel->grid(), 2, panel->grid(), cellCentre({3, 2}));  // swaps with 1
  EXPECT_EQ(pos(2), Cell(PaletteCell{3, 2}));
  EXPECT_EQ(pos(1), Cell(PaletteCell{1, 0}));
  drag(panel->tray(), 4, panel->grid(), cellCentre({2, 0}));
  EXPECT_EQ(pos(4), Cell(PaletteCell{2, 0}));
  drag(panel->grid(), 4, panel->tray(), QPoint(2, 2));
  EXPECT_EQ(pos(4), Cell());
  EXPECT_FALSE(panel->notice());
}

// Every widget the panel makes belongs to it: a panel that goes leaves none behind, and its
// header counts the palette's colours.
TEST_F(PalettePanelTest, APanelThatGoesLeavesNoWidgetBehind) {
  EXPECT_EQ(panel->findChild<QLabel*>("panelCount")->text(), "5/255");
  // The second panel is a child of the window, so it would be counted until deleted; sending the
  // deferred deletes also clears what it queued with deleteLater before the count is compared.
  const auto before = QApplication::allWidgets().size();
  delete new PalettePanel(services(), &window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QApplication::allWidgets().size(), before);
}

TEST_F(PalettePanelTest, BlocksMoveWholeOrNotAtAll) {
  click(panel->grid(), 1);
  click(panel->grid(), 2, Qt::ControlModifier);
  click(panel->grid(), 3, Qt::ControlModifier);
  ASSERT_EQ(panel->selection().indices, (std::vector<int>{1, 2, 3}));
  // The block moves by the offset of the grabbed colour: from (0,0) to (3,0) is three columns,
  // which would put 2 at column 4 of a grid whose last column is 3.
  drag(panel->grid(), 1, panel->grid(), cellCentre({3, 0}));  // 2 would leave the grid
  EXPECT_EQ(notice(), "The colors do not fit on the grid there");
  EXPECT_EQ(pos(1), Cell(PaletteCell{0, 0}));
  EXPECT_EQ(pos(2), Cell(PaletteCell{1, 0}));

  drag(panel->grid(), 1, panel->grid(), cellCentre({2, 1}));
  EXPECT_EQ(pos(1), Cell(PaletteCell{2, 1}));
  EXPECT_EQ(pos(2), Cell(PaletteCell{3, 1}));
  EXPECT_EQ(pos(3), Cell(PaletteCell{2, 2}));

  // A mix of placed and tray colours fills rows from the target cell.
  click(panel->tray(), 4);
  click(panel->grid(), 1, Qt::ControlModifier);
  ASSERT_EQ(panel->selection().indices, (std::vector<int>{4, 1}));
  // With no common offset to keep, the colours are laid out in selection order: 4 takes (3,2), the
  // last column of its row, and 1 wraps to (0,3).
  drag(panel->tray(), 4, panel->grid(), cellCentre({3, 2}));
  EXPECT_EQ(pos(4), Cell(PaletteCell{3, 2}));
  EXPECT_EQ(pos(1), Cell(PaletteCell{0, 3}));
}

TEST_F(PalettePanelTest, DeletingAColourInUseAsksAndMergesIntoTheCurrentColour) {
  (*getCel(tab->doc(), "a", "f1")->pixels)[0] = 3;
  click(panel->grid(), 1);  // the current colour becomes #100000
  // The two toggles add 3 and drop 1 again. They leave the current colour as the plain click set
  // it, so 3 is selected while the merge target is still #100000.
  click(panel->grid(), 3, Qt::ControlModifier);
  click(panel->grid(), 1, Qt::ControlModifier);
  ASSERT_EQ(panel->selection().indices, (std::vector<int>{3}));
  panel->grid()->setFocus();
  QTest::keyClick(panel->grid(), Qt::Key_Delete);
  auto* dialog = dynamic_cast<ConfirmDialog*>(panel->openDialog());
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->actionButton("Merge into current #100000"), nullptr);
  dialog->actionButton("Merge into current #100000")->click();
  EXPECT_EQ(tab->doc().palette.colors.size(), 5u);
  // The pixel that pointed at 3 now points at 1. Slot 1 lies below the removed one, so its index
  // is the same in the shorter palette.
  EXPECT_EQ((*getCel(tab->doc(), "a", "f1")->pixels)[0], 1);
  EXPECT_FALSE(panel->openDialog());
}

TEST_F(PalettePanelTest, CopiedColoursPasteIntoAnotherPaletteWithACount) {
  click(panel->grid(), 1);
  click(panel->tray(), 5, Qt::ControlModifier);
  panel->grid()->setFocus();
  QTest::keyClick(panel->grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(notice(), "Copied 2 colors");
  // An empty result means success here. With #500000 gone from the palette and #100000 still in
  // it, the first paste has exactly one colour to add and the second has none.
  ASSERT_FALSE(c->paletteActions().removePaletteColor(5, nullptr).has_value());
  panel->paste();
  EXPECT_EQ(tab->doc().palette.colors.back(), parseHexColor("#500000"));
  EXPECT_NE(notice().find("1"), std::string::npos) << notice();
  panel->paste();
  EXPECT_EQ(notice(), "All the copied colors are already in the palette");
  EXPECT_TRUE(panel->notice()->error);
}

TEST_F(PalettePanelTest, TheGridCopiesAndPastesWithTheUsersBindings) {
  // The panel from SetUp was built with the default bindings. A new one is made once the adapter
  // has its keymap, so the bindings are in place from the panel's first call.
  delete panel;
  const Keymap keymap(Json{{"keymap.edit.copy", "Mod+Shift+C"}, {"keymap.edit.paste", "Alt+V"}},
                      KeyPlatform::other);
  document->keymap = &keymap;
  panel = new PalettePanel(services(), &window);
  panel->setGeometry(0, 0, 360, 900);
  panel->show();
  click(panel->grid(), 2);
  panel->grid()->setFocus();
  QTest::keyClick(panel->grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(PaletteColorClipboard::slot().has_value())
      << "the default binding is not the user's";
  QTest::keyClick(panel->grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(PaletteColorClipboard::slot().has_value());
  EXPECT_EQ(PaletteColorClipboard::slot()->colors, std::vector<std::string>{"#200000"});
  // Removing the copied colour makes a paste visible: the count drops to 5, must stay there after
  // Ctrl+V, and the colour returns at the end with Alt+V.
  ASSERT_FALSE(c->paletteActions().removePaletteColor(2, nullptr).has_value());
  QTest::keyClick(panel->grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(tab->doc().palette.colors.size(), 5u);
  QTest::keyClick(panel->grid(), Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(tab->doc().palette.colors.back(), parseHexColor("#200000"));
}

TEST_F(PalettePanelTest, ThePresetPickerDescribesItsOptionsStepsByArrowsAndOpensAboveOrBelow) {
  auto* trigger = find<QToolButton>("palette-preset-trigger");
  ASSERT_NE(trigger, nullptr);
  auto open = [&] {
    trigger->click();
    QApplication::processEvents();
    return dynamic_cast<QWidget*>(panel->openPopover());
  };
  auto footer = [&](const char* name) { return find<QLabel>(name)->text().toStdString(); };
  QWidget* picker = open();
  ASSERT_NE(picker, nullptr);
  const QRect at(trigger->mapTo(&window, QPoint(0, 0)), trigger->size());
  // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below the
  // picker and + 4 the gap.
  EXPECT_EQ(picker->geometry().bottom() + 1 + 4, at.top()) << "above its trigger with a 4 px gap";
  EXPECT_EQ(picker->x(), std::max(8, at.left()));
  EXPECT_EQ(footer("palette-preset-footer-name"),
            "Default (" + std::to_string(builtInPalettes()[0].colors.size()) + " colors)");
  EXPECT_FALSE(find<QLabel>("palette-preset-footer-credit")->isVisibleTo(picker))
      << "a palette without a page";

  // Hovering describes the option with its credit; leaving it describes the chosen one again.
  auto* sweetie = find<QToolButton>("palette-preset-sweetie16");
  QEvent enter(QEvent::Enter), leave(QEvent::Leave);
  QApplication::sendEvent(sweetie, &enter);
  EXPECT_EQ(footer("palette-preset-footer-name"), "Sweetie 16 (16 colors)");
  EXPECT_EQ(footer("palette-preset-footer-credit"), "By GrafxKid · Lospec");
  QApplication::sendEvent(sweetie, &leave);
  EXPECT_EQ(footer("palette-preset-footer-name").rfind("Default", 0), 0u);

  // Up stops at the first option; Down goes on through the groups.
  auto* first = find<QToolButton>("palette-preset-default");
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), find<QToolButton>("palette-preset-gameboy"));
  EXPECT_EQ(footer("palette-preset-footer-name"), "Game Boy (4 colors)");
  EXPECT_EQ(footer("palette-preset-footer-credit"), "Built-in palette");

  // A resize of the window closes it; near the window's top it opens below its trigger.
  window.resize(920, 900);
  QApplication::processEvents();
  EXPECT_EQ(panel->openPopover(), nullptr);
  // Moves the panel up until the trigger's top is 30 px below the window's, which leaves too
  // little room above it. If the trigger sits 100 px down in the panel, the panel goes to y = -70.
  panel->move(0, 30 - trigger->mapTo(panel, QPoint(0, 0)).y());
  QApplication::processEvents();
  picker = open();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->y(), trigger->mapTo(&window, QPoint(0, trigger->height())).y() + 4);
}

TEST_F(PalettePanelTest, ANewVariantIsRenamedThenShiftedAndACancelledShiftLeavesNoStep) {
  find<QToolButton>("palette-variant-add")->click();
  QApplication::processEvents();
  auto* field = find<QLineEdit>("palette-variant-rename");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(notice(), strings.text("palette.variantFirstSwitch"));
  field->setText("night");
  // Enter stores the name and then opens the shift popover for the variant just made, which is why
  // a popover is expected below without a call that opens one.
  QTest::keyClick(field, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(c->variants().size(), 1u);
  EXPECT_EQ(c->variants()[0].name, "night");
  QWidget* shift = panel->openPopover();
  ASSERT_NE(shift, nullptr);
  EXPECT_EQ(shift->objectName(), "palette-shift");
  EXPECT_EQ(find<QWidget>("palette-shift-selection"), nullptr);  // nothing selected: only "all"
  auto* light = shift->findChild<Slider*>("palette.shiftLightAria");
  ASSERT_NE(light, nullptr);
  // Adding the variant may already have left something to undo, so the cancelled shift is checked
  // against this value and not against false.
  const bool couldUndo = c->canUndo();
  // Calls the slider's handler directly, as a drag would; the colour is a preview until the
  // popover commits it, and settle() runs before the controller's palette is read.
  light->onValueChange(60);
  settle();
  EXPECT_NE((*c->palette())[1], "#100000");
  QTest::keyClick(&window, Qt::Key_Escape);
  settle();
  EXPECT_EQ((*c->palette())[1], "#100000");
  EXPECT_EQ(c->canUndo(), couldUndo);
  EXPECT_FALSE(panel->openPopover());

  // A press outside the popover commits the shift as one step.
  panel->openShiftPopover();
  panel->openPopover()->findChild<Slider*>("palette.shiftLightAria")->onValueChange(60);
  QTest::mousePress(panel->grid(), Qt::LeftButton, Qt::NoModifier, cellCentre({3, 3}));
  settle();
  EXPECT_FALSE(panel->openPopover());
  const std::string shifted = (*c->palette())[1];
  EXPECT_NE(shifted, "#100000");
  c->undo();
  settle();
  EXPECT_EQ((*c->palette())[1], "#100000");
}

TEST_F(PalettePanelTest, TheSlotEditorPreviewsAndCommitsOneStep) {
  QTest::mouseDClick(panel->grid(), Qt::LeftButton, Qt::NoModifier,
                     panel->grid()->swatchRect(2).center());
  QWidget* editor = panel->openPopover();
  ASSERT_NE(editor, nullptr);
  auto* alpha = editor->findChild<Slider*>("palette-slot-alpha");
  ASSERT_NE(alpha, nullptr);
  alpha->onValueChange(50);
  settle();
  // Alpha is a percentage turned into a byte: 50 gives 127, or 7f, and 1 is 2.55 of 255, which
  // becomes 03 below.
  EXPECT_EQ((*c->palette())[2], "#2000007f");
  EXPECT_FALSE(c->canUndo());
  QTest::keyClick(&window, Qt::Key_Escape);
  settle();
  EXPECT_EQ((*c->palette())[2], "#200000");
  EXPECT_FALSE(c->canUndo());

  panel->openSlotEditor(2);
  panel->openPopover()->findChild<Slider*>("palette-slot-alpha")->onValueChange(1);
  QTest::keyClick(panel->openPopover(), Qt::Key_Return);
  settle();
  EXPECT_FALSE(panel->openPopover());
  EXPECT_EQ((*c->palette())[2], "#20000003");
  c->undo();
  settle();
  EXPECT_EQ((*c->palette())[2], "#200000");
}

// A window that loses its focus or changes its size takes the popovers away; an edit previewed
// in the slot editor or the shift popover is kept as one step, as a press outside keeps it.
TEST_F(PalettePanelTest, PopoversCloseWhenTheWindowLosesFocusOrIsResized) {
  ASSERT_TRUE(c->paletteActions().addVariant());
  settle();
  struct Case {
    const char* what;
    std::function<void()> open;  // opens the popover and previews an edit (none for the picker)
    bool edits;
  };
  const Case cases[] = {
      {"slot editor",
       [&] {
         panel->openSlotEditor(2);
         panel->openPopover()->findChild<Slider*>("palette-slot-alpha")->onValueChange(50);
       },
       true},
      {"shift popover",
       [&] {
         panel->openShiftPopover();
         panel->openPopover()->findChild<Slider*>("palette.shiftLightAria")->onValueChange(60);
       },
       true},
      {"preset picker", [&] { find<QToolButton>("palette-preset-trigger")->click(); }, false},
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"focus lost",
       [&] {
         QEvent off(QEvent::WindowDeactivate);
         QApplication::sendEvent(&window, &off);
       }},
      {"resized", [&] { window.resize(window.width() + 10, window.height()); }},
  };
  // Each change meets each popover, six runs in one fixture. The undo at the end restores the
  // colour and the history, so the next run starts from the same state.
  for (const auto& [change, run] : changes)
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.what) + ", " + change);
      const std::string before = (*c->palette())[2];
      const bool couldUndo = c->canUndo();
      k.open();
      settle();
      ASSERT_NE(panel->openPopover(), nullptr);
      run();
      settle();
      EXPECT_EQ(panel->openPopover(), nullptr);
      // The preset picker previews nothing, so closing it leaves no step and the undo below would
      // take back something else.
      if (!k.edits) continue;
      EXPECT_TRUE(c->canUndo());
      c->undo();
      settle();
      EXPECT_EQ((*c->palette())[2], before);
      EXPECT_EQ(c->canUndo(), couldUndo);
    }
}

TEST_F(PalettePanelTest, RampsComeFromTheSelectionAndAreRenamedInPlace) {
  click(panel->grid(), 1);
  click(panel->grid(), 3, Qt::ControlModifier);
  // The new ramp takes the selected indices, clears the selection and puts its name straight into
  // an edit field, whose text is trimmed on Enter: "  skin " is stored as "skin".
  find<QToolButton>("palette-add-ramp")->click();
  QApplication::processEvents();
  ASSERT_EQ(c->ramps().size(), 1u);
  EXPECT_EQ(c->ramps()[0].indices, (std::vector<int>{1, 3}));
  EXPECT_TRUE(panel->selection().indices.empty());
  auto* field = find<QLineEdit>("palette-ramp-rename");
  ASSERT_NE(field, nullptr);
  field->setText("  skin ");
  QTest::keyClick(field, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(c->ramps()[0].name, "skin");
}

// Every widget of the panel, each by a pointer that goes null with it.
std::vector<QPointer<QWidget>> widgetsOf(QWidget& root) {
  std::vector<QPointer<QWidget>> all;
  for (QWidget* w : root.findChildren<QWidget*>()) all.emplace_back(w);
  return all;
}

// Runs the removals the panel left for later, so a part built again shows as widgets gone.
void settleRemovals() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PalettePanelTest, AViewThatChangesOnlyPixelsLeavesEveryPartAsItIs) {
  // Every part has something to show: a variant, a ramp, a selection, a named colour.
  const auto variant = c->paletteActions().addVariant();
  ASSERT_TRUE(variant);
  ASSERT_TRUE(c->paletteActions().addRamp({1, 2}));
  ASSERT_FALSE(c->paletteActions().setPaletteColorName(1, "ember"));
  click(panel->grid(), 1);
  click(panel->grid(), 3, Qt::ControlModifier);
  settleRemovals();
  const auto before = widgetsOf(*panel);
  Cel* cel = getCel(c->editor().doc(), c->activeLayerId(), c->activeFrameId());
  ASSERT_TRUE(cel && cel->pixels);
  // Each value differs from the one before, so each pass is a real pixel change; writing the
  // buffer directly bypasses the editing commands, and afterChange() makes the controller take
  // note of it.
  for (std::uint8_t index : {2, 3, 1}) {
    (*cel->pixels)[5] = index;
    c->afterChange();
    settleRemovals();
  }
  ASSERT_NE(c->view(), nullptr);
  // A part that was built again would have deleted its widgets and left null pointers; the count
  // then catches widgets that were added beside the old ones.
  for (const auto& w : before) EXPECT_TRUE(w) << "a widget of the panel was built again";
  EXPECT_EQ(widgetsOf(*panel).size(), before.size());
}

TEST_F(PalettePanelTest, EachPartShowsAChangeOfWhatItShows) {
  // Looked up afresh on each call, because a change can rebuild the label and leave an earlier
  // pointer dangling.
  const auto colorText = [&] { return live<QLabel>("palette-color-text")->text().toStdString(); };
  const auto hasLabel = [&](const char* text) {
    settleRemovals();
    for (QLabel* l : panel->findChildren<QLabel*>())
      if (l->text() == text) return true;
    return false;
  };
  const auto swatchAt = [&](PaletteBoard* board, int index) {
    return board->grab()
        .toImage()
        .pixelColor(board->swatchRect(index).center())
        .name()
        .toStdString();
  };
  // Collects the swatches by type inside the row named after the ramp; a row that is not there
  // gives an empty list.
  const auto rampColors = [&](const std::string& id) {
    settleRemovals();
    std::vector<std::string> colors;
    if (auto* row = find<QWidget>(("palette-ramp-" + id).c_str()))
      for (QWidget* w : row->findChildren<QWidget*>())
        if (auto* s = dynamic_cast<SwatchButton*>(w)) colors.push_back(s->color().toStdString());
    return colors;
  };
  c->tools().setCurrentColor("#100000");
  // The tool colours are set on the controller directly, so the panel is told to refresh; the
  // naming and recolouring actions further down show up without such a call.
  panel->refresh();
  ASSERT_EQ(colorText(), "#100000");

  c->tools().setCurrentColor("#300000");
  panel->refresh();
  EXPECT_EQ(colorText(), "#300000") << "the current colour";
  // A click on a slot chooses which colour the text row shows, so the background's text appears,
  // and the click on the foreground slot brings #300000 back before slot 3 is named.
  live<SwatchButton>("palette-bg-slot")->click();
  EXPECT_NE(colorText(), "#300000") << "the background slot";
  live<SwatchButton>("palette-fg-slot")->click();
  ASSERT_FALSE(c->paletteActions().setPaletteColorName(3, "ember"));
  EXPECT_TRUE(hasLabel("ember")) << "the current colour's name";

  const auto variant = c->paletteActions().addVariant();
  ASSERT_TRUE(variant);
  ASSERT_NE(live<QToolButton>("palette-variant-" + *variant), nullptr) << "a new variant";
  ASSERT_FALSE(c->paletteActions().renameVariant(*variant, "Night"));
  EXPECT_EQ(live<QToolButton>("palette-variant-" + *variant)->text(), "Night") << "its new name";
  c->paletteActions().setActiveVariant(*variant);
  EXPECT_TRUE(live<QToolButton>("palette-variant-" + *variant)->isChecked())
      << "the active variant";
  c->paletteActions().setActiveVariant(std::nullopt);

  ASSERT_FALSE(c->paletteActions().setPaletteGridCols(6));
  EXPECT_EQ(live<Stepper>("palette-grid-cols")->value(), 6) << "the grid's columns";
  EXPECT_EQ(swatchAt(panel->tray(), 4), "#400000");
  ASSERT_FALSE(c->paletteActions().setPaletteColor(4, "#abcdef"));
  EXPECT_EQ(swatchAt(panel->tray(), 4), "#abcdef") << "a colour of the tray";
  const int inTray = panel->tray()->swatchCount();
  // Column 5 exists because the grid was widened to 6 above; columns run from 0 to 5.
  ASSERT_FALSE(c->paletteActions().placePaletteColor(4, Json{{"x", 5}, {"y", 0}}));
  EXPECT_EQ(panel->tray()->swatchCount(), inTray - 1) << "a colour placed on the grid";
  EXPECT_EQ(swatchAt(panel->grid(), 4), "#abcdef");

  const auto ramp = c->paletteActions().addRamp({1, 2});
  ASSERT_TRUE(ramp);
  panel->refresh();
  EXPECT_EQ(rampColors(*ramp), (std::vector<std::string>{"#100000", "#200000"})) << "a new ramp";
  ASSERT_FALSE(c->paletteActions().setPaletteColor(2, "#00ff00"));
  EXPECT_EQ(rampColors(*ramp), (std::vector<std::string>{"#100000", "#00ff00"}))
      << "a ramp's colour";
  // The selection is empty at this point, so the button is absent; two selected colours make it
  // appear.
  EXPECT_EQ(live<QToolButton>("palette-add-ramp"), nullptr);
  click(panel->grid(), 1);
  click(panel->grid(), 3, Qt::ControlModifier);
  EXPECT_NE(live<QToolButton>("palette-add-ramp"), nullptr) << "a selection of two colours";
}

TEST_F(PalettePanelTest, TheCurrentColoursIndexReadsInThePanelsLanguage) {
  c->tools().setCurrentColor("#100000");
  const struct {
    strings::Language language;
    const char* shown;
  } cases[] = {{strings::Language::En, "idx 1"}, {strings::Language::Ja, "番号 1"}};
  for (const auto& k : cases) {
    PalettePanelServices s = services();
    // A panel takes its string table through its services, so each language gets a panel of its
    // own, deleted before the next is made.
    auto* other = new PalettePanel({.document = s.document,
                                    .shell = s.shell,
                                    .settings = s.settings,
                                    .strings = strings::StringTable::forLanguage(k.language)},
                                   &window);
    other->refresh();
    QApplication::processEvents();
    auto* idx = other->findChild<QLabel*>("palette-idx");
    ASSERT_NE(idx, nullptr);
    EXPECT_EQ(idx->text().toStdString(), k.shown);
    delete other;
  }
}

TEST_F(PalettePanelTest, TheLospecDialogRunsOneImportAtATime) {
  panel->openLospecDialog();
  auto* dialog = dynamic_cast<ConfirmDialog*>(panel->openDialog());
  ASSERT_NE(dialog, nullptr);
  auto* field = dialog->findChild<QLineEdit*>("palette-lospec-input");
  // A blank text starts nothing, by the button or by Enter, and shows no error; white space
  // includes U+FEFF, which Qt does not count as space.
  for (const char* blank : {"", "   ", "\t\n ", "\u00a0", "\ufeff", "\u3000 "}) {
    SCOPED_TRACE(blank);
    field->setText(QString::fromUtf8(blank));
    dialog->buttons().front()->click();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(lospecCalls.empty());
    EXPECT_FALSE(dialog->findChild<QLabel*>("palette-lospec-error")->isVisibleTo(dialog));
    EXPECT_EQ(dialog->buttons().front()->text().toStdString(), "Import");
    EXPECT_EQ(panel->openDialog(), dialog);
  }
  field->setText("pico-8");
  dialog->buttons().front()->click();
  // The second press falls while the first request is still unanswered and must not start another.
  dialog->buttons().front()->click();
  ASSERT_EQ(lospecCalls.size(), 1u);
  EXPECT_EQ(dialog->buttons().front()->text().toStdString(), "Downloading…");
  // A failure carries no name and an error text; the dialog stays open and its button works again,
  // so the import can be retried.
  lospecDone({std::nullopt, "Palette not found: pico-8"});
  EXPECT_EQ(dialog->findChild<QLabel*>("palette-lospec-error")->text().toStdString(),
            "Palette not found: pico-8");
  EXPECT_EQ(panel->openDialog(), dialog);
  dialog->buttons().front()->click();
  ASSERT_EQ(lospecCalls.size(), 2u);
  lospecDone({"PICO-8", std::nullopt});
  EXPECT_FALSE(panel->openDialog());
  EXPECT_EQ(notice(), "Imported PICO-8 into the palette");
  panel->setNoticeInterval(1);
  panel->showNotice("again", false);
  // The interval is tiny and the wait long: qWaitFor returns as soon as the notice goes, so the
  // limit matters just on a very slow machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->notice(); }, 60000));
  // Without an interval a notice stays; given one again, the notice shown goes after it.
  panel->setNoticeInterval(std::nullopt);
  panel->showNotice("stays", false);
  QTest::qWait(30);
  EXPECT_TRUE(panel->notice());
  panel->setNoticeInterval(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->notice(); }, 60000));
}

}  // namespace
}  // namespace zek
