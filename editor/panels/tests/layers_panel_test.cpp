#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define ZEK_LEAK_CHECKS 1
#endif
#endif
#ifndef ZEK_LEAK_CHECKS
#define ZEK_LEAK_CHECKS 0
#endif

#include "core/clipboard/cel_clipboard.hpp"
#include "core/model/labels.hpp"
#include "panels/common/rename_field.hpp"
#include "panels/layers/layer_properties.hpp"
#include "panels/layers/layers_panel.hpp"
#include "panels/palette/palette_popover.hpp"
#include "panels/tests/layer_commands_fixture.hpp"
#include "ui/widgets/menu_rows.hpp"
#include "ui/widgets/slider.hpp"

namespace zek {
namespace {

using Ids = std::vector<EntityId>;

Layer group(std::string id) {
  Layer l = imageLayer(std::move(id));
  l.kind = LayerKind::Group;
  return l;
}
Layer child(std::string id, std::string parent) {
  Layer l = imageLayer(std::move(id));
  l.parentId = std::move(parent);
  return l;
}

// Rows, top first: d, g, c, b, a (g holds b and c).
class LayersPanelTest : public LayerCommandsTest {
 protected:
  void SetUp() override {
    attach(makeDocument(
        4, 4, {imageLayer("a"), group("g"), child("b", "g"), child("c", "g"), imageLayer("d")}));
  }

  void attach(Document d) {
    window.reset();
    attachDocument(std::move(d));
    panel = new LayersPanel(commands);
    panel->setMinimumHeight(500);
    window = std::make_unique<testing::PanelWindow>(panel, QSize(320, 600));
    rows = panel->rows();
  }

  int rowOf(const EntityId& id) const {
    for (int i = 0; i < rows->rowCount(); ++i)
      if (rows->row(i).layer.id == id) return i;
    return -1;
  }
  QPoint nameAt(const EntityId& id) const {
    return rows->partRect(rowOf(id), RowPart::Name).center();
  }
  Ids shown() const {
    Ids out;
    for (int i = 0; i < rows->rowCount(); ++i) out.push_back(rows->row(i).layer.id);
    return out;
  }
  std::optional<EntityId> parentOf(const EntityId& id) const {
    return findLayer(tab->doc(), id)->parentId;
  }
  // Press on one row, move over others, release on the last one.
  void drag(const std::vector<EntityId>& path, Qt::KeyboardModifiers atRelease = Qt::NoModifier) {
    QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, nameAt(path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) testing::move(rows, nameAt(path[i]));
    QTest::mouseRelease(rows, Qt::LeftButton, atRelease, nameAt(path.back()));
  }
  // The properties popover of a layer, opened by a double-click on its thumbnail.
  PalettePopover* openProperties(const EntityId& id) {
    QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier,
                       rows->partRect(rowOf(id), RowPart::Picture).center());
    QApplication::processEvents();
    return openLayerPropertiesPopover();
  }
  static void expectWholeCaptions(const PalettePopover& popover) {
    for (const QLabel* caption : popover.findChildren<QLabel*>()) {
      if (caption->isVisible()) {
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
      }
    }
  }
  // The widgets a rebuild replaced go at once.
  static void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QList<MenuListItem*> openMenu(const EntityId& id) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, nameAt(id), rows->mapToGlobal(nameAt(id)));
    QApplication::sendEvent(rows, &e);
    auto* popup = window->menus.popup();
    return popup ? popup->findChildren<MenuListItem*>() : QList<MenuListItem*>{};
  }
  MenuListItem* menuItem(const EntityId& id, const QString& label) {
    for (auto* item : openMenu(id))
      if (item->text() == label) return item;
    return nullptr;
  }

  std::unique_ptr<testing::PanelWindow> window;
  LayersPanel* panel = nullptr;
  LayerRowsView* rows = nullptr;
};

TEST_F(LayersPanelTest, DragsLayersIntoAndOutOfGroups) {
  EXPECT_EQ(shown(), (Ids{"d", "g", "c", "b", "a"}));
  drag({"d", "g", "c", "b"});  // onto b inside the group: it takes b's place
  EXPECT_EQ(parentOf("d"), "g");
  EXPECT_EQ(shown(), (Ids{"g", "c", "b", "d", "a"}));
  drag({"c", "b", "d", "a"});  // out of the group onto a: it lands just below a
  EXPECT_EQ(parentOf("c"), std::nullopt);
  EXPECT_EQ(shown(), (Ids{"g", "b", "d", "a", "c"}));
  drag({"a", "g"});  // onto the group: its top-most child
  EXPECT_EQ(parentOf("a"), "g");
  EXPECT_EQ(shown().at(1), "a");
  EXPECT_FALSE(rows->drag());
}

