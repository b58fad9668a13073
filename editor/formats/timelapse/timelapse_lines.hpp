#pragma once
// The recording file's lines read without a JSON document made of them: each line is parsed as
// its bytes come, its runs packed as they are met, so that reading a line holds no more than
// the snapshot it describes. A file is read in pieces, never whole: opening a document beside
// a long recording learns where its snapshot lines are and reads the last one only; the others
// are read again when asked for (the time-lapse dialog, an export).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/timelapse/timelapse.hpp"

namespace zek {

// What a recording file holds, found by reading it through once.
struct TimelapseScan {
  enum class Kind { Read, Missing, Failed } kind = Kind::Missing;
  std::string error;                      // Failed: the system's reason
  std::vector<std::uint64_t> lines;       // where each snapshot line starts, in order
  std::optional<TimelapseSnapshot> last;  // the last snapshot line's snapshot
  bool endsInsideLine = false;            // the file's last byte is no line feed
};
TimelapseScan scanTimelapseFile(const std::string& path);

// The snapshots of the lines starting at `offsets` (as a scan found them), read again: none
// for a line that no longer reads as a snapshot, and for all when the file cannot be read.
std::vector<std::optional<TimelapseSnapshot>> readTimelapseLines(
    const std::string& path, const std::vector<std::uint64_t>& offsets);

}  // namespace zek
