/*
 * Turns a recording's span and byte count into rounded figures for display, each function working
 * from its argument alone.
 */
#include "formats/timelapse/timelapse_stats.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"

namespace zek {

TimelapseSpan timelapseSpan(double spanMs) {
  const double m = roundHalfUp(spanMs / 60000);
  // Written negated so that NaN also ends here; 29,999 ms rounds to 0 and stays under a minute,
  // 30,000 ms rounds to 1.
  if (!(m >= 1)) return {};
  // Capped before the cast, since converting a double beyond the integer's range is undefined.
  const auto minutes = static_cast<long long>(std::min(m, 1e12));
  if (minutes < 60) return {TimelapseSpan::Unit::Minutes, static_cast<int>(minutes), 0};
  const long long hours = minutes / 60;
  if (hours < 48)
    return {TimelapseSpan::Unit::Hours, static_cast<int>(hours), static_cast<int>(minutes % 60)};
  return {TimelapseSpan::Unit::Days, static_cast<int>(std::min<long long>(hours / 24, 1 << 30)),
          static_cast<int>(hours % 24)};
}

std::string timelapseSizeText(std::int64_t bytes) {
  // The unit is chosen before rounding, so 1,048,575 bytes reads "1024 KB", not "1.0 MB".
  if (bytes < 1048576) {
    const double k = std::max(1.0, roundHalfUp(static_cast<double>(bytes) / 1024));
    return std::to_string(static_cast<long long>(k)) + " KB";
  }
  return formatFixedHalfUp(static_cast<double>(bytes) / 1048576, 1) + " MB";
}

}  // namespace zek
