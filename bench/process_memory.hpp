#pragma once
// The process's own memory as /proc/self tells it, for the benchmarks' peak counters.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zek::bench {

// A line "Name:   1234 kB" of /proc/self/status, in MiB; 0 when missing.
inline double statusMiB(const char* name) {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (!file) return 0;
  char line[256];
  double kib = 0;
  const std::size_t n = std::strlen(name);
  while (std::fgets(line, sizeof line, file))
    if (std::strncmp(line, name, n) == 0 && line[n] == ':') kib = std::atof(line + n + 1);
  std::fclose(file);
  return kib / 1024;
}

// Starts the peak resident memory (VmHWM) over from what is resident now.
inline void resetPeakMemory() {
  if (std::FILE* reset = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", reset);
    std::fclose(reset);
  }
}

// How far the peak rose above what was resident when it was made or restarted (the heap freed
// before handed back first, so that it does not count as resident), in MiB.
class PeakMemory {
 public:
  PeakMemory() { restart(); }
  void restart() {
    malloc_trim(0);
    resetPeakMemory();
    base_ = statusMiB("VmRSS");
  }
  double riseMiB() const {
    const double peak = statusMiB("VmHWM");
    return peak > base_ ? peak - base_ : 0;
  }

 private:
  double base_ = 0;
};

}  // namespace zek::bench
