#pragma once
// Reading op results the way the actions answer them.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"
#include "ops/op_result.hpp"

namespace zek {

// The failed op's error text; none for a success.
std::optional<std::string> opErrorText(const OpResult& result);
// The failed op's refusal, with its message's name and arguments; none for a success.
std::optional<Failure> opRefused(const OpResult& result);
// The id a successful op answered under the key (layerId, frameId, tagId, …); none otherwise.
std::optional<EntityId> opAnsweredId(const OpResult& result, const char* key);
// An op's mask parameter of pixel points: {points: [{x, y}, …]}.
Op maskPointsOp(const std::vector<PixelPoint>& points);

// "<prefix><n>": n starts at the number of items + 1 and goes up while an item has that name.
template <class Named>
std::string freeName(const std::vector<Named>& items, const std::string& prefix) {
  auto taken = [&](const std::string& name) {
    return std::any_of(items.begin(), items.end(), [&](const Named& i) { return i.name == name; });
  };
  std::size_t n = items.size() + 1;
  while (taken(prefix + std::to_string(n))) ++n;
  return prefix + std::to_string(n);
}

}  // namespace zek
