#include "core/util/fill_markers.hpp"

namespace zek {

std::string fillMarkers(std::string_view tpl, std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (std::size_t i = 0; i < tpl.size(); ++i) {
    if (tpl[i] == '{' && i + 1 < tpl.size() && tpl[i + 1] == '}' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += tpl[i];
    }
  }
  return out;
}

}  // namespace zek