TEST_F(LayersPanelTest, DropOnACollapsedGroupHidesTheRow) {
  c->layerActions().toggleLayerCollapsed("g");
  EXPECT_EQ(shown(), (Ids{"d", "g", "a"}));
  drag({"a", "g"});
  EXPECT_EQ(parentOf("a"), "g");
  EXPECT_TRUE(findLayer(tab->doc(), "g")->collapsed);
  EXPECT_EQ(shown(), (Ids{"d", "g"}));
}

TEST_F(LayersPanelTest, AltAtReleaseCopiesAndOnlyThen) {
  const std::size_t before = tab->doc().layers.size();
  drag({"a", "d"}, Qt::AltModifier);
  EXPECT_EQ(tab->doc().layers.size(), before + 1);
  EXPECT_EQ(shown().back(), "a");  // the source stays where it was
  // Alt held while moving but let go before the release: a move.
  QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, nameAt("a"));
  testing::move(rows, nameAt("d"), Qt::AltModifier);
  QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, nameAt("d"));
  EXPECT_EQ(tab->doc().layers.size(), before + 1);
  EXPECT_NE(shown().back(), "a");
}

TEST_F(LayersPanelTest, ReleasingOnTheStartingRowMovesNothingAndSelects) {
  const auto order = tab->doc().layers;
  drag({"b", "a", "d", "b"});  // away and back again
  EXPECT_EQ(tab->doc().layers.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(tab->doc().layers[i].id, order[i].id);
  EXPECT_EQ(c->activeLayerId(), "b");
  // Shift within one parent: the range, the active layer stays.
  QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, nameAt("c"));
  EXPECT_EQ(c->layerActions().selectedLayerIds(), (Ids{"c", "b"}));
  EXPECT_EQ(c->activeLayerId(), "b");
  EXPECT_TRUE(rows->row(rowOf("c")).selected);
  // Shift across parents: that layer alone, made active.
  QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, nameAt("d"));
  EXPECT_EQ(c->layerActions().selectedLayerIds(), (Ids{"d"}));
  EXPECT_EQ(c->activeLayerId(), "d");
  EXPECT_FALSE(rows->row(rowOf("d")).selected);  // one id: no row shows as selected
  // Command on the only selected layer empties the selection and keeps it active.
  QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, nameAt("d"));
  EXPECT_TRUE(c->layerActions().selectedLayerIds().empty());
  EXPECT_EQ(c->activeLayerId(), "d");
}

TEST_F(LayersPanelTest, RowButtonsKeepTheirClicks) {
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, nameAt("a"));
  const Ids selection = c->layerActions().selectedLayerIds();
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier,
                    rows->partRect(rowOf("d"), RowPart::Visibility).center());
  EXPECT_FALSE(findLayer(tab->doc(), "d")->visible);
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier,
                    rows->partRect(rowOf("g"), RowPart::Lock).center());
  EXPECT_TRUE(findLayer(tab->doc(), "g")->locked);
  EXPECT_EQ(c->activeLayerId(), "a");
  EXPECT_EQ(c->layerActions().selectedLayerIds(), selection);
  // A lock that comes from the group cannot be toggled on the child.
  const QPoint childLock = rows->partRect(rowOf("b"), RowPart::Lock).center();
  EXPECT_EQ(rows->titleAt(childLock), "Locked by its group");
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, childLock);
  EXPECT_FALSE(findLayer(tab->doc(), "b")->locked);
  EXPECT_TRUE(rows->row(rowOf("b")).locked);
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier,
                    rows->partRect(rowOf("g"), RowPart::Disclosure).center());
  EXPECT_EQ(shown(), (Ids{"d", "g", "a"}));
}

