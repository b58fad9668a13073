#pragma once
// The answer of one agent method: a JSON value or one English message text, delivered to a
// continuation. Methods that complete at once call it before they return; the waiting ones
// call it later, from a posted step.
#include <functional>

#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

using AgentOutcome = Result<Json>;
using AgentDone = std::function<void(AgentOutcome)>;

}  // namespace zek
