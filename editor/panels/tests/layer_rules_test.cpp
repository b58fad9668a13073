#include <gtest/gtest.h>

#include "panels/layers/layer_rules.hpp"

namespace zek::layer_rules {
namespace {

using Ids = std::vector<EntityId>;

LayerRow row(const char* id, std::optional<EntityId> parent = std::nullopt, bool group = false) {
  LayerRow l;
  l.id = id;
  l.name = id;
  l.parentId = std::move(parent);
  if (group) l.kind = LayerKind::Group;
  return l;
}

// Document order, bottom first: a, then group g holding b and c, then d on top.
std::vector<LayerRow> tree() {
  return {row("a"), row("g", std::nullopt, true), row("b", "g"), row("c", "g"), row("d")};
}

std::vector<const LayerRow*> rowLayers(const std::vector<LayerRow>& layers) {
  std::vector<const LayerRow*> out;
  for (const ShownRow& r : shownRows(layers)) out.push_back(&layers[r.index]);
  return out;
}

Ids rowIds(const std::vector<LayerRow>& layers) {
  Ids out;
  for (const LayerRow* l : rowLayers(layers)) out.push_back(l->id);
  return out;
}

TEST(LayerRows, TopFirstWithCollapsedChildrenAndOrphansLeftOut) {
  auto layers = tree();
  EXPECT_EQ(rowIds(layers), (Ids{"d", "g", "c", "b", "a"}));
  EXPECT_EQ(shownRows(layers)[2], (ShownRow{3, 1}));
  layers[1].collapsed = true;
  layers.push_back(row("lost", "nowhere"));
  EXPECT_EQ(rowIds(layers), (Ids{"d", "g", "a"}));
}

TEST(LayerRows, LocksComeFromTheLayerOrAnyAncestor) {
  auto layers = tree();
  layers.insert(layers.begin() + 2, row("h", "g", true));
  layers.insert(layers.begin() + 3, row("deep", "h"));
  layers[1].locked = true;  // g
  const LayerRow& deep = layers[3];
  EXPECT_TRUE(effectivelyLocked(layers, deep));
  EXPECT_TRUE(lockedByAncestor(layers, deep));
  EXPECT_FALSE(lockedByAncestor(layers, layers[1]));
  EXPECT_TRUE(effectivelyLocked(layers, layers[1]));
  EXPECT_FALSE(effectivelyLocked(layers, layers[0]));
  // The rows' walk answers as lockedByAncestor does, row by row.
  const std::vector<ShownRow> shown = shownRows(layers);
  const std::vector<bool> inherited = lockedByAncestors(layers, shown);
  ASSERT_EQ(inherited.size(), shown.size());
  for (std::size_t k = 0; k < shown.size(); ++k) {
    EXPECT_EQ(inherited[k], lockedByAncestor(layers, layers[shown[k].index])) << k;
  }
}

// Groups nested far deeper than a call stack could follow, one frame a level.
TEST(LayerRows, DeepNestingShowsWithoutRecursion) {
  constexpr int kDepth = 200000;
  std::vector<LayerRow> layers;
  std::vector<std::string> ids;
  for (int i = 0; i < kDepth; ++i) ids.push_back("g" + std::to_string(i));
  for (int i = 0; i < kDepth; ++i) {
    layers.push_back(
        row(ids[i].c_str(), i ? std::optional<EntityId>(ids[i - 1]) : std::nullopt, true));
  }
  layers.front().locked = true;
  const std::vector<ShownRow> shown = shownRows(layers);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kDepth));
  EXPECT_EQ(shown.back(), (ShownRow{kDepth - 1, kDepth - 1}));
  const std::vector<bool> inherited = lockedByAncestors(layers, shown);
  EXPECT_FALSE(inherited.front());
  EXPECT_TRUE(inherited.back());
}

