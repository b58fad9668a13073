#include "lib/platform/os_error.hpp"

#include <cstring>

namespace zek::host {

std::string osErrorText(int error) {
  char buffer[256];
  // The GNU variant may answer a static text instead of filling the buffer.
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
  const char* text = strerror_r(error, buffer, sizeof buffer);
#else
  const char* text = strerror_r(error, buffer, sizeof buffer) == 0 ? buffer : "Unknown error";
#endif
  return std::string(text) + " (os error " + std::to_string(error) + ")";
}

std::string osErrorText(const std::error_code& error) {
  if (error.category() == std::system_category() || error.category() == std::generic_category()) {
    return osErrorText(error.value());
  }
  return error.message();
}

}  // namespace zek::host
