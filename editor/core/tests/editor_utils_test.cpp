#include <gtest/gtest.h>

#include "core/editing/deformer_pivot.hpp"
#include "core/editing/layer_pick.hpp"
#include "core/editing/selection_mask.hpp"
#include "core/model/cels.hpp"
#include "core/selection/cel_bounds.hpp"
#include "core/util/bytes.hpp"

namespace zek {
namespace {

TEST(SelectionToMask, KeepsOnCanvasPixelsInSelectionOrder) {
  EXPECT_FALSE(selectionToMask(std::nullopt, 4, 4));
  EXPECT_FALSE(selectionToMask(Selection::fromKeys({"-1,0", "1,x"}), 4, 4));
  EXPECT_FALSE(selectionToMask(Selection::fromKeys({"4,0", "0,4"}), 4, 4));

  const auto one = selectionToMask(Selection::fromKeys({"2,3"}), 4, 4);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->bounds, (Rect{2, 3, 1, 1}));
  EXPECT_EQ(one->points, (std::vector<PixelPoint>{{2, 3}}));
  EXPECT_EQ(one->mask[3 * 4 + 2], 1);

  const auto some = selectionToMask(Selection::fromKeys({"3,0", "9,9", "0,1"}), 4, 2);
  ASSERT_TRUE(some);
  EXPECT_EQ(some->points, (std::vector<PixelPoint>{{3, 0}, {0, 1}}));
  EXPECT_EQ(some->bounds, (Rect{0, 0, 4, 2}));
  EXPECT_EQ(some->mask, (SelectionMask{0, 0, 0, 1, 1, 0, 0, 0}));
}

// Bottom to top: base, group G { inG }, hidden group H { inH }, locked group K { inK }, top.
// Every image layer has a pixel at (0, 0) on frame F.
Document pickDoc() {
  Document doc;
  doc.width = 2;
  doc.height = 1;
  doc.frames.push_back(Frame{.id = "F"});
  const auto layer = [&](const char* id, std::optional<std::string> parent = std::nullopt) {
    doc.layers.push_back(Layer{.id = id, .name = id, .parentId = parent});
    doc.cels.set(celKey(id, "F"),
                 Cel{id, "F", std::string("img-") + id, std::make_shared<Bytes>(Bytes{1, 0})});
  };
  const auto group = [&](const char* id) {
    doc.layers.push_back(Layer{.id = id, .name = id, .kind = LayerKind::Group});
  };
  layer("base");
  group("G");
  layer("inG", "G");
  group("H");
  layer("inH", "H");
  group("K");
  layer("inK", "K");
  layer("top");
  doc.layers[3].visible = false;  // H
  doc.layers[5].locked = true;    // K
  return doc;
}

TEST(TopLayerAt, SkipsHiddenLockedAndEmpty) {
  Document doc = pickDoc();
  EXPECT_EQ(topLayerAt(doc, "F", 0, 0), "top");
  EXPECT_FALSE(topLayerAt(doc, "F", 1, 0));   // no layer has a pixel there
  EXPECT_FALSE(topLayerAt(doc, "F", -1, 0));  // off the canvas
  doc.layers.back().visible = false;
  // inK sits in a locked group and inH in a hidden one: the next is inG.
  EXPECT_EQ(topLayerAt(doc, "F", 0, 0), "inG");
  EXPECT_FALSE(topLayerAt(doc, "other-frame", 0, 0));
}

TEST(MoveScopeLayers, SelectionActiveLayerAndGroups) {
  Document doc = pickDoc();
  struct Case {
    const char* name;
    std::vector<EntityId> selected;
    EntityId active;
    std::vector<EntityId> want;
  };
  const Case cases[] = {
      {"one selected id falls back to the active layer", {"base"}, "top", {"top"}},
      {"two existing ids", {"top", "base"}, "inG", {"top", "base"}},
      {"missing ids do not count", {"top", "gone"}, "inG", {"inG"}},
      {"a group stands for its descendants", {"G", "top", "inG"}, "base", {"inG", "top"}},
      {"hidden descendants are left out", {"H", "base"}, "top", {"base"}},
      {"an active group", {}, "G", {"inG"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(moveScopeLayers(doc, c.selected, c.active), c.want) << c.name;
  }
}

TEST(DeformerPivot, SourceCornersOrCanvasCentre) {
  EXPECT_EQ(deformerPivot(RotateParams{30}, 15, 9), (Point{7.5, 4.5}));
  FreeTransformParams ft;
  EXPECT_EQ(deformerPivot(ft, 10, 10), (Point{5, 5}));
  ft.srcCorners = std::array<Point, 4>{{{0, 0}, {4, 0}, {4, 2}, {0, 2}}};
  EXPECT_EQ(deformerPivot(ft, 10, 10), (Point{2, 1}));
}

TEST(BufferTests, EqualAndAllZero) {
  const Bytes long0(37, 0);
  Bytes tail = long0;
  tail[36] = 1;
  Bytes head = long0;
  head[0] = 1;
  EXPECT_TRUE(bytesEqual(long0, Bytes(37, 0)));
  EXPECT_FALSE(bytesEqual(long0, Bytes(36, 0)));
  EXPECT_FALSE(bytesEqual(long0, tail));
  EXPECT_TRUE(bytesEqual(Bytes{}, Bytes{}));
  EXPECT_TRUE(isAllZero(Bytes{}));
  EXPECT_TRUE(isAllZero(long0));
  EXPECT_FALSE(isAllZero(tail));
  EXPECT_FALSE(isAllZero(head));
  // Unaligned views.
  EXPECT_TRUE(isAllZero(std::span<const std::uint8_t>(tail).subspan(1, 35)));
  EXPECT_FALSE(isAllZero(std::span<const std::uint8_t>(tail).subspan(3)));
}

TEST(RectEqual, NoneAndValues) {
  EXPECT_TRUE(rectEqual(std::nullopt, std::nullopt));
  EXPECT_FALSE(rectEqual(std::nullopt, Rect{}));
  EXPECT_TRUE(rectEqual(Rect{1, 2, 3, 4}, Rect{1, 2, 3, 4}));
  EXPECT_FALSE(rectEqual(Rect{1, 2, 3, 4}, Rect{1, 2, 4, 3}));
}

TEST(CelsContentBounds, UnionMeasuringEachImageOnce) {
  auto shared = std::make_shared<Bytes>(Bytes{0, 0, 0, 1});  // 2 × 2, pixel (1, 1)
  const std::vector<Cel> cels{{"L", "A", "img-1", shared},
                              {"L", "B", "img-2", std::make_shared<Bytes>(Bytes{0, 0, 1, 0})},
                              {"L", "C", "img-1", std::make_shared<Bytes>(Bytes{1, 0, 0, 0})}};
  // The third cel repeats image 1 and is not measured again.
  EXPECT_EQ(celsContentBounds(cels, 2, 2), (Rect{0, 1, 2, 1}));
  EXPECT_FALSE(celsContentBounds({{"L", "A", "img-3", std::make_shared<Bytes>(4, 0)}}, 2, 2));
}

}  // namespace
}  // namespace zek
