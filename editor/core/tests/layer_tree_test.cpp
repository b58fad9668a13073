#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"

namespace zek {
namespace {

Layer layer(std::string id, std::optional<std::string> parent = std::nullopt,
            LayerKind kind = LayerKind::Image) {
  Layer l;
  l.id = std::move(id);
  l.name = l.id;
  l.parentId = std::move(parent);
  l.kind = kind;
  return l;
}

// Bottom to top: bg, group G {a, sub-group S {b}, c}, top.
struct TreeFixture : ::testing::Test {
  Document doc = newDocument(4, 4);
  void SetUp() override {
    doc.layers = {layer("bg"),     layer("G", {}, LayerKind::Group),
                  layer("a", "G"), layer("S", "G", LayerKind::Group),
                  layer("b", "S"), layer("c", "G"),
                  layer("top")};
  }
  Layer& L(const std::string& id) { return *findLayer(doc, id); }
  // The clip base as the list shows it: the nearest lower layer of the same parent that is not
  // clipped, searched the plain way.
  const Layer* searchedClipBase(const Layer& l) const {
    for (int i = layerIndex(doc, l.id) - 1; i >= 0; --i) {
      const Layer& below = doc.layers[static_cast<std::size_t>(i)];
      if (below.parentId == l.parentId && !below.clipped) return &below;
    }
    return nullptr;
  }
  static std::vector<std::string> ids(const std::vector<const Layer*>& ls) {
    std::vector<std::string> out;
    for (auto* l : ls) out.push_back(l->id);
    return out;
  }
};

TEST_F(TreeFixture, ChildrenDescendantsAndAncestors) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ids(childLayers(doc, "G")), (V{"a", "S", "c"}));
  EXPECT_EQ(ids(descendantLayers(doc, "G")), (V{"a", "S", "b", "c"}));
  EXPECT_EQ(ids(ancestorGroups(doc, L("b"))), (V{"S", "G"}));
  EXPECT_TRUE(ancestorGroups(doc, L("top")).empty());
}

TEST_F(TreeFixture, VisibilityAndLocksAreInherited) {
  L("G").visible = false;
  L("S").locked = true;
  EXPECT_FALSE(isEffectivelyVisible(doc, L("b")));
  EXPECT_TRUE(isEffectivelyVisible(doc, L("top")));
  EXPECT_TRUE(isEffectivelyLocked(doc, L("b")));
  EXPECT_FALSE(isEffectivelyLocked(doc, L("a")));
}

TEST_F(TreeFixture, ParentCyclesEndTheWalks) {
  L("G").parentId = "b";  // G -> b -> S -> G
  L("G").locked = false;
  EXPECT_EQ(ancestorGroups(doc, L("b")).size(), 2u);
  EXPECT_FALSE(isEffectivelyLocked(doc, L("b")));
  L("S").visible = false;
  EXPECT_FALSE(isEffectivelyVisible(doc, L("b")));
}

TEST_F(TreeFixture, ClipBaseIsTheNearestUnclippedLowerSibling) {
  L("c").clipped = true;
  EXPECT_EQ(clipBaseOf(doc, L("c")), &L("S"));  // b (another parent) is skipped
  L("S").clipped = true;
  EXPECT_EQ(clipBaseOf(doc, L("c")), &L("a"));
  L("a").clipped = true;
  EXPECT_EQ(clipBaseOf(doc, L("c")), nullptr);    // every lower sibling is clipped
  EXPECT_EQ(clipBaseOf(doc, L("a")), nullptr);    // the lowest sibling
  EXPECT_EQ(clipBaseOf(doc, L("top")), nullptr);  // not clipped
  EXPECT_TRUE(hasClipBase(doc, L("top")));        // G is below it at the root
  EXPECT_FALSE(hasClipBase(doc, L("bg")));
}

TEST_F(TreeFixture, TreeRowsRunTopMostFirstAndFoldCollapsedGroups) {
  auto rows = [&] {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& r : layerTreeRows(doc.layers)) out.emplace_back(r.layer->id, r.depth);
    return out;
  };
  using R = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(rows(), (R{{"top", 0}, {"G", 0}, {"c", 1}, {"S", 1}, {"b", 2}, {"a", 1}, {"bg", 0}}));
  L("S").collapsed = true;
  L("top").parentId = "nowhere";
  EXPECT_EQ(rows(), (R{{"G", 0}, {"c", 1}, {"S", 1}, {"a", 1}, {"bg", 0}}));
}

