#pragma once
// An agent listener that keeps the context it was mounted with and counts its mounts.
#include <optional>

#include "agent/listener/agent_context.hpp"

namespace zek::testing {

class FakeAgentListener final : public AgentListener {
 public:
  std::optional<AgentContext> context;
  int mounts = 0, unmounts = 0;
  void mount(AgentContext c) override {
    context = std::move(c);
    ++mounts;
  }
  void unmount() override {
    context.reset();
    ++unmounts;
  }
};

}  // namespace zek::testing
