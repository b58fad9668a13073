#pragma once
// The shell's side of the timeline for tests and benchmarks: nothing plays (10 fps), no loop
// range, no collapsed tags, the onion skin and the preview row off, and every request does
// nothing. A fake that keeps some of it overrides just those members.
#include "panels/timeline/timeline_host.hpp"

namespace zek::testing {

class QuietTimelineHost : public TimelineHost {
 public:
  std::optional<TimelineLoop> loopRange() const override { return std::nullopt; }
  void setLoopRange(std::optional<TimelineLoop>) override {}
  std::vector<EntityId> collapsedTagIds() const override { return {}; }
  void setTagCollapsed(const EntityId&, bool) override {}
  bool playing() const override { return false; }
  void togglePlay() override {}
  int fps() const override { return 10; }
  void setFps(int) override {}
  bool onion() const override { return false; }
  void toggleOnion() override {}
  void openAnimPreview() override {}
  bool showPreview() const override { return false; }
  void togglePreview() override {}
  void celRangeChanged(std::optional<CelRangeReport>) override {}
  void keyframeRange(const EntityId&, const std::vector<EntityId>&, const std::string&) override {}
  void pathRange(const EntityId&, const std::vector<EntityId>&) override {}
  void waveRange(const EntityId&, const std::vector<EntityId>&) override {}
  void openTweenSession(const EntityId&) override {}
  void bakeTween(const EntityId&) override {}
};

}  // namespace zek::testing
