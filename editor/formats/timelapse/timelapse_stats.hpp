#pragma once
// What the time-lapse dialog shows of a recording, as numbers and plain text: the work span
// (the dialog words it with the string table) and the approximate size.
#include <cstdint>
#include <string>

namespace zek {

struct TimelapseSpan {
  enum class Unit { UnderMinute, Minutes, Hours, Days } unit = Unit::UnderMinute;
  int first = 0;   // minutes, hours or days
  int second = 0;  // with hours: the minutes left; with days: the hours left
};

// m = round(span / 1 min): under 1 "under a minute"; under 60 minutes; under 48 hours hours
// and minutes; else days and hours.
TimelapseSpan timelapseSpan(double spanMs);

// "<k> KB" (at least 1) below 1 MiB, else "<x.y> MB", both rounded half up.
std::string timelapseSizeText(std::int64_t bytes);

}  // namespace zek
