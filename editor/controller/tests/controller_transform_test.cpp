// Scripted transform sessions: opening over layers and the selection, the session's own
// checkpoints, mesh edits, commits that are one undo step, refusals that keep the session,
// and the live preview that never reaches the document.
#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

// 16 × 16, layers "a", "b" and "c" (bottom to top), two frames; palette 1 red, 2 green.
class TransformTest : public ControllerTest {
 protected:
  void SetUp() override {
    tab.doc().palette.colors = {0, 0xff0000ff, 0x00ff00ff};
    c = make();
    c->attachEditor(tab, CapturedDocView{"a", "f1", std::nullopt});
  }
  Bytes& px(const char* layer = "a", const char* frame = "f1") {
    return *getCel(tab.doc(), layer, frame)->pixels;
  }
  void square(const char* layer, int x0, int y0, int x1, int y1, std::uint8_t v = 1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) px(layer)[static_cast<std::size_t>(y * 16 + x)] = v;
    c->afterChange();
  }
  const FreeTransformParams& freeTransform() {
    return std::get<FreeTransformParams>(c->transforms().session()->params);
  }
  void drag(double dx) {
    c->transformActions().armWarpCheckpoint();
    auto corners = freeTransform().corners;
    std::vector<Point> moved(corners.begin(), corners.end());
    for (Point& p : moved) p.x += dx;
    c->transformActions().setTransformCorners(moved);
  }

  DocumentEditor tab{makeDocument(16, 16, {imageLayer("a"), imageLayer("b"), imageLayer("c")}, 2)};
  std::unique_ptr<EditorController> c;
};

TEST_F(TransformTest, ASessionOpensOverTheContentBoxOfEachKind) {
  square("a", 4, 4, 11, 11);
  ASSERT_TRUE(c->transformActions().beginTransform("mesh"));
  const auto& mesh = std::get<MeshParams>(c->transforms().session()->params);
  EXPECT_EQ(mesh.xs, (std::vector<double>{4, 8, 12}));
  EXPECT_EQ(mesh.ys, (std::vector<double>{4, 8, 12}));
  EXPECT_EQ(mesh.points.size(), 9u);
  EXPECT_EQ(mesh.points[4], (Point{8, 8}));
  EXPECT_EQ(c->transforms().meshData()->anchors.size(), 9u);
  EXPECT_FALSE(c->transforms().meshData()->hEdges);

  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  EXPECT_EQ(c->transformActions().transformCorners(),
            (std::array<Point, 4>{Point{4, 4}, Point{12, 4}, Point{12, 12}, Point{4, 12}}));
  EXPECT_EQ(c->transformActions().transformSrcCorners(), c->transformActions().transformCorners());
  EXPECT_EQ(c->transformActions().transformPivot(), (Point{8, 8}));
  EXPECT_EQ(c->transformActions().transformTargetCount(), 1);
  EXPECT_EQ(c->transforms().history().past.size(), 0u);

  ASSERT_TRUE(c->transformActions().beginTransform("bezierMesh"));
  const auto& bezier = std::get<BezierMeshParams>(c->transforms().session()->params);
  EXPECT_EQ(bezier.subdiv, 8);
  EXPECT_EQ(bezier.mesh.hEdges.front().h1, (Point{4 + 4.0 / 3, 4}));
  ASSERT_TRUE(c->transformActions().beginTransform("puppet"));
  EXPECT_EQ(c->transformActions().puppetPins()->size(), 0u);
  EXPECT_EQ(tab.undoDepth(), 0u) << "opening is no step";
}

TEST_F(TransformTest, LockedAndEmptyLayersAreReported) {
  square("a", 1, 1, 2, 2);
  square("b", 5, 5, 6, 6);
  findLayer(tab.doc(), "b")->locked = true;
  c->layerActions().setSelectedLayerIds({"a", "b"});
  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  EXPECT_EQ(c->transformActions().transformTargetCount(), 1);
  EXPECT_EQ(c->transforms().session()->targets.front().layerId, "a");
  ASSERT_EQ(log.edits.size(), 1u);
  EXPECT_EQ(log.edits[0].first, "warpLockedSkipped");
  c->transformActions().cancelTransform();

  log.edits.clear();
  c->layerActions().setSelectedLayerIds({});
  c->setActiveLayer("c");
  EXPECT_FALSE(c->transformActions().beginTransform("freeTransform"));
  EXPECT_FALSE(c->transforms().session());
  ASSERT_EQ(log.edits.size(), 1u);
  EXPECT_EQ(log.edits[0],
            (std::pair<std::string, std::optional<std::string>>{"nothingToWarp", "c"}));

  log.edits.clear();
  c->setActiveLayer("b");
  EXPECT_FALSE(c->transformActions().beginTransform("freeTransform"));
  ASSERT_EQ(log.edits.size(), 1u) << "all locked: only the skip is reported";
  EXPECT_EQ(log.edits[0].first, "warpLockedSkipped");
}