TEST(LayerSelection, ClicksWithModifiers) {
  const auto layers = tree();
  const auto rows = rowLayers(layers);
  auto at = [&](const char* id) -> const LayerRow& { return *findRow(layers, id); };
  struct Case {
    const char* what;
    Ids selected;
    const char* anchor;
    const char* clicked;
    ClickModifiers mods;
    Ids want;
    bool activates;
  };
  const Case cases[] = {
      {"plain click", {"a", "d"}, "a", "c", {}, {"c"}, true},
      {"shift within a parent takes the rows between",
       {},
       "d",
       "a",
       {true, false},
       {"d", "g", "a"},
       false},
      {"shift inside a group", {}, "c", "b", {true, false}, {"c", "b"}, false},
      {"shift across parents takes the clicked layer", {}, "d", "b", {true, false}, {"b"}, true},
      {"shift on the anchor itself", {}, "d", "d", {true, false}, {"d"}, true},
      {"command appends", {"a"}, "a", "d", {false, true}, {"a", "d"}, true},
      {"command removes the only one", {"a"}, "a", "a", {false, true}, {}, true},
  };
  for (const Case& c : cases) {
    const Ids got = nextLayerSelection(rows, c.selected, c.anchor, at(c.clicked), c.mods);
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_EQ(clickActivates(c.mods, got), c.activates) << c.what;
  }
}

TEST(LayerDrop, OnGroupsLayersAndItself) {
  const auto layers = tree();
  auto drop = [&](const char* target, const char* dragged) {
    return dropLayerOnRow(layers, *findRow(layers, target), dragged);
  };
  EXPECT_EQ(drop("g", "a"), (LayerDrop{2, "g"}));  // the group's top-most child
  EXPECT_EQ(drop("b", "d"), (LayerDrop{0, "g"}));  // into the group, at b's place
  EXPECT_EQ(drop("c", "a"), (LayerDrop{1, "g"}));
  EXPECT_EQ(drop("d", "a"), (LayerDrop{2, std::nullopt}));  // a, g, d at the root
  EXPECT_EQ(drop("a", "b"), (LayerDrop{0, std::nullopt}));  // out of the group
  EXPECT_EQ(drop("a", "a"), std::nullopt);
}

TEST(LayerMenuTargets, CopyGroupAndMerge) {
  const auto layers = tree();
  auto at = [&](const char* id) -> const LayerRow& { return *findRow(layers, id); };
  EXPECT_EQ(copyTargets({"a", "d"}, "d"), (Ids{"a", "d"}));
  EXPECT_EQ(copyTargets({"a", "d"}, "c"), (Ids{"c"}));
  EXPECT_EQ(copyTargets({"a"}, "a"), (Ids{"a"}));
  // Document order, whatever the selection's order; none across parents.
  EXPECT_EQ(groupableLayerIds(layers, {"d", "a"}, "a"), (Ids{"a", "d"}));
  EXPECT_EQ(groupableLayerIds(layers, {"d", "b"}, "b"), std::nullopt);

  struct Case {
    const char* what;
    Ids selected;
    const char* clicked;
    MergeKind kind;
    Ids ids;
  };
  const Case cases[] = {
      {"a selection of one parent merges", {"d", "a"}, "d", MergeKind::Layers, {"a", "d"}},
      {"a group alone flattens", {}, "g", MergeKind::FlattenGroup, {"g"}},
      {"merge down takes the sibling below first", {}, "d", MergeKind::Down, {"g", "d"}},
      {"inside a group", {}, "c", MergeKind::Down, {"b", "c"}},
      {"the bottom of its parent has nothing below", {}, "b", MergeKind::Down, {}},
      {"the bottom layer", {}, "a", MergeKind::Down, {}},
      {"a mixed selection falls back to merge down", {"d", "b"}, "d", MergeKind::Down, {"g", "d"}},
  };
  for (const Case& c : cases) {
    const MergeTargets got = mergeTargets(layers, c.selected, at(c.clicked));
    EXPECT_EQ(got.kind, c.kind) << c.what;
    EXPECT_EQ(got.ids, c.ids) << c.what;
  }
}

}  // namespace
}  // namespace zek::layer_rules
