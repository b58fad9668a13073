/*
 * Checks JSON values against short fixed lists of permitted export scales and sheet spacings.
 */
#include "formats/files/export_values.hpp"

#include <algorithm>
#include <array>

namespace zek {

namespace {

constexpr std::array<double, 4> kExportScales = {1, 2, 4, 8};
constexpr std::array<double, 3> kSheetSpacings = {0, 1, 2};

template <std::size_t N>
bool isOneOf(const nlohmann::ordered_json& value, const std::array<double, N>& allowed) {
  // get<double> throws on a string, so other types are turned away first. Both 2 and 2.0 match;
  // 1.5 and "2" do not.
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
}

}  // namespace

bool isExportScale(const nlohmann::ordered_json& value) { return isOneOf(value, kExportScales); }
bool isSheetSpacing(const nlohmann::ordered_json& value) { return isOneOf(value, kSheetSpacings); }

}  // namespace zek