TEST_F(TransformTest, ThePreviewShowsTheWarpWhileTheDocumentStaysAsItWas) {
  square("a", 0, 0, 1, 1);
  const Bytes before = px();
  const auto composite = c->view()->compositePixels;
  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  drag(4);
  EXPECT_EQ(px(), before);
  EXPECT_EQ(tab.undoDepth(), 0u);
  EXPECT_EQ(c->view()->compositePixels, composite) << "the frame's own composite is unchanged";
  const Bytes& shown = *c->compositePixels();
  EXPECT_EQ(shown[(0 * 16 + 4) * 4 + 3], 255) << "the pixel shows where it is dragged to";
  EXPECT_EQ(shown[3], 0) << "and no longer where it was";
  // Later updates write into spare buffers, never into a picture something still holds.
  const CompositePtr held = c->compositePixels();
  const Bytes heldBytes = *held;
  for (double dx : {1.0, 2.0, 3.0}) drag(dx);
  EXPECT_EQ(*held, heldBytes);
  EXPECT_EQ((*c->compositePixels())[(0 * 16 + 10) * 4 + 3], 255) << "the latest drag shows";
  EXPECT_EQ((*c->compositePixels())[(0 * 16 + 4) * 4 + 3], 0);
  c->transformActions().cancelTransform();
  EXPECT_EQ(c->compositePixels(), composite);
  EXPECT_EQ(px(), before);
}

TEST_F(TransformTest, ACommitIsOneStepAndWithASelectionMovesOnlyTheSelectedPixels) {
  square("a", 0, 0, 3, 0);
  c->selectionAndMove().setSelection(Selection::fromKeys({"0,0", "1,0"}));
  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  EXPECT_EQ(c->transformActions().transformCorners()->at(1), (Point{2, 0}))
      << "the box of the selected pixels";
  drag(8);
  EXPECT_EQ(c->transformActions().commitTransform(), std::nullopt);
  EXPECT_FALSE(c->transforms().session());
  EXPECT_FALSE(c->selectionAndMove().selection());
  EXPECT_EQ(tab.undoDepth(), 1u);
  EXPECT_EQ(tab.undoName(), "applyOps");
  Bytes want(256, 0);
  for (int x : {2, 3, 8, 9}) want[static_cast<std::size_t>(x)] = 1;
  EXPECT_EQ(px(), want);
  c->undo();
  EXPECT_EQ(px()[0], 1);
}

TEST_F(TransformTest, ThePreviewIsWhatTheCommitWrites) {
  // Two layers of diagonal stripes, so every kind samples edges of the 8x image.
  for (const char* layer : {"a", "b"})
    for (int y = 2; y < 14; ++y)
      for (int x = 1; x < 15; ++x)
        if ((x + 2 * y + (layer[0] == 'b' ? 1 : 0)) % 5 < 2)
          px(layer)[static_cast<std::size_t>(y * 16 + x)] = layer[0] == 'a' ? 1 : 2;
  c->afterChange();
  const std::vector<std::pair<const char*, std::function<void()>>> edits{
      {"freeTransform",
       [&] {
         auto corners = freeTransform().corners;
         std::vector<Point> moved(corners.begin(), corners.end());
         moved[1] = {moved[1].x + 3.3, moved[1].y - 1.7};
         moved[3] = {moved[3].x - 0.6, moved[3].y + 2.2};
         c->transformActions().setTransformCorners(moved);
       }},
      {"mesh",
       [&] {
         c->transformActions().moveMeshAnchors({{4, 9.3, 6.1}, {0, 0.4, 2.5}});
       }},
      {"puppet",
       [&] {
         c->transformActions().addPin(4, 4);
         c->transformActions().addPin(12, 11);
         c->transformActions().movePin(1, 13.5, 9.25);
       }},
  };
  std::vector<std::string> block;  // a selection holding part of both layers' stripes
  for (int y = 3; y < 10; ++y)
    for (int x = 2; x < 9; ++x) block.push_back(std::to_string(x) + "," + std::to_string(y));
  for (const bool selected : {false, true}) {
    for (const auto& [kind, edit] : edits) {
      SCOPED_TRACE(std::string(kind) + (selected ? " with a selection" : ""));
      const Bytes before = px("a");
      if (selected) c->selectionAndMove().setSelection(Selection::fromKeys(block));
      c->layerActions().setSelectedLayerIds({"a", "b"});
      ASSERT_TRUE(c->transformActions().beginTransform(kind));
      c->transformActions().armWarpCheckpoint();
      edit();
      const Bytes preview = *c->compositePixels();
      ASSERT_NE(preview, *c->view()->compositePixels) << "the edit moves pixels";
      ASSERT_EQ(c->transformActions().commitTransform(), std::nullopt);
      EXPECT_EQ(*c->compositePixels(), preview);
      c->undo();
      ASSERT_EQ(px("a"), before);
      c->selectionAndMove().setSelection(std::nullopt);
    }
  }
}

