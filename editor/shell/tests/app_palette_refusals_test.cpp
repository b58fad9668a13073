// Every palette action's refusal as the palette panel shows it in a Japanese window: the action
// answers the refusal with its message's name and values, and the panel words it in the
// user's language, never in the engine's English.
#include <algorithm>
#include <functional>

#include "app_fixture.hpp"
#include "controller/actions/palette_actions.hpp"
#include "panels/palette/palette_panel.hpp"

namespace zek::testing {
namespace {

using Refusing = std::function<std::optional<Failure>(PaletteActions&)>;

struct PaletteRefusal {
  const char* action;
  Refusing run;
};

const Json kNoPolicy = nullptr;

const PaletteRefusal kPaletteRefusals[] = {
    {"setPaletteColor", [](PaletteActions& a) { return a.setPaletteColor(99, "#123456"); }},
    {"addPaletteColor", [](PaletteActions& a) { return a.addPaletteColor("blue-ish"); }},
    {"removePaletteColor", [](PaletteActions& a) { return a.removePaletteColor(99, kNoPolicy); }},
    {"removePaletteColors",
     [](PaletteActions& a) {
       return a.removePaletteColors({1, 99}, kNoPolicy);
     }},
    {"movePaletteColor", [](PaletteActions& a) { return a.movePaletteColor(1, 99); }},
    {"importPalette", [](PaletteActions& a) { return a.importPalette({"#12"}); }},
    {"setPaletteColorName", [](PaletteActions& a) { return a.setPaletteColorName(99, "Sky"); }},
    {"sortPaletteColors",
     [](PaletteActions& a) {
       return a.sortPaletteColors({1, 99}, "hue");
     }},
    {"placePaletteColor",
     [](PaletteActions& a) {
       return a.placePaletteColor(1, Json{{"x", 99}, {"y", 0}});
     }},
    {"placePaletteColors",
     [](PaletteActions& a) {
       return a.placePaletteColors({{1, PaletteCell{99, 0}}});
     }},
    {"setPaletteGridCols", [](PaletteActions& a) { return a.setPaletteGridCols(0); }},
    {"setPaletteGridRows", [](PaletteActions& a) { return a.setPaletteGridRows(0); }},
    {"renameVariant", [](PaletteActions& a) { return a.renameVariant("variant-9", "Night"); }},
    {"deleteVariant", [](PaletteActions& a) { return a.deleteVariant("variant-9"); }},
    {"setVariantColor",
     [](PaletteActions& a) { return a.setVariantColor("variant-9", 1, "#123456"); }},
    {"setSlotColor", [](PaletteActions& a) { return a.setSlotColor(99, "#123456"); }},
    {"shiftVariantColors",
     [](PaletteActions& a) { return a.shiftVariantColors("variant-9", "all", 10, 0, 0); }},
    {"renameRamp", [](PaletteActions& a) { return a.renameRamp("ramp-9", "Fire"); }},
    {"setRampCycle",
     [](PaletteActions& a) {
       return a.setRampCycle("ramp-9", Json{{"enabled", true}});
     }},
    {"generatePaletteRamp",
     [](PaletteActions& a) {
       return a.generatePaletteRamp({"#12", "#34"}, true).error;
     }},
};

TEST_F(AppTest, EveryPaletteActionRefusesInTheUsersLanguage) {
  start(R"({"ui.language": "ja"})");
  PaletteActions& actions = app->controller().paletteActions();
  ASSERT_FALSE(actions.addPaletteColor("#102030"));
  auto* panel = widgetOfType<PalettePanel>(window);
  ASSERT_TRUE(panel);
  for (const PaletteRefusal& c : kPaletteRefusals) {
    SCOPED_TRACE(c.action);
    const std::optional<Failure> refusal = c.run(actions);
    ASSERT_TRUE(refusal) << "refused nothing";
    EXPECT_FALSE(refusal->id.empty()) << refusal->message << ": the message's name is lost";
    panel->showResult(refusal);
    ASSERT_TRUE(panel->notice());
    EXPECT_NE(panel->notice()->text, refusal->message) << "shown in English";
    const std::string& shown = panel->notice()->text;
    EXPECT_TRUE(
        std::any_of(shown.begin(), shown.end(), [](unsigned char ch) { return ch >= 0x80; }))
        << shown << ": no Japanese in it";
  }
}

}  // namespace
}  // namespace zek::testing
