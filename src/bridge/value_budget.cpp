#include "bridge/value_budget.hpp"

#include "bridge/log.hpp"
#include "bridge/texts.hpp"

namespace zek {

std::string valuesOverBudgetText(const AgentValuesOverBudget& refused) {
  return fmt::format(fmt::runtime(bridge_text::kValuesOverBudget), refused.needed(),
                     refused.budget(), kValueBudgetFloor);
}

}  // namespace zek