TEST_F(TransformTest, DragsKeepAtMostAHundredCheckpoints) {
  square("a", 4, 4, 5, 5);
  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  c->transformActions().setTransformCorners(
      {{0, 0}, {1, 0}, {1, 1}});  // not four corners: a checkpoint only
  EXPECT_EQ(c->transforms().history().past.size(), 0u) << "not armed";
  for (int i = 1; i <= 101; ++i) drag(1);
  EXPECT_EQ(c->transforms().history().past.size(), 100u);
  for (int i = 0; i < 100; ++i) c->undo();
  ASSERT_TRUE(c->transforms().session());
  EXPECT_EQ(freeTransform().corners[0], (Point{5, 4})) << "the state after the first drag";
  c->redo();
  EXPECT_EQ(freeTransform().corners[0], (Point{6, 4}));
  c->undo();
  c->undo();
  EXPECT_FALSE(c->transforms().session()) << "an undo past the checkpoints closes the session";
  EXPECT_EQ(tab.undoDepth(), 0u);
}

TEST_F(TransformTest, MeshEditsKeepToTheirLimits) {
  square("a", 0, 0, 15, 15);
  ASSERT_TRUE(c->transformActions().beginTransform("mesh"));
  c->transformActions().setMeshDivisions(20, 0);
  const auto& mesh = std::get<MeshParams>(c->transforms().session()->params);
  EXPECT_EQ(mesh.cols, 8);
  EXPECT_EQ(mesh.rows, 1);
  EXPECT_EQ(mesh.xs->back(), 16);
  EXPECT_EQ(c->transforms().history().past.size(), 1u);
  c->transformActions().setMeshDivisions(8, 1);
  EXPECT_EQ(c->transforms().history().past.size(), 1u) << "equal counts change nothing";

  c->transformActions().splitMeshEdge("v", 0, 0.5);  // a horizontal line through the one row
  EXPECT_EQ(std::get<MeshParams>(c->transforms().session()->params).rows, 2);
  EXPECT_EQ(std::get<MeshParams>(c->transforms().session()->params).ys,
            (std::vector<double>{0, 8, 16}));
  c->transformActions().deleteMeshLine("h", 8);  // an edge on the new line
  EXPECT_EQ(std::get<MeshParams>(c->transforms().session()->params).rows, 1);
  c->transformActions().deleteMeshLine("h", 0);  // the border line stays
  EXPECT_EQ(c->transforms().history().past.size(), 3u);

  c->transformActions().setMeshHandles(true);
  ASSERT_EQ(*c->transformActions().transformKind(), "bezierMesh");
  c->transformActions().armWarpCheckpoint();
  c->transformActions().moveMeshHandle("h", 0, "h2", 3, 3);
  EXPECT_EQ(std::get<BezierMeshParams>(c->transforms().session()->params).mesh.hEdges[0].h2,
            (Point{3, 3}));
  c->transformActions().setMeshHandles(false);
  EXPECT_EQ(*c->transformActions().transformKind(), "mesh");

  MeshParams wide;
  wide.cols = 32;
  wide.rows = 1;
  wide.xs = evenLines(16, 32);
  wide.ys = std::vector<double>{0, 16};
  wide.points = gridPoints(*wide.xs, *wide.ys);
  ControllerTestAccess::transform(*c)->params = wide;
  const std::size_t checkpoints = c->transforms().history().past.size();
  c->transformActions().splitMeshEdge("h", 3, 0.5);
  EXPECT_EQ(std::get<MeshParams>(c->transforms().session()->params).cols, 32);
  EXPECT_EQ(c->transforms().history().past.size(), checkpoints);
}

