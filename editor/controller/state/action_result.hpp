#pragma once
// The answer of the controller's one-shot pixel and brush actions.
#include <string_view>

namespace zek {

enum class ActionResult {
  Ok,
  Noop,
  None,
  Locked,
  Hidden,
  PaletteFull,
  TooLarge,
  Empty,
  NoSelection
};

// "ok", "noop", "none", "locked", "hidden", "paletteFull", "too-large", "empty", "no-selection".
std::string_view actionResultName(ActionResult result);

}  // namespace zek
