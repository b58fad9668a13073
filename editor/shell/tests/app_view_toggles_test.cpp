// The view toggles whose state the window shows in more than one place: each control that
// shows one follows it whichever control changed it — on in one place and off in another, as a
// user does — with no refresh of its own in between.
#include <QContextMenuEvent>
#include <functional>

#include "app_fixture.hpp"
#include "canvas/view/canvas_view.hpp"
#include "controller/actions/palette_actions.hpp"
#include "panels/common/segmented.hpp"
#include "panels/common/tool_button.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "panels/rail/tool_rail.hpp"
#include "panels/timeline/timeline_panel.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/context_menu.hpp"

namespace zek::testing {
namespace {

struct ViewTogglesTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 8, "doc.newHeight": 8})");
    window.resize(1366, 768);
    window.show();
  }
  std::string en(const char* key) { return app->strings().text(key); }

  ToolRail& rail() { return *widgetOfType<ToolRail>(window); }
  Timeline& timeline() { return *widgetOfType<Timeline>(window); }
  // A toggle of the options bar by its accessible name.
  QPushButton* barToggle(const char* key) {
    auto* bar = widgetOfType<ToolOptionsBar>(window);
    for (auto* button : bar->findChildren<QPushButton*>())
      if (button->accessibleName().toStdString() == en(key)) return button;
    return nullptr;
  }
  SegmentedOption* barOption(const char* key) {
    auto* bar = widgetOfType<ToolOptionsBar>(window);
    for (auto* option : bar->findChildren<SegmentedOption*>())
      if (option->text().toStdString() == en(key)) return option;
    return nullptr;
  }
  // The View menu's entry as it shows once the menu opens.
  QAction* viewEntry(const char* id) {
    if (auto* menu = window.findChild<QMenu*>("menu.view")) emit menu->aboutToShow();
    return window.findChild<QAction*>(id);
  }
  // The canvas menu's row of that label, opened on the canvas's centre.
  MenuListItem* canvasRow(const char* key) {
    CanvasView& canvas = app->canvasView();
    const QPoint at = canvas.artboard().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas.mapToGlobal(at));
    QApplication::sendEvent(&canvas, &event);
    auto provider = ContextMenuProvider::of(&canvas);
    if (!provider.ok() || !(*provider)->popup()) return nullptr;
    for (MenuListItem* item : (*provider)->popup()->findChildren<MenuListItem*>("menuItem"))
      if (item->text().toStdString() == en(key)) return item;
    return nullptr;
  }
  void closeCanvasMenu() {
    if (auto provider = ContextMenuProvider::of(&app->canvasView()); provider.ok())
      (*provider)->close();
  }
};

using Act = std::function<void(ViewTogglesTest&)>;
using Read = std::function<std::optional<bool>(ViewTogglesTest&)>;  // none: the control is missing

struct Changer {
  std::string name;
  Act flip;
};
struct Shower {
  std::string name;
  Read shows;
};
struct ToggleRow {
  const char* state;
  Act setUp;
  std::function<bool(ViewTogglesTest&)> on;  // the state itself, where it is kept
  std::vector<Changer> changers;
  std::vector<Shower> showers;
};

// The controls, as a user reaches them.
Changer railButton(const char* name, ToolButton* (ToolRail::*button)() const) {
  return {name, [button](ViewTogglesTest& t) { (t.rail().*button)()->click(); }};
}
Shower railShows(const char* name, ToolButton* (ToolRail::*button)() const) {
  return {name, [button](ViewTogglesTest& t) -> std::optional<bool> {
            return (t.rail().*button)()->active();
          }};
}
Changer menuEntry(const char* id) {
  return {std::string("View menu ") + id, [id](ViewTogglesTest& t) {
            QAction* entry = t.viewEntry(id);
            ASSERT_TRUE(entry) << id;
            entry->trigger();
          }};
}
Shower menuCheck(const char* id) {
  return {std::string("View menu ") + id, [id](ViewTogglesTest& t) -> std::optional<bool> {
            QAction* entry = t.viewEntry(id);
            if (!entry || !entry->isCheckable()) return std::nullopt;
            return entry->isChecked();
          }};
}
Changer canvasChoice(const char* key) {
  return {std::string("canvas menu ") + key, [key](ViewTogglesTest& t) {
            MenuListItem* row = t.canvasRow(key);
            ASSERT_TRUE(row) << key;
            row->click();
            t.closeCanvasMenu();
          }};
}
Shower canvasCheck(const char* key) {
  return {std::string("canvas menu ") + key, [key](ViewTogglesTest& t) -> std::optional<bool> {
            MenuListItem* row = t.canvasRow(key);
            const std::optional<bool> checked =
                row ? std::optional(row->options().checked) : std::nullopt;
            t.closeCanvasMenu();
            return checked;
          }};
}
Changer timelineButton(const char* key) {
  return {std::string("timeline ") + key,
          [key](ViewTogglesTest& t) { t.timeline().button(key)->click(); }};
}
Shower timelinePressed(const char* key) {
  return {std::string("timeline ") + key, [key](ViewTogglesTest& t) -> std::optional<bool> {
            QPushButton* b = t.timeline().button(key);
            if (!b || !b->isCheckable()) return std::nullopt;
            return b->isChecked();
          }};
}
Changer barToggle(const char* key) {
  return {std::string("options bar ") + key, [key](ViewTogglesTest& t) {
            QPushButton* toggle = t.barToggle(key);
            ASSERT_TRUE(toggle) << key;
            toggle->click();
          }};
}
Shower barPressed(const char* key) {
  return {std::string("options bar ") + key, [key](ViewTogglesTest& t) -> std::optional<bool> {
            QPushButton* toggle = t.barToggle(key);
            if (!toggle) return std::nullopt;
            return toggle->property("active").toBool();
          }};
}
Shower barOptionActive(const char* key) {
  return {std::string("options bar ") + key, [key](ViewTogglesTest& t) -> std::optional<bool> {
            SegmentedOption* option = t.barOption(key);
            if (!option) return std::nullopt;
            return option->active();
          }};
}

