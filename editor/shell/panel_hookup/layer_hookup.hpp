#pragma once
// The layer rows joined to the shell: their notices are the shell's notices, the terrain-layer
// dialog the dialog flows' own, the shortcut texts the user's keymap's. The layer commands the
// layers panel and the timeline share own it.
#include "panels/layers/layer_shell.hpp"

namespace zek {

class DialogFlows;
class LiveKeymap;
class ShellNotices;

class LayerHookup final : public LayerShell {
 public:
  LayerHookup(ShellNotices& notices, DialogFlows& flows, const LiveKeymap& keymap)
      : notices_(notices), flows_(flows), keymap_(keymap) {}

  void showNotice(const std::string& text, bool error) override;
  void showOpError(const Failure& refusal) override;
  void addTerrainLayer() override;
  std::string shortcutText(KeymapCommand command) const override;

 private:
  ShellNotices& notices_;
  DialogFlows& flows_;
  const LiveKeymap& keymap_;
};

}  // namespace zek
