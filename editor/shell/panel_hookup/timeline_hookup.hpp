#pragma once
// The timeline joined to the shell: its loop range, playback and frame rate are the stage's
// playback, its collapsed tags and its cel range the App's, the onion skin and the preview row
// the shell's flag and setting, and the cel menu's sessions the App's tween commands. Playback
// is made after the panels and goes before them, so it is looked up at every call; without it
// there is no loop range, nothing plays and the rate is 10 fps.
#include <memory>
#include <vector>

#include "panels/timeline/timeline_host.hpp"

namespace zek {

class App;
class Playback;

class TimelineHookup final : public TimelineHost {
 public:
  TimelineHookup(App& app, const std::unique_ptr<Playback>& playback,
                 std::vector<EntityId>& collapsedTagIds)
      : app_(app), playback_(playback), collapsedTagIds_(collapsedTagIds) {}

  std::optional<TimelineLoop> loopRange() const override;
  void setLoopRange(std::optional<TimelineLoop> loop) override;
  std::vector<EntityId> collapsedTagIds() const override { return collapsedTagIds_; }
  void setTagCollapsed(const EntityId& tagId, bool collapsed) override;
  bool playing() const override;
  void togglePlay() override;
  int fps() const override;
  void setFps(int fps) override;
  bool onion() const override;
  void toggleOnion() override;
  void openAnimPreview() override;
  bool showPreview() const override;
  void togglePreview() override;
  void celRangeChanged(std::optional<CelRangeReport> range) override;
  void keyframeRange(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                     const std::string& kind) override;
  void pathRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) override;
  void waveRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) override;
  void openTweenSession(const EntityId& spanId) override;
  void bakeTween(const EntityId& spanId) override;

 private:
  App& app_;
  const std::unique_ptr<Playback>& playback_;
  std::vector<EntityId>& collapsedTagIds_;
};

}  // namespace zek