void noSetUp(ViewTogglesTest&) {}

// The tool whose options bar shows the toggle, chosen on the rail.
void chooseTool(ViewTogglesTest& t, const char* tool) {
  emit t.rail().toolChosen(tool);
}

// A palette ramp with its colour cycle on, for the timeline's cycle toggle to show.
void cyclingRamp(ViewTogglesTest& t) {
  PaletteActions& palette = t.app->controller().paletteActions();
  ASSERT_FALSE(palette.addPaletteColor("#ff0000"));
  ASSERT_FALSE(palette.addPaletteColor("#00ff00"));
  const auto ramp = palette.addRamp({1, 2});
  ASSERT_TRUE(ramp);
  ASSERT_FALSE(palette.setRampCycle(*ramp, {{"stepMs", 100}, {"enabled", true}}));
}

std::vector<ToggleRow> toggleRows() {
  return {
      {"onion skin",
       noSetUp,
       [](ViewTogglesTest& t) { return t.app->menuState().showOnion; },
       {railButton("rail onion", &ToolRail::onionButton), menuEntry("view.onionSkin"),
        timelineButton("menu.view.onionSkin"), canvasChoice("menu.view.onionSkin")},
       {railShows("rail onion", &ToolRail::onionButton), menuCheck("view.onionSkin"),
        timelinePressed("menu.view.onionSkin"), canvasCheck("menu.view.onionSkin")}},
      {"pixel grid",
       noSetUp,
       [](ViewTogglesTest& t) { return t.app->menuState().showGrid; },
       {railButton("rail grid", &ToolRail::gridButton), menuEntry("view.pixelGrid"),
        canvasChoice("menu.view.pixelGrid")},
       {railShows("rail grid", &ToolRail::gridButton), menuCheck("view.pixelGrid"),
        canvasCheck("menu.view.pixelGrid")}},
      {"symmetry",
       [](ViewTogglesTest& t) { chooseTool(t, "pen"); },
       [](ViewTogglesTest& t) { return t.app->menuState().symmetryOn; },
       {menuEntry("view.symmetry"), barToggle("symmetry.mirror.x")},
       {menuCheck("view.symmetry"), barPressed("symmetry.mirror.x")}},
      {"tile mode",
       [](ViewTogglesTest& t) {
         chooseTool(t, "pen");
         // On along x alone and off again, so that the menu's toggle turns on that mode and
         // the bar's x toggle turns it off.
         t.barToggle("tile.axis.x")->click();
         t.viewEntry("view.tileMode")->trigger();
       },
       [](ViewTogglesTest& t) { return t.app->menuState().tileOn; },
       {menuEntry("view.tileMode"), barToggle("tile.axis.x")},
       {menuCheck("view.tileMode"), barPressed("tile.axis.x")}},
      {"iso snap",
       [](ViewTogglesTest& t) { chooseTool(t, "line"); },
       [](ViewTogglesTest& t) { return t.app->menuState().isoSnap; },
       {menuEntry("view.isoSnap")},
       {menuCheck("view.isoSnap"), barOptionActive("tool.iso.auto")}},
      {"colour cycling",
       cyclingRamp,
       [](ViewTogglesTest& t) { return t.app->controller().cyclePreview(); },
       {timelineButton("timeline.cyclePreview")},
       {timelinePressed("timeline.cyclePreview")}},
  };
}

// Every state × every control that changes it, then every other (on by one, off by the next)
// × every control that shows it.
TEST_F(ViewTogglesTest, EveryControlShowsTheStateWhicheverControlChangedIt) {
  for (const ToggleRow& row : toggleRows()) {
    SCOPED_TRACE(row.state);
    row.setUp(*this);
    const auto check = [&](const std::string& how) {
      const bool on = row.on(*this);
      for (const Shower& shower : row.showers) {
        const std::optional<bool> shown = shower.shows(*this);
        ASSERT_TRUE(shown.has_value()) << shower.name << " is missing";
        EXPECT_EQ(*shown, on) << shower.name << " after " << how;
      }
    };
    for (const Changer& first : row.changers) {
      for (const Changer& second : row.changers) {
        const bool before = row.on(*this);
        first.flip(*this);
        ASSERT_NE(row.on(*this), before) << first.name << " did not change it";
        check(first.name + (before ? " off" : " on"));
        second.flip(*this);
        ASSERT_EQ(row.on(*this), before) << second.name << " did not change it";
        check(first.name + " then " + second.name);
      }
    }
  }
}

}  // namespace
}  // namespace zek::testing
