// The desktop's animation preference: which settings file answers, and the answer followed
// while the program runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "canvas/tests/canvas_fixture.hpp"
#include "canvas/view/motion_watcher.hpp"
#include "canvas/view/reduced_motion.hpp"

namespace zek {
namespace {

// Points XDG_CONFIG_HOME at a temporary folder and writes GTK settings files there, so the answers
// do not depend on the desktop running the tests. The variable is set before a test body asks for
// the preference or builds a watcher, and put back afterwards. The tests go from the one-off
// query, through a watcher reporting changes to a callback, to a canvas view that queues blink
// frames only while motion is allowed.
struct MotionTest : ::testing::Test {
  MotionTest() {
    canvasTestApp();
    saved_ = qgetenv("XDG_CONFIG_HOME");
    // An unset variable and an empty one both come back as an empty array, so whether it was set
    // is kept separately.
    had_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  }
  ~MotionTest() override {
    if (had_)
      qputenv("XDG_CONFIG_HOME", saved_);
    else
      qunsetenv("XDG_CONFIG_HOME");
  }
  // Writes (or, for none, removes) a GTK version's settings file.
  void write(const char* gtk, std::optional<std::string> text) {
    const QString folder = config.path() + "/" + gtk;
    QDir().mkpath(folder);
    QFile file(folder + "/settings.ini");
    if (!text) {
      // Clears what an earlier table row wrote; the folder itself stays.
      file.remove();
      return;
    }
    // A failed assertion here leaves only this helper, not the calling test. The file is closed on
    // return, so its text is on disk before the caller reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text->data(), static_cast<qint64>(text->size()));
  }

  QTemporaryDir config;
  QByteArray saved_;
  bool had_ = false;
};

TEST_F(MotionTest, TheNewerGtkFileAnswersFirstAndMotionIsOnWithoutOne) {
  struct Case {
    std::optional<std::string> gtk4, gtk3;
    bool reduced;
  };
  // In the last row the newer file lacks the key, yet the "no" in the older file does not count
  // and motion stays on.
  const Case cases[] = {
      {std::nullopt, std::nullopt, false},
      {std::nullopt, "[Settings]\ngtk-enable-animations=false\n", true},
      {"[Settings]\ngtk-enable-animations=true\n", "[Settings]\ngtk-enable-animations=false\n",
       false},
      {"[Settings]\ngtk-enable-animations = 0\n", std::nullopt, true},
      {"[Settings]\ngtk-theme-name=Adwaita\n", "[Settings]\ngtk-enable-animations=no\n", false},
  };
  for (const Case& c : cases) {
    write("gtk-4.0", c.gtk4);
    write("gtk-3.0", c.gtk3);
    EXPECT_EQ(reducedMotionPreferred(), c.reduced)
        << c.gtk4.value_or("-") << " / " << c.gtk3.value_or("-");
  }
}

TEST_F(MotionTest, AChangeOfThePreferenceIsFollowedWhileRunning) {
  std::vector<bool> heard;
  // The watcher reports changes only: the first value heard below is true, so the starting false
  // was not announced.
  MotionWatcher watcher([&](bool reduced) { heard.push_back(reduced); });
  EXPECT_FALSE(watcher.reduced());
  // The folder does not exist yet: the configuration folder's change brings it in.
  const auto waitFor = [&](std::size_t count) {
    // Change notices arrive through the event loop, so it has to be run here. After ten seconds
    // the wait gives up, and the comparison of heard fails instead of the test hanging.
    QDeadlineTimer deadline(10000);
    while (heard.size() < count && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  write("gtk-3.0", "[Settings]\ngtk-enable-animations=false\n");
  // The first change must be heard before the second write. Otherwise the watcher might read only
  // the final state, which equals the starting one, and report nothing.
  waitFor(1);
  write("gtk-3.0", "[Settings]\ngtk-enable-animations=true\n");
  waitFor(2);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The same answer again says nothing.
  watcher.reread();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MotionTest, TheCanvasStopsBlinkingTheColourUsageWhenMotionIsReduced) {
  testing::FakeClock clock;
  testing::FakeScheduler scheduler{&clock};
  // The clock and the scheduler are declared before the view and so outlive it.
  CanvasView view(CanvasServices{scheduler, clock, {}, {}});
  CanvasScene scene;
  scene.width = scene.height = 2;
  Selection used;
  used.add(0, 0);
  scene.colorUsage = std::make_shared<const Selection>(used);
  view.setScene(scene);
  ASSERT_EQ(scheduler.framesQueued(), 1u);  // the blink runs frame by frame
  view.setReducedMotion(true);
  // Lets a frame that was already queued run out; it must not queue another.
  scheduler.runFrame();
  EXPECT_EQ(scheduler.framesQueued(), 0u);
  view.setReducedMotion(false);
  EXPECT_EQ(scheduler.framesQueued(), 1u);  // and starts again at once when motion is back
}

}  // namespace
}  // namespace zek