TEST_F(LayersPanelTest, RenameCommitsTrimmedChangesOnly) {
  QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, nameAt("a"));
  QApplication::processEvents();
  RenameField* field = rows->renameField();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->selectedText(), "a");
  field->setText("  sky ");
  QTest::keyClick(field, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(findLayer(tab->doc(), "a")->name, "sky");
  rows->startRename("d");
  rows->renameField()->setText("other");
  QTest::keyClick(rows->renameField(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(findLayer(tab->doc(), "d")->name, "d");
  EXPECT_FALSE(rows->renameField());
}

TEST_F(LayersPanelTest, MenuTargetsAndStates) {
  // Bottom of its parent: nothing to merge down.
  MenuListItem* merge = menuItem("b", "Merge Down");
  ASSERT_TRUE(merge);
  EXPECT_FALSE(merge->isEnabled());
  ASSERT_TRUE(menuItem("g", "Flatten Group"));
  ASSERT_TRUE(menuItem("c", "Merge Down")->isEnabled());
  // With one layer selected, a right-click on another acts on it alone.
  c->layerActions().setSelectedLayerIds({"a", "d"});
  ASSERT_TRUE(menuItem("d", "Copy 2 Layers"));
  ASSERT_TRUE(menuItem("c", "Copy Layer"));
  EXPECT_EQ(c->layerActions().selectedLayerIds(), (Ids{"c"}));
  EXPECT_EQ(c->activeLayerId(), "c");
  menuItem("c", "Copy Layer")->click();
  EXPECT_EQ(notices.back(), "Copied 1 layers");
  ASSERT_TRUE(menuItem("a", "Paste Layers (1)"));
  EXPECT_TRUE(menuItem("a", "Delete Layer")->isEnabled());
  clearCelClipboard();
}

// The header's add button and the menu's New Layer show a refusal of the pixel budget and
// change nothing.
TEST_F(LayersPanelTest, ARefusedNewLayerShowsTheRefusal) {
  attach(documentAtPixelBudget());
  const auto clickMenu = [this] {
    MenuListItem* item = menuItem("a", "New Layer");
    ASSERT_TRUE(item);
    item->click();
  };
  const std::pair<const char*, std::function<void()>> gestures[] = {
      {"header button", [this] { panel->headerButton("timeline.addLayer")->click(); }},
      {"layer menu", clickMenu},
  };
  for (const auto& [what, press] : gestures) {
    SCOPED_TRACE(what);
    notices.clear();
    press();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], kAddLayerRefusal);
    EXPECT_EQ(tab->doc().layers.size(), 1u);
    EXPECT_FALSE(tab->canUndo());
  }
}

// The label swatches of the layer menu and of the properties popover are named by their
// colour's text, in red, orange, yellow, green, blue, violet, gray order.
TEST_F(LayersPanelTest, LabelSwatchesAreNamedByTheirColour) {
  const QStringList names{"Red", "Orange", "Yellow", "Green", "Blue", "Violet", "Gray"};
  const auto swatchNames = [](QWidget* in) {
    QStringList out;
    for (const LayerLabelEntry& entry : layerLabels) {
      auto* swatch =
          in->findChild<QAbstractButton*>("label-" + QString::fromUtf8(entry.color.data(), 7));
      out << (swatch ? swatch->toolTip() : QString("(none)"));
    }
    return out;
  };
  openMenu("a");
  ASSERT_TRUE(window->menus.popup());
  EXPECT_EQ(swatchNames(window->menus.popup()), names);
  window->menus.close();
  QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier,
                     rows->partRect(rowOf("a"), RowPart::Picture).center());
  PalettePopover* popover = openLayerPropertiesPopover();
  ASSERT_TRUE(popover);
  EXPECT_EQ(swatchNames(popover), names);
  for (const LayerLabelEntry& entry : layerLabels) {
    EXPECT_TRUE(testing::en().has(layer_rules::labelNameKey(entry.key))) << entry.key;
    EXPECT_TRUE(strings::StringTable::forLanguage(strings::Language::Ja)
                    .has(layer_rules::labelNameKey(entry.key)));
  }
}

