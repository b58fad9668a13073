#include "controller/state/action_result.hpp"

#include <array>

namespace zek {

std::string_view actionResultName(ActionResult result) {
  static constexpr std::array<std::string_view, 9> names = {"ok",        "noop",   "none",
                                                            "locked",    "hidden", "paletteFull",
                                                            "too-large", "empty",  "no-selection"};
  return names.at(static_cast<std::size_t>(result));
}

}  // namespace zek
