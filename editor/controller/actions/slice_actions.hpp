#pragma once
// The slice actions' own state: the slice chosen in the slice tool.
#include <optional>

#include "core/model/document.hpp"

namespace zek {

class SliceActions {
 public:
  const std::optional<EntityId>& selectedSliceId() const { return selectedSliceId_; }
  void setSelectedSliceId(std::optional<EntityId> id) { selectedSliceId_ = std::move(id); }

 private:
  std::optional<EntityId> selectedSliceId_;
};

}  // namespace zek
