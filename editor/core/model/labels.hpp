#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zek {

struct LayerLabelEntry {
  std::string_view key;
  std::string_view color;  // upper-case hex, stored in Layer::label exactly so
};

// red, orange, yellow, green, blue, violet, gray.
extern const std::array<LayerLabelEntry, 7> layerLabels;
extern const std::array<std::string_view, 7> layerLabelColors;

// New tags take entry (number of tags) % 6.
extern const std::array<std::string_view, 6> tagColorCycle;

// Okhsl hues of the six coloured labels (gray left out), in table order.
const std::array<double, 6>& labelHues();

std::optional<std::string> labelColorForKey(std::string_view key);
// Ignores letter case.
std::optional<std::string> labelKeyForColor(std::string_view color);
// The label colour nearest in Okhsl hue; greys, very dark and very light colours give gray.
std::string nearestLabelColor(double red, double green, double blue);

}  // namespace zek
