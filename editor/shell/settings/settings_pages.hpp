#pragma once
// The settings pages made of rows: Display, Input, Isometric and Color, in their order.
#include <functional>

namespace zek {

class SettingsControls;

// The shell's two run-time toggles shown on the Isometric page (off at every launch).
struct RunToggles {
  std::function<bool()> isoGuide;
  std::function<void()> toggleIsoGuide;
  std::function<bool()> isoSnap;
  std::function<void()> toggleIsoSnap;
};

void buildDisplayPage(SettingsControls& c);
void buildInputPage(SettingsControls& c);
void buildIsoPage(SettingsControls& c, const RunToggles& toggles);
void buildColorPage(SettingsControls& c);

}  // namespace zek
