#pragma once
// Where the palette panel's preset picker opens, and how its arrow keys move, as plain rules.
namespace zek::palette_rules {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};
struct Spot {
  int x = 0, y = 0;
  friend bool operator==(const Spot&, const Spot&) = default;
};

// The picker's top-left in the window: above the trigger with a 4 px gap, or, when its top
// would then be less than 8 px from the window's top, below it with a 4 px gap (its bottom no
// lower than 8 px above the window's bottom); at the trigger's left edge held 8 px inside the
// window; never less than 8 px from the top.
Spot presetPickerSpot(Box trigger, int width, int height, int windowWidth, int windowHeight);

// The option described after an arrow key: one up or down in the whole list, no wrap.
int steppedOption(int described, int delta, int count);

}  // namespace zek::palette_rules
