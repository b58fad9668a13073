#include "core/model/labels.hpp"

#include <algorithm>
#include <cmath>

#include "core/color/okhsl.hpp"
#include "core/util/rounding.hpp"

namespace zek {

const std::array<LayerLabelEntry, 7> layerLabels = {{{"red", "#E5484D"},
                                                     {"orange", "#F76B15"},
                                                     {"yellow", "#FFC53D"},
                                                     {"green", "#30A46C"},
                                                     {"blue", "#3E63DD"},
                                                     {"violet", "#8E4EC6"},
                                                     {"gray", "#8B8D98"}}};

const std::array<std::string_view, 7> layerLabelColors = {
    "#E5484D", "#F76B15", "#FFC53D", "#30A46C", "#3E63DD", "#8E4EC6", "#8B8D98"};

const std::array<std::string_view, 6> tagColorCycle = {"#6E7074", "#8C7A5B", "#5B7A6E",
                                                       "#7A5B6E", "#9C7F45", "#4E5A66"};

const std::array<double, 6>& labelHues() {
  static const std::array<double, 6> hues = [] {
    std::array<double, 6> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = hexToOkhsl(layerLabels[i].color).h;
    return out;
  }();
  return hues;
}

std::optional<std::string> labelColorForKey(std::string_view key) {
  for (const auto& e : layerLabels)
    if (e.key == key) return std::string(e.color);
  return std::nullopt;
}

std::optional<std::string> labelKeyForColor(std::string_view color) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (const auto& e : layerLabels) {
    if (e.color.size() == color.size() &&
        std::equal(color.begin(), color.end(), e.color.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); }))
      return std::string(e.key);
  }
  return std::nullopt;
}

std::string nearestLabelColor(double red, double green, double blue) {
  auto byte = [](double v) { return std::clamp(roundHalfUp(v), 0.0, 255.0); };
  const Okhsl c = rgbToOkhsl(byte(red), byte(green), byte(blue));
  const std::string gray(layerLabels[6].color);
  if (!(c.s >= 0.15) || c.l < 0.08 || c.l > 0.97) return gray;
  std::size_t best = 0;
  double bestDist = 1;
  for (std::size_t i = 0; i < 6; ++i) {
    const double d = modNonNeg(std::fabs(c.h - labelHues()[i]), 1.0);
    const double dist = std::min(d, 1 - d);
    if (dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  return std::string(layerLabels[best].color);
}

}  // namespace zek
