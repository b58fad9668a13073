#pragma once
// The timeline joined to the shell: its loop range, playback and frame rate are the stage's
// playback, its collapsed tags the shell's list, its cel range, the frame rate's change, the onion
// skin's switch and the cel menu's sessions the TimelineShell's, the onion skin and the preview row
// the shell's flag and setting. Playback is made after the panels and goes before them, so it is
// looked up at every call; without it there is no loop range, nothing plays and the rate is 10 fps.
#include "panels/timeline/timeline_host.hpp"
#include "shell/panel_hookup/timeline_shell.hpp"

namespace zek {

class TimelineHookup final : public TimelineHost {
 public:
  explicit TimelineHookup(TimelineHookupParts parts) : p_(parts) {}

  std::optional<TimelineLoop> loopRange() const override;
  void setLoopRange(std::optional<TimelineLoop> loop) override;
  std::vector<EntityId> collapsedTagIds() const override { return p_.collapsedTagIds; }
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
  TimelineHookupParts p_;
};

}  // namespace zek
