#pragma once
// The process's peak resident memory above a starting point, for benchmarks that report what
// one piece of work costs in memory (Linux: VmHWM is reset through /proc/self/clear_refs).
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace zek::bench {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline std::uint64_t statusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

// Starts at the resident memory of now (freed heap handed back first) and answers how far the
// peak rose above it.
class PeakMemory {
 public:
  PeakMemory() { restart(); }
  void restart() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    base_ = statusBytes("VmRSS");
  }
  std::uint64_t rise() const {
    const std::uint64_t peak = statusBytes("VmHWM");
    return peak > base_ ? peak - base_ : 0;
  }

 private:
  std::uint64_t base_ = 0;
};

}  // namespace zek::bench