TEST_F(LayersPanelTest, DeleteIsDisabledForTheOnlyLayerAndThumbnailsFillTheBox) {
  Document d = makeDocument(1, 1, {imageLayer("only")});
  d.palette.colors = {0, 0xff0000ff};
  d.cels.set(celKey("only", "f1"), makeCel("only", "f1", std::make_shared<Bytes>(Bytes{1})));
  attach(std::move(d));
  EXPECT_FALSE(menuItem("only", "Delete Layer")->isEnabled());
  window->menus.close();
  const auto& row = rows->row(0);
  ASSERT_TRUE(row.picture);
  const QImage surface = thumbnailImage(*row.picture, thumbnailColors(*row.picture->palette),
                                        {1, 1}, row.crop.get(), 30);
  EXPECT_EQ(surface.size(), QSize(30, 30));
  EXPECT_EQ(surface.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(surface.pixelColor(29, 29), QColor(255, 0, 0));
}

TEST_F(LayersPanelTest, PropertiesPopoverEditsTheLayer) {
  Document d = makeDocument(2, 2, {imageLayer("a"), imageLayer("b")});
  d.palette.colors = {0, 0xff0000ff, 0x00ff00ff};
  attach(std::move(d));
  // A double-click beside the name (on the thumbnail) opens the popover for that layer.
  PalettePopover* popover = openProperties("a");
  ASSERT_TRUE(popover);
  // Every caption keeps its whole text in the popover's width (the label colours' row is full).
  expectWholeCaptions(*popover);
  // A colour picked while the layer has no outline turns it on with the default shape.
  auto* green = popover->findChild<QAbstractButton*>("outlineColor-2");
  ASSERT_TRUE(green);
  green->click();
  EXPECT_EQ(findLayer(tab->doc(), "a")->outline, (LayerOutline{2, 1, "square", "outside"}));
  flushDeletes();
  popover->findChild<QAbstractButton*>("label-" + QString::fromUtf8(layerLabels[3].color.data(), 7))
      ->click();
  EXPECT_EQ(findLayer(tab->doc(), "a")->label, std::string(layerLabels[3].color));
  flushDeletes();
  auto* name = popover->findChild<QLineEdit*>("layerName");
  name->setText("  ground ");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(findLayer(tab->doc(), "a")->name, "ground");
  flushDeletes();
  popover->findChild<QAbstractButton*>("outlineToggle")->click();
  EXPECT_FALSE(findLayer(tab->doc(), "a")->outline);
  flushDeletes();
  popover->findChild<QAbstractButton*>("layerPropsClose")->click();
  flushDeletes();
  EXPECT_FALSE(openLayerPropertiesPopover());
}

// The popover and everything it made go when it closes, after rebuilds too: the leak checker
// finds nothing left over.
TEST_F(LayersPanelTest, AClosedPropertiesPopoverLeavesNothingBehind) {
#if ZEK_LEAK_CHECKS
  for (int round = 0; round < 2; ++round) {
    PalettePopover* popover = openLayerProperties(&window->window, *commands, "a");
    ASSERT_TRUE(popover);
    popover->findChild<QAbstractButton*>("outlineToggle")->click();  // a rebuild
    flushDeletes();
    popover->findChild<QAbstractButton*>("layerPropsClose")->click();
    flushDeletes();
    EXPECT_FALSE(openLayerPropertiesPopover());
  }
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
  GTEST_SKIP() << "built without the leak checker";
#endif
}

// However long the palette, the popover keeps every caption whole (the outline colour's too)
// and every colour inside its width; its opacity follows the pointer across the track in one
// drag.
TEST_F(LayersPanelTest, PropertiesPopoverFitsAnyPaletteAndItsOpacityFollowsADrag) {
  for (int colours : {2, 24, 255}) {
    SCOPED_TRACE(colours);
    Document d = makeDocument(2, 2, {imageLayer("a")});
    d.palette.colors = {0};
    for (int i = 1; i <= colours; ++i)
      d.palette.colors.push_back(0xff000000u | static_cast<std::uint32_t>(i * 0x010203));
    attach(std::move(d));
    PalettePopover* popover = openProperties("a");
    ASSERT_TRUE(popover);
    expectWholeCaptions(*popover);
    for (int i = 1; i <= colours; ++i) {
      auto* swatch = popover->findChild<QAbstractButton*>(QString("outlineColor-%1").arg(i));
      ASSERT_TRUE(swatch) << i;
      const QRect at(swatch->mapTo(popover, QPoint()), swatch->size());
      EXPECT_TRUE(at.left() >= 0 && at.right() < popover->width())
          << "colour " << i << " at " << at.x();
    }
    auto* opacity = dynamic_cast<Slider*>(popover->findChild<QSlider*>("layerOpacity"));
    ASSERT_TRUE(opacity);
    const int y = opacity->height() / 2;
    testing::press(opacity, {opacity->width() / 5, y});
    testing::move(opacity, {opacity->width() / 3, y});
    testing::move(opacity, {opacity->width() * 3 / 5, y});
    testing::release(opacity, {opacity->width() * 3 / 5, y});
    EXPECT_NEAR(opacity->number(), 64, 6);
    EXPECT_NEAR(findLayer(tab->doc(), "a")->opacity, opacity->number() / 100, 1e-9);
    popover->findChild<QAbstractButton*>("layerPropsClose")->click();
    flushDeletes();
  }
}

// Without an outline the outline editor shows the default outline dimmed, its colours too, and
// only the colours answer; once the outline is on, it shows at full strength and every control
// answers.
TEST_F(LayersPanelTest, AnUnsetOutlineIsShownDimmedWithOnlyItsColoursToPress) {
  Document d = makeDocument(2, 2, {imageLayer("a")});
  d.palette.colors = {0, 0xff0000ff};
  attach(std::move(d));
  const auto swatchInk = [](PalettePopover* popover) {
    auto* swatch = popover->findChild<QWidget*>("outlineColor-1");
    EXPECT_TRUE(swatch);
    if (!swatch) return QColor();
    QApplication::processEvents();  // the editor a change rebuilt is laid out
    const QImage shown = popover->grab().toImage();
    return shown.pixelColor(swatch->mapTo(popover, swatch->rect().center()));
  };
  const char* controls[] = {"outlineWidth", "outlineShape-circle", "outlinePlace-inside"};
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "outline on" : "no outline");
    PalettePopover* popover = openProperties("a");
    ASSERT_TRUE(popover);
    if (on) {
      popover->findChild<QAbstractButton*>("outlineToggle")->click();
      flushDeletes();
      ASSERT_TRUE(findLayer(tab->doc(), "a")->outline);
    }
    // How far the swatch's red shows from itself, blended with what lies behind.
    const QColor ink = swatchInk(popover);
    const int faded = 255 - ink.red() + ink.green() + ink.blue();
    if (on)
      EXPECT_EQ(faded, 0) << ink.name().toStdString();
    else
      EXPECT_GT(faded, 100) << "the colour shows at full strength: " << ink.name().toStdString();
    EXPECT_TRUE(popover->findChild<QWidget*>("outlineColor-1")->isEnabled());
    for (const char* name : controls) {
      auto* control = popover->findChild<QWidget*>(name);
      ASSERT_TRUE(control) << name;
      EXPECT_EQ(control->isEnabled(), on) << name;
    }
    popover->findChild<QAbstractButton*>("layerPropsClose")->click();
    flushDeletes();
  }
}

