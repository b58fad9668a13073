#include <gtest/gtest.h>

#include "controller/testing/fake_seams.hpp"
#include "core/util/json.hpp"
#include "shell/keyboard/spring_tools.hpp"
#include "ui/testing/key_press.hpp"

namespace zek {
namespace {

struct Springs {
  testing::FakeClock clock;
  std::string tool = "eraser";
  bool enabled = true;
  std::vector<std::string> log;  // "direct:pen", "switch:text", "tap:eraser"
  Keymap keymap{Json::object(), KeyPlatform::other};
  SpringTools springs{clock,
                      {[this] { return tool; }, [this] { return enabled; },
                       [this](const std::string& t) {
                         tool = t;
                         log.push_back("direct:" + t);
                       },
                       [this](const std::string& t) {
                         tool = t;
                         log.push_back("switch:" + t);
                       },
                       [this](const std::string& t) { log.push_back("tap:" + t); }}};

  SpringKey key(const std::string& name, std::string_view mods = "", bool repeat = false) {
    return {testing::press(name, mods), name.empty() ? 0 : static_cast<int>(name[0]), repeat,
            false};
  }
  bool down(const std::string& name, std::string_view mods = "", bool repeat = false) {
    return springs.press(key(name, mods, repeat), keymap);
  }
  void up(const std::string& name, std::string_view mods = "") { springs.release(key(name, mods)); }
};

TEST(SpringTools, HoldUseTapAndLongHold) {
  struct Case {
    const char* name;
    bool draw;
    int holdMs;
    std::string after;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"held and used", true, 50, "eraser", {"direct:pen", "direct:eraser"}},
      {"short tap", false, 200, "pen", {"direct:pen", "tap:eraser"}},
      {"long hold", false, 400, "eraser", {"direct:pen", "direct:eraser"}},
  };
  for (const Case& c : cases) {
    Springs s;
    EXPECT_TRUE(s.down("p"));
    EXPECT_TRUE(s.springs.springHeld());
    s.down("p", "", true);  // auto-repeat changes nothing
    if (c.draw) s.springs.pointerDown();
    s.clock.now += c.holdMs;
    s.up("p");
    EXPECT_FALSE(s.springs.springHeld()) << c.name;
    EXPECT_EQ(s.tool, c.after) << c.name;
    EXPECT_EQ(s.log, c.log) << c.name;
  }
}

TEST(SpringTools, PermanentToolsSecondKeysAndPairs) {
  Springs s;
  s.tool = "pen";
  s.down("t");  // text is permanent: a switch that release does not undo
  s.up("t");
  EXPECT_EQ(s.log, (std::vector<std::string>{"switch:text"}));
  s.tool = "eraser";
  s.log.clear();
  s.down("p");
  s.down("e");  // a second tool key while one is held does nothing
  EXPECT_EQ(s.tool, "pen");
  s.up("e");
  EXPECT_TRUE(s.springs.springHeld());
  s.up("p");
  // The fill key alternates fill and gradient.
  s.tool = "pen";
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    s.down("f");
    seen.push_back(s.tool);
    s.clock.now += 10;
    s.up("f");  // a short tap keeps it
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"fill", "gradient", "fill"}));
  // Away from the pair it comes back with the member used last.
  s.tool = "gradient";
  s.springs.noteTool("gradient");
  s.tool = "pen";
  s.down("f");
  EXPECT_EQ(s.tool, "gradient");
}

TEST(SpringTools, SpaceHandAndZoomAndFocusLoss) {
  Springs s;
  EXPECT_TRUE(s.down(" "));
  EXPECT_TRUE(s.springs.spacePan());
  s.down("Control", "c");
  EXPECT_TRUE(s.springs.spaceZoom());
  EXPECT_FALSE(s.springs.spacePan());
  s.up("Control");  // releasing Command ends both though Space is still down
  EXPECT_FALSE(s.springs.spaceZoom());
  EXPECT_FALSE(s.springs.spacePan());
  s.down(" ", "", true);
  s.down("Alt", "a");
  s.enabled = false;
  EXPECT_FALSE(s.springs.spaceZoom());
  EXPECT_FALSE(s.down("p"));  // off while a modal dialog is open
  s.enabled = true;
  s.down("p");
  s.springs.focusLost();
  EXPECT_FALSE(s.springs.springHeld());
  EXPECT_FALSE(s.springs.spaceZoom());
  EXPECT_EQ(s.tool, "eraser");
}

}  // namespace
}  // namespace zek
