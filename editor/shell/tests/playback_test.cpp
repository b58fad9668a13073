#include <gtest/gtest.h>

#include "controller/testing/fake_seams.hpp"
#include "shell/stage/playback.hpp"

namespace zek {
namespace {

using testing::FakeClock;
using testing::FakeScheduler;

// Playback's document over a test's own frames, tags and active frame; `onShow` hears each
// frame playback makes active.
struct FakeDocument final : PlaybackDocument {
  const std::vector<Frame>& frameList;
  const std::vector<TagRow>& tagList;
  EntityId& active;
  std::function<void(const EntityId&)> onShow;

  FakeDocument(const std::vector<Frame>& frames, const std::vector<TagRow>& tags,
               EntityId& activeId, std::function<void(const EntityId&)> shown = nullptr)
      : frameList(frames), tagList(tags), active(activeId), onShow(std::move(shown)) {}
  const std::vector<Frame>& frames() const override { return frameList; }
  const std::vector<TagRow>& tags() const override { return tagList; }
  const EntityId& activeFrameId() const override { return active; }
  void setActiveFrame(const EntityId& id) override {
    active = id;
    if (onShow) onShow(id);
  }
};

struct Player {
  FakeClock clock;
  FakeScheduler scheduler{&clock};
  std::vector<Frame> frames;
  std::vector<TagRow> tags;
  EntityId active;
  std::vector<std::pair<std::int64_t, int>> shown;  // (time, frame number from 1)
  FakeDocument document{frames, tags, active, [this](const EntityId& id) {
                          shown.emplace_back(clock.now, std::stoi(id.substr(1)));
                        }};
  Playback playback{scheduler, clock, document};

  explicit Player(std::vector<double> durations) {
    for (std::size_t i = 0; i < durations.size(); ++i)
      frames.push_back({"f" + std::to_string(i + 1), durations[i]});
    active = frames.front().id;
  }
  std::vector<int> order() const {
    std::vector<int> out;
    for (const auto& [t, n] : shown) out.push_back(n);
    return out;
  }
};

TEST(Playback, FollowsDurationsWithAFloorOf20Ms) {
  Player p({100, 10, 250});
  p.playback.play();
  p.scheduler.advance(1000);
  // 1 for 100 ms, 2 (10 ms) for 20 ms, 3 for 250 ms, then round again.
  ASSERT_GE(p.shown.size(), 4u);
  EXPECT_EQ(p.shown[0], (std::pair<std::int64_t, int>{100, 2}));
  EXPECT_EQ(p.shown[1], (std::pair<std::int64_t, int>{120, 3}));
  EXPECT_EQ(p.shown[2], (std::pair<std::int64_t, int>{370, 1}));
  EXPECT_EQ(p.shown[3], (std::pair<std::int64_t, int>{470, 2}));
  p.playback.stop();
  EXPECT_EQ(p.scheduler.timersPending(), 0u);
}

// A scheduler whose one timer the test fires by hand, as late as it likes.
struct LateScheduler final : Scheduler {
  std::function<void()> pending;
  int delay = -1;
  void onNextFrame(std::function<void()>) override {}
  void post(std::function<void()>) override {}
  TimerId startTimer(int delayMs, std::function<void()> callback) override {
    delay = delayMs;
    pending = std::move(callback);
    return 1;
  }
  void cancelTimer(TimerId) override { pending = nullptr; }
};

TEST(Playback, LateTicksDoNotDrift) {
  FakeClock clock;
  LateScheduler scheduler;
  std::vector<Frame> frames;
  for (int i = 0; i < 4; ++i) frames.push_back({"f" + std::to_string(i), 83});
  const std::vector<TagRow> tags;
  EntityId active = "f0";
  FakeDocument document{frames, tags, active};
  Playback playback(scheduler, clock, document);
  playback.play();
  for (int tick = 1; tick <= 40; ++tick) {
    // Each tick runs 30 ms after it was due; the next one is still due on the 83 ms grid.
    clock.now += scheduler.delay + 30;
    auto fire = std::move(scheduler.pending);
    fire();
    EXPECT_EQ(clock.now + scheduler.delay, 83 * (tick + 1)) << tick;
  }
  EXPECT_EQ(active, "f0");  // 40 steps over 4 frames
}

TEST(Playback, LoopRangeAndDirections) {
  struct Case {
    const char* direction;
    std::vector<int> order;
  };
  for (const Case& c : {Case{"forward", {3, 4, 2, 3, 4, 2}}, Case{"reverse", {4, 3, 2, 4, 3, 2}},
                        Case{"pingpong", {3, 4, 3, 2, 3, 4}}}) {
    Player p({100, 100, 100, 100, 100});
    p.tags.push_back({"tag-1", "walk", 1, 3, c.direction, "#E5484D"});
    p.playback.setLoopRange(LoopRange{"f4", "f2"});  // either order
    p.active = "f2";
    p.playback.play();
    p.scheduler.advance(600);
    EXPECT_EQ(p.order(), c.order) << c.direction;
  }
  // A tag on other frames leaves the loop forward; a loop frame gone ends the loop.
  Player p({100, 100, 100});
  p.tags.push_back({"tag-1", "back", 0, 2, "reverse", "#E5484D"});
  p.playback.setLoopRange(LoopRange{"f2", "f3"});
  p.active = "f2";
  p.playback.play();
  p.scheduler.advance(200);
  EXPECT_EQ(p.order(), (std::vector<int>{3, 2}));
  p.frames.pop_back();
  p.scheduler.advance(200);
  EXPECT_EQ(p.order(), (std::vector<int>{3, 2, 1, 2}));
}

// Playback plays while a step shows its frame, so whoever hears of the frame sees it playing;
// one that stops it there ends it, and no later step comes.
TEST(Playback, PlaysWhileAFrameIsShownAndAStopThereEndsIt) {
  Player p({100, 100, 100});
  std::vector<bool> playing;
  p.document.onShow = [&](const EntityId& id) {
    playing.push_back(p.playback.playing());
    if (id == "f3") p.playback.stop();
  };
  int changes = 0;
  QObject::connect(&p.playback, &Playback::stateChanged, [&] { ++changes; });
  p.playback.play();
  p.scheduler.advance(1000);
  EXPECT_EQ(playing, (std::vector<bool>{true, true}));
  EXPECT_FALSE(p.playback.playing());
  EXPECT_EQ(p.scheduler.timersPending(), 0u);
  EXPECT_EQ(p.active, "f3");
  EXPECT_EQ(changes, 2);
}

TEST(Playback, RatesGiveFrameDurations) {
  EXPECT_EQ(frameMsForFps(10), 100);
  EXPECT_EQ(frameMsForFps(12), 83);
  EXPECT_EQ(frameMsForFps(24), 42);
}

}  // namespace
}  // namespace zek
