#include <gtest/gtest.h>

#include "controller/testing/fake_seams.hpp"

namespace zek {
namespace {

using testing::FakeScheduler;

TEST(FrameCoalescer, RequestsWithinOneFrameRunTheWorkOnce) {
  FakeScheduler scheduler;
  int runs = 0;
  FrameCoalescer refresh(scheduler, [&] { ++runs; });
  refresh.request();
  refresh.request();
  refresh.request();
  EXPECT_EQ(runs, 0) << "never inside the requesting call";
  EXPECT_EQ(scheduler.framesQueued(), 1u);
  scheduler.runFrame();
  EXPECT_EQ(runs, 1);
  scheduler.runFrame();
  EXPECT_EQ(runs, 1) << "no request, no work";
  refresh.request();
  scheduler.runFrame();
  EXPECT_EQ(runs, 2);
}

TEST(FrameCoalescer, CancelledOrDestroyedRequestsDoNothing) {
  FakeScheduler scheduler;
  int runs = 0;
  {
    FrameCoalescer refresh(scheduler, [&] { ++runs; });
    refresh.request();
    refresh.cancel();
    scheduler.runFrame();
    EXPECT_EQ(runs, 0);
    refresh.request();
  }
  scheduler.runFrame();  // the owner is gone: the queued callback must not touch it
  EXPECT_EQ(runs, 0);
}

TEST(FrameCoalescer, WorkMayRequestTheNextFrame) {
  FakeScheduler scheduler;
  int runs = 0;
  FrameCoalescer* self = nullptr;
  FrameCoalescer refresh(scheduler, [&] {
    if (++runs < 3) self->request();
  });
  self = &refresh;
  refresh.request();
  scheduler.runFrame();
  scheduler.runFrame();
  scheduler.runFrame();
  EXPECT_EQ(runs, 3);
}

TEST(FakeScheduler, TimersRunOnceInDueOrderAndCancelStopsThem) {
  testing::FakeClock clock;
  FakeScheduler scheduler(&clock);
  std::vector<std::pair<int, std::int64_t>> ran;
  scheduler.startTimer(50, [&] { ran.emplace_back(50, clock.nowMs()); });
  scheduler.startTimer(20, [&] { ran.emplace_back(20, clock.nowMs()); });
  const TimerId gone = scheduler.startTimer(30, [&] { ran.emplace_back(30, clock.nowMs()); });
  scheduler.cancelTimer(gone);
  scheduler.advance(40);
  scheduler.advance(40);
  scheduler.cancelTimer(gone);
  EXPECT_EQ(ran, (std::vector<std::pair<int, std::int64_t>>{{20, 20}, {50, 50}}));
  EXPECT_EQ(clock.nowMs(), 80);
  EXPECT_EQ(scheduler.timersPending(), 0u);
}

TEST(SettingsReader, TypedReadsFallBackOnMissingOrMistypedValues) {
  testing::FakeSettings settings;
  settings.values = {{"doc.newWidth", 48}, {"timelapse.record", false}, {"tile.scope", 3}};
  EXPECT_EQ(settings.integer("doc.newWidth", 32), 48);
  EXPECT_EQ(settings.integer("doc.newHeight", 32), 32);
  EXPECT_FALSE(settings.flag("timelapse.record", true));
  EXPECT_TRUE(settings.flag("doc.newWidth", true));
  EXPECT_EQ(settings.text("tile.scope", "all"), "all");
}

TEST(EditFeedback, CodesCarryTheirNoticeNamesOnTheirOwnChannel) {
  testing::FeedbackLog log;
  const EditFeedback feedback = log.channels();
  feedback.edit(EditFeedbackCode::NothingToWarp, "Layer 2");
  feedback.edit(EditFeedbackCode::LockedSkipped);
  feedback.ink(InkFeedbackCode::BlendPaletteFull);
  feedback.ink(InkFeedbackCode::ClampedBack);
  using Edit = std::pair<std::string, std::optional<std::string>>;
  EXPECT_EQ(log.edits, (std::vector<Edit>{{"nothingToWarp", "Layer 2"}, {"lockedSkipped", {}}}));
  EXPECT_EQ(log.inks, (std::vector<std::string>{"blendPaletteFull", "clampedBack"}));
  EditFeedback silent;
  silent.edit(EditFeedbackCode::DrawOnHidden);  // no callbacks: dropped, no crash
  silent.ink(InkFeedbackCode::Outside);
}

}  // namespace
}  // namespace zek
