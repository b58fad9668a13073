#include "core/deformer/deformer_params_json.hpp"

#include <gtest/gtest.h>

#include "core/mesh/bezier_mesh_build.hpp"
#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

const char* kBezier = R"({"kind": "bezierMesh", "mesh": {"cols": 1, "rows": 1,
  "anchors": [{"x": 0, "y": 0}, {"x": 4, "y": 0}, {"x": 0, "y": 2}, {"x": 4, "y": 2}],
  "hEdges": [{"h1": {"x": 1, "y": 0}, "h2": {"x": 3, "y": 0}}, {"h1": {"x": 1, "y": 2}, "h2": {"x": 3, "y": 2}}],
  "vEdges": [{"h1": {"x": 0, "y": 1}, "h2": {"x": 0, "y": 1}}, {"h1": {"x": 4, "y": 1}, "h2": {"x": 4, "y": 1}}]}})";

TEST(DeformerParamsJson, ValidationAnswersTheFirstBrokenRule) {
  struct Case {
    std::string text;
    const char* message;
  };
  Json bezierNoHandles = Json::parse(kBezier);
  bezierNoHandles["mesh"]["hEdges"][1]["h2"]["y"] = "2";
  Json bezierBadLines = Json::parse(kBezier);
  bezierBadLines["mesh"]["ys"] = Json::array({0, 0.5});
  const Case cases[] = {
      {"[]", "invalid deformer params"},
      {R"({"kind": "spiral"})", "unknown deformer kind: spiral"},
      {R"({"degrees": 4})", "unknown deformer kind: undefined"},
      {R"({"kind": "rotate", "degrees": "90"})", "invalid angle: 90"},
      {R"({"kind": "mesh", "cols": 0, "rows": 1})", "invalid mesh size: 0x1"},
      {R"({"kind": "mesh", "cols": 2, "rows": 1, "points": [1, 2, 3, 4, 5]})",
       "mesh needs 6 points, got 5"},
      {R"({"kind": "mesh", "cols": 1, "rows": 1})", "mesh needs 4 points, got undefined"},
      {R"({"kind": "mesh", "cols": 1, "rows": 1, "points": [{"x":0,"y":0},{"x":1,"y":0},{"x":0},{"x":1,"y":1}]})",
       "invalid mesh point"},
      {R"({"kind": "mesh", "cols": 2, "rows": 1, "points": [{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":0,"y":1},{"x":1,"y":1},{"x":2,"y":1}], "xs": [0, 8, 8.5]})",
       "xs must ascend by at least 1px"},
      {R"({"kind": "mesh", "cols": 2, "rows": 1, "points": [{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":0,"y":1},{"x":1,"y":1},{"x":2,"y":1}], "ys": [0]})",
       "ys needs 2 values"},
      {R"({"kind": "bezierMesh"})", "invalid bezier mesh size: undefinedxundefined"},
      {R"({"kind": "bezierMesh", "mesh": {"cols": 1, "rows": 2, "anchors": []}})",
       "bezier mesh needs 6 anchors"},
      {bezierNoHandles.dump(), "invalid horizontal edge handle"},
      {bezierBadLines.dump(), "ys must ascend by at least 1px"},
      {R"({"kind": "puppet", "pins": []})", "puppet needs at least one pin"},
      {R"({"kind": "puppet", "pins": [{"src": {"x": 1, "y": 1}}]})",
       "invalid pin (needs finite src/dst x,y)"},
      {R"({"kind": "freeTransform", "corners": [{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":1}]})",
       "freeTransform needs 4 finite corners"},
      {R"({"kind": "freeTransform", "corners": [{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":1},{"x":0,"y":1}], "srcCorners": []})",
       "srcCorners must be 4 finite points"},
  };
  for (const auto& c : cases) {
    Json params = Json::parse(c.text);
    EXPECT_EQ(validateDeformerParams(&params), c.message) << c.text;
    EXPECT_EQ(deformerParamsFromJson(&params).error(), c.message) << c.text;
  }
  EXPECT_EQ(validateDeformerParams(nullptr), "invalid deformer params");
}

TEST(DeformerParamsJson, ReadsAndWritesEveryKind) {
  const char* texts[] = {
      R"({"kind":"rotate","degrees":-12.5})",
      R"({"kind":"mesh","cols":1,"rows":1,"points":[{"x":0,"y":0},{"x":6,"y":0},{"x":0,"y":4},{"x":6.5,"y":4}],"xs":[0,9]})",
      R"({"kind":"puppet","pins":[{"src":{"x":1,"y":1},"dst":{"x":2,"y":3.5}}]})",
      R"({"kind":"freeTransform","corners":[{"x":0,"y":0},{"x":6,"y":0},{"x":6,"y":4},{"x":0,"y":4}],"srcCorners":[{"x":1,"y":1},{"x":5,"y":1},{"x":5,"y":3},{"x":1,"y":3}]})",
  };
  for (const char* text : texts) {
    Json params = Json::parse(text);
    auto read = deformerParamsFromJson(&params);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(dumpJson(deformerParamsToJson(*read)), text);
  }
  Json bezier = Json::parse(kBezier);
  bezier["subdiv"] = 3.7;
  auto read = deformerParamsFromJson(&bezier);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(std::get<BezierMeshParams>(*read).subdiv, 3);
  bezier["subdiv"] = 65;
  EXPECT_EQ(deformerParamsFromJson(&bezier).error(), "bezier mesh subdiv must be at most 64");
  bezier["subdiv"] = "lots";
  EXPECT_FALSE(std::get<BezierMeshParams>(*deformerParamsFromJson(&bezier)).subdiv);
  bezier["subdiv"] = -4;
  EXPECT_EQ(std::get<BezierMeshParams>(*deformerParamsFromJson(&bezier)).subdiv, 1);
}

// Outside input cannot make a warp walk more than 32 × 32 cells.
TEST(DeformerParamsJson, MeshesAreAtMost32By32) {
  for (int cols : {32, 33}) {
    const auto xs = evenLines(64, cols), ys = evenLines(8, 2);
    Json mesh = deformerParamsToJson(MeshParams{cols, 2, gridPoints(xs, ys), {}, {}});
    Json bezier = deformerParamsToJson(BezierMeshParams{identityBezierMesh(ys, xs), {}});
    const bool fits = cols == 32;
    EXPECT_EQ(validateDeformerParams(&mesh), std::nullopt);
    EXPECT_EQ(validateDeformerParams(&bezier), std::nullopt);
    EXPECT_EQ(deformerParamsFromJson(&mesh).ok(), fits) << cols;
    EXPECT_EQ(deformerParamsFromJson(&bezier).ok(), fits) << cols;
    if (!fits) {
      EXPECT_EQ(deformerParamsFromJson(&mesh).error(), "mesh size must be at most 32x32");
      EXPECT_EQ(deformerParamsFromJson(&bezier).error(), "bezier mesh size must be at most 32x32");
    }
  }
}

}  // namespace
}  // namespace zek
