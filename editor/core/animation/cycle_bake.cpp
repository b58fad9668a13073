// The plan of a GIF with colour cycling baked in: one entry per moment at which either the
// frame or some cycling ramp's colours change, over the loop that brings both back together.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "core/animation/color_cycling.hpp"
#include "core/util/rounding.hpp"

namespace zek {

namespace {

using i64 = std::int64_t;

constexpr i64 kMaxBakeEvents = 4096;
constexpr i64 kSaturated = std::numeric_limits<i64>::max() / 4;

// lcm, saturating far beyond anything the event cap lets through.
i64 lcmSaturating(i64 a, i64 b) {
  // With a value that is not positive there is no common multiple to take, and the division below
  // would not be valid; the larger argument stands in.
  if (a <= 0 || b <= 0) return std::max(a, b);
  const i64 part = a / std::gcd(a, b);
  // Compares by division before multiplying, so the product itself cannot overflow.
  return part > kSaturated / b ? kSaturated : part * b;
}

i64 cycleDuration(const Ramp& ramp) {
  const i64 n = static_cast<i64>(ramp.indices.size());
  // Pingpong is back at its start after 2n - 2 steps: 4 colours at 100 ms take 600 ms, against 400
  // ms in the other directions.
  const i64 period = ramp.cycle->direction == "pingpong" ? std::max<i64>(1, 2 * n - 2) : n;
  return period * ramp.cycle->stepMs;
}

i64 ceilDiv(i64 a, i64 b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

// round(x / 10) × 10, halves up.
i64 r10(i64 x) {
  return (x + 5) / 10 * 10;
}

}  // namespace

std::optional<CycleBakePlan> planCycleBake(const Document& doc) {
  std::vector<const Ramp*> ramps;
  for (const Ramp& ramp : doc.ramps)
    if (isCyclingRamp(ramp, doc.palette.colors.size()) && ramp.cycle->stepMs > 0)
      ramps.push_back(&ramp);
  if (ramps.empty() || doc.frames.empty()) {
    // None means that nothing cycles; an empty plan means that a ramp does cycle, but there is no
    // frame, or no positive step time, to build entries from.
    if (!hasCyclingRamps(doc)) return std::nullopt;
    return CycleBakePlan{};
  }

  std::vector<i64> durations;
  i64 loop = 0;
  for (const Frame& frame : doc.frames) {
    const double d = roundHalfUp(frame.durationMs);
    // The cap at 1e12 is applied before the cast, which would be undefined for a double outside
    // the integer's range. The floor of 10 keeps loop above zero for the divisions below.
    durations.push_back(std::isfinite(d) ? std::max<i64>(10, static_cast<i64>(std::min(d, 1e12)))
                                         : 10);
    loop += durations.back();
  }
  i64 total = loop;
  for (const Ramp* ramp : ramps) total = lcmSaturating(total, cycleDuration(*ramp));

  // An upper bound, as moments shared by frames and ramps are counted more than once. With total
  // 600, two frames in a loop of 200 and one ramp stepping every 100, it is 3 × 2 + 6 = 12. It is
  // checked before the list of times is built, so a huge total costs no memory.
  i64 events = ceilDiv(total, loop) * static_cast<i64>(doc.frames.size());
  for (const Ramp* ramp : ramps) {
    events += ceilDiv(total, ramp->cycle->stepMs);
    if (events > kMaxBakeEvents) break;
  }
  if (events > kMaxBakeEvents) return CycleBakePlan{{}, static_cast<double>(total), true};

  std::vector<i64> times{0};
  for (i64 start = 0; start < total; start += loop) {
    i64 at = start;
    for (i64 d : durations) {
      if (at < total) times.push_back(at);
      at += d;
    }
  }
  for (const Ramp* ramp : ramps)
    for (i64 at = 0; at < total; at += ramp->cycle->stepMs) times.push_back(at);
  std::sort(times.begin(), times.end());
  // unique only drops neighbouring equals, so the sort has to come first.
  times.erase(std::unique(times.begin(), times.end()), times.end());

  CycleBakePlan plan;
  plan.totalMs = static_cast<double>(total);
  for (std::size_t i = 0; i < times.size(); ++i) {
    const i64 at = times[i];
    const i64 next = i + 1 < times.size() ? times[i + 1] : total;
    // Rounds both ends rather than their difference, so rounding errors do not add up: times 0,
    // 33, 66 and 100 give delays of 30, 40 and 30, which still sum to 100.
    const i64 delay = r10(next) - r10(at);
    // Two moments that round to the same ten, such as 12 and 14, leave the first no time on
    // screen; it is dropped and the later one takes over.
    if (delay <= 0) continue;
    // Position inside the frame loop; the walk below subtracts whole durations until it falls
    // within one frame.
    i64 within = at % loop;
    std::size_t frame = 0;
    while (frame + 1 < durations.size() && within >= durations[frame]) within -= durations[frame++];
    auto colors = cycledColors(doc, static_cast<double>(at));
    plan.frames.push_back({doc.frames[frame].id, static_cast<int>(delay),
                           colors ? std::move(*colors) : doc.palette.colors});
  }
  return plan;
}

}  // namespace zek
