#pragma once
// Where the parts of a layer row sit, left to right, and which part a point hits. The layers
// panel and the timeline's name column lay their rows out with it; they differ in the marks
// and badges they show.
#include <optional>
#include <vector>

namespace zek {

enum class RowPart {
  Disclosure,
  Visibility,
  Lock,
  ClipMark,
  AlphaMark,
  Picture,
  TerrainBadge,
  Name,
  OpacityBadge,
  OutlineBadge
};

struct RowSpec {
  int width = 0;
  int depth = 0;
  int indentExtra = 0;  // the timeline indents a clipped layer 10 px more
  bool group = false;
  bool terrain = false;
  bool clipMark = false;
  bool alphaMark = false;
  int pictureSize = 30;       // the thumbnail or group icon box; 0 for none
  int opacityBadgeWidth = 0;  // 0: no badge
  int outlineBadgeWidth = 0;
};

struct PartBox {
  RowPart part;
  int x = 0, w = 0;
};

std::vector<PartBox> layoutRow(const RowSpec& spec);
// The part under x, or none (padding between parts).
std::optional<RowPart> partAt(const std::vector<PartBox>& parts, int x);
const PartBox* findPart(const std::vector<PartBox>& parts, RowPart part);
// The parts that keep their presses and clicks to themselves.
bool isRowButton(RowPart part);

}  // namespace zek