TEST_F(TransformTest, PuppetPinsAndInbetweens) {
  square("a", 2, 2, 3, 3);
  square("b", 8, 8, 9, 9);
  c->layerActions().setSelectedLayerIds({"a", "b"});
  ASSERT_TRUE(c->transformActions().beginTransform("puppet"));
  c->transformActions().addPin(2, 2);
  c->transformActions().armWarpCheckpoint();
  c->transformActions().movePin(0, 4, 2);
  EXPECT_EQ(c->transformActions().puppetPins()->at(0).dst, (Point{4, 2}));
  EXPECT_EQ(c->transforms().history().past.size(), 2u);
  c->transformActions().generateInbetweens(2);
  EXPECT_TRUE(c->transforms().session()) << "two targets: nothing happens";
  EXPECT_EQ(tab.doc().frames.size(), 2u);

  c->transformActions().cancelTransform();
  c->layerActions().setSelectedLayerIds({});
  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  drag(2);
  c->transformActions().generateInbetweens(2);
  EXPECT_FALSE(c->transforms().session());
  EXPECT_EQ(tab.doc().frames.size(), 4u);
  EXPECT_EQ(c->activeFrameId(), tab.doc().frames[2].id) << "the last new frame is active";
}

TEST_F(TransformTest, ARefusedTweenCommitKeepsTheSession) {
  square("a", 2, 2, 3, 3);
  c->transformActions().beginTweenSpanSession("a", "f1", "f1", "freeTransform");
  ASSERT_TRUE(c->transformActions().transformTweenPending());
  auto error = c->transformActions().commitTransform();
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->empty());
  EXPECT_TRUE(c->transforms().session());
  EXPECT_EQ(tab.undoDepth(), 0u);
}

TEST_F(TransformTest, EditsFromPastTheControllerCommitTheTransformFirst) {
  square("a", 0, 0, 1, 1);
  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  drag(4);
  c->besidePreviews([&] { tab.undo(); });  // an agent's undo
  EXPECT_FALSE(c->transforms().session());
  EXPECT_EQ(px()[0], 1) << "the commit was undone, not an earlier step";
  EXPECT_EQ(px()[4], 0);
  EXPECT_TRUE(tab.canRedo());

  ASSERT_TRUE(c->tweenSessionActions().beginTweenPathSession("a", "f1", "f2"));
  c->besidePreviews([] {});
  EXPECT_FALSE(c->tweenSessions().path) << "an agent's edit cancels a path session";
  ASSERT_TRUE(c->tweenSessionActions().beginTweenWaveSession("a", "f1", "f2"));
  c->redo();
  EXPECT_FALSE(c->tweenSessions().wave) << "so does an undo or redo that reaches the document";
  EXPECT_EQ(px()[4], 1) << "and the redo ran";
}

TEST_F(TransformTest, TheMoveFrameBoundsWhatTheMoveToolWouldTake) {
  square("a", 2, 3, 4, 5);
  square("b", 9, 9, 9, 9);
  c->setCurrentTool("move");
  EXPECT_FALSE(c->moveActions().moveFrameBounds()) << "nothing armed, selected or picked";
  c->layerActions().setSelectedLayerIds({"a", "b"});
  EXPECT_EQ(c->moveActions().moveFrameBounds(), (Rect{2, 3, 8, 7}));
  c->selectionAndMove().setSelection(Selection::fromKeys({"2,3", "3,3"}));
  EXPECT_EQ(c->moveActions().moveFrameBounds(), (Rect{2, 3, 2, 1}));
  ASSERT_TRUE(c->moveActions().beginTransformFromMoveFrame());
  EXPECT_FALSE(c->moveActions().moveFrameBounds()) << "hidden while a session is open";
}

}  // namespace
}  // namespace zek
