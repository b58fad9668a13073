#include <algorithm>
#include <cmath>

#include "core/warp/shift.hpp"
#include "core/warp/warp.hpp"
#include "core/warp/warp_messages.hpp"

namespace zek {

Point rigidMlsPoint(Point v, const std::vector<PuppetPin>& pins) {
  if (pins.size() == 1)
    return {v.x - pins[0].dst.x + pins[0].src.x, v.y - pins[0].dst.y + pins[0].src.y};
  std::vector<double> wt(pins.size());
  double sw = 0;
  Point ps{}, qs{};
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const double dx = pins[i].dst.x - v.x, dy = pins[i].dst.y - v.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 < 1e-8) return pins[i].src;
    wt[i] = 1 / d2;
    sw += wt[i];
    ps.x += wt[i] * pins[i].dst.x, ps.y += wt[i] * pins[i].dst.y;
    qs.x += wt[i] * pins[i].src.x, qs.y += wt[i] * pins[i].src.y;
  }
  ps = {ps.x / sw, ps.y / sw};
  qs = {qs.x / sw, qs.y / sw};
  const Point d{v.x - ps.x, v.y - ps.y};
  double fx = 0, fy = 0;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const Point ph{pins[i].dst.x - ps.x, pins[i].dst.y - ps.y};
    const Point qh{pins[i].src.x - qs.x, pins[i].src.y - qs.y};
    const double a = ph.x * d.x + ph.y * d.y, b = ph.x * d.y - ph.y * d.x;
    fx += wt[i] * (qh.x * a - qh.y * b);
    fy += wt[i] * (qh.x * b + qh.y * a);
  }
  const double fl = std::hypot(fx, fy), dl = std::hypot(d.x, d.y);
  if (fl < 1e-12 || dl < 1e-12) return qs;
  return {qs.x + fx * dl / fl, qs.y + fy * dl / fl};
}

namespace {
std::optional<IntShift> pinShift(const std::vector<PuppetPin>& pins) {
  std::vector<Point> src, dst;
  for (const auto& p : pins) src.push_back(p.src), dst.push_back(p.dst);
  return commonShift(src.data(), dst.data(), pins.size());
}
}  // namespace

std::uint64_t plannedPuppetWork(const std::vector<PuppetPin>& pins, int w, int h) {
  const std::uint64_t pixels = std::uint64_t(std::max(w, 0)) * std::uint64_t(std::max(h, 0));
  return pins.empty() || pinShift(pins) ? pixels : pixels * pins.size();
}

Result<Bytes> puppetWarp(const Bytes& px, int w, int h, const std::vector<PuppetPin>& pins) {
  if (pins.empty()) return px;
  if (auto s = pinShift(pins)) return shiftPixels(px, w, h, *s);
  if (const std::uint64_t work = plannedPuppetWork(pins, w, h); work > kMaxPuppetWork) {
    return fail(warp_messages::puppetTooLarge(pins.size(), w, h, work));
  }
  Bytes out(px.size(), 0);
  Supersampler image(px, w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Point src = rigidMlsPoint({x + 0.5, y + 0.5}, pins);
      if (const std::uint8_t v = image.at(src.x, src.y))
        out[static_cast<std::size_t>(y) * w + x] = v;
    }
  }
  if (image.error()) return fail(*image.error());
  return out;
}

}  // namespace zek
