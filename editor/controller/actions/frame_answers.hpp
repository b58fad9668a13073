#pragma once
// The arguments and answers of the frame actions that take or answer records.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

// A paste from the cel and layer clipboard: the plan's refusal, or what it pasted.
struct ClipboardAnswer {
  std::optional<Failure> error;
  int count = 0;
  int framesAdded = 0;
};

// A drag of cels on the timeline: the dragged run, and where it was dropped.
struct CelDropSource {
  EntityId layerId;
  std::vector<EntityId> frameIds;
};
struct CelDropTarget {
  EntityId layerId;
  int frameIndex = 0;
};

}  // namespace zek
