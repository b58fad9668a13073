#pragma once
// An agent listener that keeps the context it was mounted with and counts its mounts.

#include "agent/listener/agent_context.hpp"

namespace zek::testing {

class FakeAgentListener final : public AgentListener {
 public:
  AgentContext* context = nullptr;  // the mounted one
  int mounts = 0, unmounts = 0;
  void mount(AgentContext& c) override {
    context = &c;
    ++mounts;
  }
  void unmount() override {
    context = nullptr;
    ++unmounts;
  }
};

}  // namespace zek::testing
