/*
 * Snaps a line drag to one of a small set of directions. Both snap functions pick the candidate
 * with the smallest angle to the drag, project the drag onto it and round to whole steps, so the
 * end falls on a whole multiple of the step vector. fixedSnap builds its candidates from one
 * pattern and may refuse; autoSnap takes them from a table that is built once per maxRatio and
 * shared between threads under a mutex.
 */
#include "core/raster/line_snap.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>

#include "core/util/rounding.hpp"

namespace zek {
namespace {

double angleBetween(double dx, double dy, int ax, int ay) {
  // Neither vector may be zero, since len is the divisor; the snap functions return early on an
  // empty drag for this reason.
  double len = std::hypot(dx, dy) * std::hypot(ax, ay);
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  return std::acos(std::clamp((dx * ax + dy * ay) / len, -1.0, 1.0));
}

// Index of the candidate with the smallest angle to d; the earlier one wins a tie.
template <class Range>
size_t nearest(const Range& candidates, double dx, double dy, double* angle) {
  size_t best = 0;
  double bestAngle = INFINITY;
  for (size_t i = 0; i < candidates.size(); ++i) {
    double a = angleBetween(dx, dy, candidates[i].x, candidates[i].y);
    if (a < bestAngle) {
      bestAngle = a;
      best = i;
    }
  }
  if (angle) *angle = bestAngle;
  return best;
}

// How many whole steps of `a` the drag d covers, at least one.
int stepsAlong(double dx, double dy, int ax, int ay) {
  // Dot product over squared length: the drag (7, 3) on (2, 1) gives 17 / 5 = 3.4, so 3 steps and
  // an end at (6, 3).
  double m = roundHalfUp((dx * ax + dy * ay) / (static_cast<double>(ax) * ax + ay * ay));
  return static_cast<int>(std::max(1.0, m));
}

constexpr PixelPoint kAxes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

std::optional<PixelPoint> fixedSnap(PixelPoint start, PixelPoint current,
                                    const LinePattern& pattern, double degrees) {
  int dx = current.x - start.x, dy = current.y - start.y;
  if (dx == 0 && dy == 0) return std::nullopt;
  auto [major, minor] = patternSlope(pattern);
  std::vector<PixelPoint> candidates = {
      {major, minor}, {major, -minor}, {-major, minor}, {-major, -minor}};
  candidates.insert(candidates.end(), std::begin(kAxes), std::end(kAxes));
  double angle = 0;
  PixelPoint a = candidates[nearest(candidates, dx, dy, &angle)];
  // The [2] stair lies at about 26.6 degrees, so a 45 degree drag is about 18.4 away from it: a
  // limit of 15 refuses the drag, 20 accepts it.
  if (angle > degrees * std::numbers::pi / 180.0) return std::nullopt;
  int m = stepsAlong(dx, dy, a.x, a.y);
  return PixelPoint{start.x + m * a.x, start.y + m * a.y};
}

std::vector<int> splitRuns(int count, int total) {
  std::vector<int> runs;
  if (count <= 0) return runs;
  runs.reserve(static_cast<size_t>(count));
  // Runs are differences of neighbouring cuts, so they add up to total exactly. For count 3 and
  // total 4 the cuts are 0, 1, 2, 4 and the runs 1, 1, 2.
  auto cut = [&](long long k) { return static_cast<int>(k * total / count); };
  for (int k = 0; k < count; ++k) runs.push_back(cut(k + 1) - cut(k));
  return runs;
}

const std::vector<SnapDirection>& autoSnapDirections(int maxRatio) {
  static std::mutex mutex;
  static std::map<int, std::vector<SnapDirection>> cache;
  // Held through lookup and build. The returned reference outlives the lock because map entries
  // keep their place when others are added, and none is erased or changed.
  std::lock_guard lock(mutex);
  auto found = cache.find(maxRatio);
  if (found != cache.end()) return found->second;

  std::vector<SnapDirection> dirs;
  auto add = [&](int x, int y, const LinePattern& runs) {
    // At e = t = 1 the shallow and steep forms are the same vector, so each diagonal arrives
    // twice.
    bool known = std::any_of(dirs.begin(), dirs.end(),
                             [&](const SnapDirection& d) { return d.x == x && d.y == y; });
    if (!known) dirs.push_back({x, y, runs});
  };
  for (int t = 1; t <= maxRatio; ++t) {
    for (int e = 1; e <= t; ++e) {
      // A slope such as 2:4 points the same way as 1:2 and would only add a longer step.
      if (std::gcd(e, t) != 1) continue;
      LinePattern runs = splitRuns(e, t);
      for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
          add(t * sx, e * sy, runs);
          add(e * sx, t * sy, runs);
        }
      }
    }
  }
  // The axes keep the table non-empty even for a maxRatio below 1, which autoSnap needs because it
  // indexes the result without a check.
  for (PixelPoint axis : kAxes) dirs.push_back({axis.x, axis.y, std::nullopt});
  return cache.emplace(maxRatio, std::move(dirs)).first->second;
}

std::optional<SnapDirection> autoSnap(PixelPoint start, PixelPoint current, int maxRatio) {
  int dx = current.x - start.x, dy = current.y - start.y;
  if (dx == 0 && dy == 0) return std::nullopt;
  const auto& dirs = autoSnapDirections(maxRatio);
  const SnapDirection& a = dirs[nearest(dirs, dx, dy, nullptr)];
  int m = stepsAlong(dx, dy, a.x, a.y);
  return SnapDirection{start.x + m * a.x, start.y + m * a.y, a.pattern};
}

}  // namespace zek
