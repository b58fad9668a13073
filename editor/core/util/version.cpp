#include "core/util/version.hpp"

namespace zek {

std::string_view appVersion() {
  return ZEK_VERSION;
}

}  // namespace zek
