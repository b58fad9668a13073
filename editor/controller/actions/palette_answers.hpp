#pragma once
// The arguments and answers of the palette actions that take or answer records.
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

// generatePaletteRamp: how many colours were added and the ramp made of them, or the import's
// refusal.
struct GeneratedRamp {
  std::optional<Failure> error;
  int added = 0;
  std::optional<EntityId> rampId;
};

}  // namespace zek
