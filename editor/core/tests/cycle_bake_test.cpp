#include <gtest/gtest.h>

#include <numeric>

#include "core/animation/color_cycling.hpp"
#include "core/color/color_value.hpp"

namespace zek {
namespace {

Document rampDoc(std::vector<double> durations, std::vector<Ramp> ramps) {
  Document doc;
  doc.width = doc.height = 1;
  doc.palette.colors.assign(8, 0);
  for (int i = 1; i < 8; ++i) doc.palette.colors[i] = packColor(i * 30, 0, 0);
  for (std::size_t i = 0; i < durations.size(); ++i)
    doc.frames.push_back({"f" + std::to_string(i + 1), durations[i]});
  doc.ramps = std::move(ramps);
  return doc;
}

Ramp cycling(std::vector<int> indices, int stepMs, std::string direction = "forward") {
  return {"ramp", "ramp", std::move(indices), RampCycle{stepMs, std::move(direction), true}};
}

TEST(CycleBake, EventsOfFramesAndStepsOverTheCommonLoop) {
  const Document doc = rampDoc({100, 100}, {cycling({1, 2, 3}, 150)});
  const auto plan = planCycleBake(doc);
  ASSERT_TRUE(plan);
  EXPECT_FALSE(plan->capped);
  EXPECT_EQ(plan->totalMs, 1800);  // lcm(200, 3 × 150)
  int sum = 0;
  for (const auto& entry : plan->frames) {
    EXPECT_TRUE(entry.delayMs == 50 || entry.delayMs == 100) << entry.delayMs;
    sum += entry.delayMs;
  }
  EXPECT_EQ(sum, 1800);
  // Events at 0, 100, 150, 200 …: the entry at 150 shows f2 with the ramp moved one place.
  ASSERT_GE(plan->frames.size(), 3u);
  EXPECT_EQ(plan->frames[1].frameId, "f2");
  EXPECT_EQ(plan->frames[2].frameId, "f2");
  EXPECT_EQ(plan->frames[2].colors[1], doc.palette.colors[3]);
  EXPECT_EQ(plan->frames[2].colors[2], doc.palette.colors[1]);
}

TEST(CycleBake, ShortFramesDelaysInTensAndTheCap) {
  // A 3 ms frame counts as 10; events 0, 10 (f2), 15 and 20 … make delays that are whole tens.
  const auto shortPlan = planCycleBake(rampDoc({3, 10}, {cycling({1, 2}, 15)}));
  ASSERT_TRUE(shortPlan);
  EXPECT_EQ(shortPlan->totalMs, 60);
  int sum = 0;
  for (const auto& entry : shortPlan->frames) {
    EXPECT_EQ(entry.delayMs % 10, 0);
    EXPECT_GT(entry.delayMs, 0);
    sum += entry.delayMs;
  }
  EXPECT_EQ(sum, 60);

  // 30 frames of 100 ms and a 7-slot ramp at 1370 ms: 28,770 frame starts alone.
  const auto capped =
      planCycleBake(rampDoc(std::vector<double>(30, 100), {cycling({1, 2, 3, 4, 5, 6, 7}, 1370)}));
  ASSERT_TRUE(capped);
  EXPECT_TRUE(capped->capped);
  EXPECT_TRUE(capped->frames.empty());
  EXPECT_EQ(capped->totalMs, 2877000);

  EXPECT_FALSE(planCycleBake(rampDoc({100}, {})));
  Ramp off = cycling({1, 2}, 100);
  off.cycle->enabled = false;
  EXPECT_FALSE(planCycleBake(rampDoc({100}, {off})));
}

TEST(CycleBake, ALoopBeyondSixtyFourBitsIsCappedWithoutOverflow) {
  // Five full-palette ping-pong ramps whose steps are distinct primes: the common loop of
  // their cycles (about 10^26 ms) does not fit 64 bits.
  Document doc = rampDoc(std::vector<double>(50, 10), {});
  doc.palette.colors.assign(256, 0);
  for (int i = 1; i < 256; ++i)
    doc.palette.colors[static_cast<std::size_t>(i)] = packColor(i, 0, 0);
  std::vector<int> all(255);
  std::iota(all.begin(), all.end(), 1);
  for (int step : {59999, 59993, 59981, 59971, 59957})
    doc.ramps.push_back(cycling(all, step, "pingpong"));
  const auto plan = planCycleBake(doc);
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->capped);
  EXPECT_TRUE(plan->frames.empty());
  EXPECT_GT(plan->totalMs, 4096.0 * 500);
}

}  // namespace
}  // namespace zek