TEST_F(LayersPanelTest, PaintsOnlyTheRowsInView) {
  std::vector<Layer> many;
  for (int i = 0; i < 300; ++i) many.push_back(imageLayer("l" + std::to_string(i)));
  attach(makeDocument(4, 4, std::move(many)));
  rows->repaint();
  EXPECT_EQ(rows->rowCount(), 300);
  EXPECT_LE(rows->paintedRows(),
            panel->scrollArea()->viewport()->height() / LayerRowsView::kRowHeight + 2);
  EXPECT_GT(rows->paintedRows(), 0);
}

// The rows show the layer rows of the view they were made from, never copies of them: a long
// list is held once, by the view.
TEST_F(LayersPanelTest, RowsShowTheViewsOwnLayerRows) {
  const auto expectRowsOf = [&](const DocumentViewPtr& view) {
    const LayerRow* first = view->layers.data();
    const LayerRow* end = first + view->layers.size();
    ASSERT_EQ(rows->rowCount(), static_cast<int>(view->layers.size()));
    for (int i = 0; i < rows->rowCount(); ++i) {
      const LayerRow* shown = &rows->row(i).layer;
      EXPECT_TRUE(shown >= first && shown < end) << rows->row(i).layer.id;
    }
  };
  expectRowsOf(c->view());
  const DocumentViewPtr before = c->view();
  c->layerActions().toggleLayerVisibility("a");
  ASSERT_NE(c->view(), before);
  expectRowsOf(c->view());
  EXPECT_FALSE(rows->row(rowOf("a")).layer.visible);
}

}  // namespace
}  // namespace zek