// The flags of one walk agree with the per-layer helpers, for every layer, in the pre-order
// tree, with locks, hidden groups and clips at every level, and with a parent cycle.
TEST_F(TreeFixture, OneWalkFlagsMatchTheHelpers) {
  const auto agree = [&] {
    const std::vector<EffectiveLayerFlags> flags = effectiveLayerFlags(doc);
    ASSERT_EQ(flags.size(), doc.layers.size());
    for (std::size_t i = 0; i < doc.layers.size(); ++i) {
      const Layer& l = doc.layers[i];
      SCOPED_TRACE(l.id);
      EXPECT_EQ(flags[i].visible, isEffectivelyVisible(doc, l));
      EXPECT_EQ(flags[i].locked, isEffectivelyLocked(doc, l));
      EXPECT_EQ(flags[i].clipBase, searchedClipBase(l));
    }
  };
  agree();
  L("G").visible = false;
  L("S").locked = true;
  L("c").clipped = L("S").clipped = L("top").clipped = true;
  agree();
  L("G").parentId = "b";  // G -> b -> S -> G
  agree();
}

// Lookups by id stay right through every way the list changes: appends, inserts and removals
// anywhere, layers swapped or renamed in place, a whole new list, a copied document.
TEST_F(TreeFixture, LookupsFollowEveryChangeOfTheList) {
  const auto positions = [](const Document& d) {
    for (std::size_t i = 0; i < d.layers.size(); ++i) {
      SCOPED_TRACE(d.layers[i].id);
      ASSERT_EQ(layerIndex(d, d.layers[i].id), static_cast<int>(i));
      ASSERT_EQ(findLayer(d, d.layers[i].id), &d.layers[i]);
    }
  };
  const std::vector<std::function<void(std::vector<Layer>&)>> changes = {
      [](auto& ls) { ls.push_back(layer("new")); },
      [](auto& ls) { ls.insert(ls.begin() + 2, layer("mid")); },
      [](auto& ls) { ls.erase(ls.begin()); },
      [](auto& ls) { ls.pop_back(); },
      [](auto& ls) { std::swap(ls[0], ls[3]); },
      [](auto& ls) { ls[1].id = "renamed"; },
      [](auto& ls) {
        ls = {layer("x"), layer("y")};
      },
      [](auto& ls) { ls.clear(); },
  };
  for (std::size_t k = 0; k < changes.size(); ++k) {
    SCOPED_TRACE(k);
    SetUp();
    positions(doc);
    const std::vector<Layer> before = doc.layers;
    changes[k](doc.layers);
    positions(doc);
    for (const Layer& gone : before) {
      const bool kept = std::any_of(doc.layers.begin(), doc.layers.end(),
                                    [&](const Layer& l) { return l.id == gone.id; });
      if (!kept) EXPECT_EQ(findLayer(doc, gone.id), nullptr) << gone.id;
    }
    const Document copy = doc;
    positions(copy);
  }
  EXPECT_EQ(layerIndex(doc, "nowhere"), -1);
}

// Groups nested far deeper than a call stack could follow, one frame a level.
TEST(LayerTreeDepth, DeepNestingWalksWithoutRecursion) {
  Document doc = newDocument(4, 4);
  doc.layers.clear();
  constexpr int kDepth = 200000;
  for (int i = 0; i < kDepth; ++i) {
    doc.layers.push_back(
        layer("g" + std::to_string(i),
              i ? std::optional<std::string>("g" + std::to_string(i - 1)) : std::nullopt,
              LayerKind::Group));
  }
  const auto rows = layerTreeRows(doc.layers);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kDepth));
  EXPECT_EQ(rows.back().depth, kDepth - 1);
  EXPECT_EQ(descendantLayers(doc, "g0").size(), static_cast<std::size_t>(kDepth - 1));
  EXPECT_TRUE(effectiveLayerFlags(doc).back().visible);
}

}  // namespace
}  // namespace zek
