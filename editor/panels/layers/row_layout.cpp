/*
 * Lays a row out from both ends: x moves right past the leading parts, right moves left past the
 * badges, and the name takes what is left between them. The finished list runs left to right and
 * is what partAt and findPart search.
 */
#include "panels/layers/row_layout.hpp"

#include <algorithm>

namespace zek {

namespace {

constexpr int kButton = 20, kMark = 14, kBadge = 16, kGap = 4;

}  // namespace

std::vector<PartBox> layoutRow(const RowSpec& s) {
  std::vector<PartBox> out;
  int x = 4 + 14 * s.depth + s.indentExtra;
  auto add = [&](RowPart part, int w) {
    out.push_back({part, x, w});
    x += w + 2;
  };
  if (s.group) add(RowPart::Disclosure, kBadge);
  add(RowPart::Visibility, kButton);
  add(RowPart::Lock, kButton);
  if (s.clipMark) add(RowPart::ClipMark, kMark);
  if (s.alphaMark) add(RowPart::AlphaMark, kMark);
  if (s.pictureSize > 0) add(RowPart::Picture, s.pictureSize);
  if (s.terrain) add(RowPart::TerrainBadge, kBadge);
  int right = s.width - kGap;
  std::vector<PartBox> badges;
  auto badge = [&](RowPart part, int w) {
    if (w <= 0) return;
    right -= w;
    badges.push_back({part, right, w});
    right -= 2;
  };
  badge(RowPart::OutlineBadge, s.outlineBadgeWidth);
  badge(RowPart::OpacityBadge, s.opacityBadgeWidth);
  // On a narrow row the name's width stops at 0, and partAt then cannot hit it.
  out.push_back({RowPart::Name, x + 2, std::max(0, right - x - 2)});
  // Badges were collected from the right edge inward, so reversing them restores left-to-right
  // order.
  out.insert(out.end(), badges.rbegin(), badges.rend());
  return out;
}

std::optional<RowPart> partAt(const std::vector<PartBox>& parts, int x) {
  for (const PartBox& p : parts)
    if (x >= p.x && x < p.x + p.w) return p.part;
  return std::nullopt;
}

// The result points into `parts` and is valid only while that vector is unchanged.
const PartBox* findPart(const std::vector<PartBox>& parts, RowPart part) {
  for (const PartBox& p : parts)
    if (p.part == part) return &p;
  return nullptr;
}

bool isRowButton(RowPart part) {
  switch (part) {
    case RowPart::Picture:
    case RowPart::TerrainBadge:
    case RowPart::Name:
      return false;
    default:
      return true;
  }
}

}  // namespace zek
