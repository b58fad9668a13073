// What one layer op, one describe and the view a request's refresh builds cost as the layer
// list grows long or deep: each large size beside a small one, its floor, so that one run shows
// the cost following the work and not the document (an op changes one layer; a describe and a
// view take every layer once).
#include <benchmark/benchmark.h>

#include <string>

#include "controller/view/build_document_view.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "ops/describe.hpp"

namespace {

using namespace zek;

// A 16 × 16 document of `count` layers at the root, bottom first.
Document flatDocument(int count) {
  Document doc = newDocument(16, 16);
  doc.layers.clear();
  doc.cels.clear();
  for (int i = 0; i < count; ++i) {
    const std::string id = "layer-" + std::to_string(i);
    doc.layers.push_back(Layer{.id = id, .name = "Layer " + std::to_string(i + 1)});
  }
  return doc;
}

// A 16 × 16 document of `depth` groups each inside the one before, with one image layer in
// the innermost.
Document nestedDocument(int depth) {
  Document doc = newDocument(16, 16);
  doc.layers.clear();
  doc.cels.clear();
  for (int i = 0; i < depth; ++i) {
    Layer group{.id = "group-" + std::to_string(i), .name = "Group " + std::to_string(i + 1)};
    group.kind = LayerKind::Group;
    if (i > 0) group.parentId = "group-" + std::to_string(i - 1);
    doc.layers.push_back(std::move(group));
  }
  doc.layers.push_back(Layer{.id = "inner", .name = "Inner"});
  doc.layers.back().parentId = "group-" + std::to_string(depth - 1);
  return doc;
}

// One op and its undo, again and again, on the same document.
void opAndUndo(benchmark::State& state, Document doc, const Json& op) {
  DocumentEditor editor(std::move(doc));
  for (auto _ : state) {
    benchmark::DoNotOptimize(applyOp(editor, op));
    editor.undo();
  }
  state.SetItemsProcessed(state.iterations());
}

// One addLayer at the top of a document of N layers.
void BM_AddLayerAt(benchmark::State& state) {
  opAndUndo(state, flatDocument(static_cast<int>(state.range(0))), Json{{"op", "addLayer"}});
}
BENCHMARK(BM_AddLayerAt)->Arg(100)->Arg(100000);

// One addLayer into the innermost of N nested groups.
void BM_AddLayerAtDepth(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const Json op{{"op", "addLayer"}, {"parentId", "group-" + std::to_string(depth - 1)}};
  opAndUndo(state, nestedDocument(depth), op);
}
BENCHMARK(BM_AddLayerAtDepth)->Arg(10)->Arg(1000);

// A duplicateLayer of the outermost of N nested groups: the cost of its N + 1 layers.
void BM_DuplicateNestedGroup(benchmark::State& state) {
  const Json op{{"op", "duplicateLayer"}, {"layerId", "group-0"}};
  opAndUndo(state, nestedDocument(static_cast<int>(state.range(0))), op);
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(BM_DuplicateNestedGroup)->Arg(10)->Arg(1000);

// One moveLayer of the top layer of N a slot down.
void BM_MoveLayerAt(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Json op{
      {"op", "moveLayer"}, {"layerId", "layer-" + std::to_string(count - 1)}, {"to", count - 2}};
  opAndUndo(state, flatDocument(count), op);
}
BENCHMARK(BM_MoveLayerAt)->Arg(100)->Arg(100000);

// A document of N layers with a group of two on top of them.
Document withTopGroup(int count) {
  Document doc = flatDocument(count);
  Layer group{.id = "top-group", .name = "Group", .kind = LayerKind::Group};
  doc.layers.push_back(std::move(group));
  for (int i = 0; i < 2; ++i) {
    doc.layers.push_back(Layer{.id = "member-" + std::to_string(i), .name = "Member"});
    doc.layers.back().parentId = "top-group";
  }
  return doc;
}

// One deleteLayer of a group of two on top of N layers.
void BM_DeleteGroupAt(benchmark::State& state) {
  opAndUndo(state, withTopGroup(static_cast<int>(state.range(0))),
            Json{{"op", "deleteLayer"}, {"layerId", "top-group"}});
}
BENCHMARK(BM_DeleteGroupAt)->Arg(100)->Arg(100000);

// One op on the top two layers of N (a flat document), given as its layerIds, and its undo.
void opOnTopTwo(benchmark::State& state, const char* name) {
  const int count = static_cast<int>(state.range(0));
  const Json op{{"op", name},
                {"layerIds", Json::array({"layer-" + std::to_string(count - 2),
                                          "layer-" + std::to_string(count - 1)})}};
  opAndUndo(state, flatDocument(count), op);
}

// One mergeLayers of the top two layers of N.
void BM_MergeLayersAt(benchmark::State& state) {
  opOnTopTwo(state, "mergeLayers");
}
BENCHMARK(BM_MergeLayersAt)->Arg(100)->Arg(100000);

// One groupLayers of the top two layers of N: the group takes their block only.
void BM_GroupLayersAt(benchmark::State& state) {
  opOnTopTwo(state, "groupLayers");
}
BENCHMARK(BM_GroupLayersAt)->Arg(100)->Arg(100000);

// One ungroupLayers of a group of two on top of N layers.
void BM_UngroupLayersAt(benchmark::State& state) {
  opAndUndo(state, withTopGroup(static_cast<int>(state.range(0))),
            Json{{"op", "ungroupLayers"}, {"groupId", "top-group"}});
}
BENCHMARK(BM_UngroupLayersAt)->Arg(100)->Arg(100000);

// The describe payload's text for a document of N layers; items are layers.
void describeText(benchmark::State& state, const Document& doc) {
  for (auto _ : state) benchmark::DoNotOptimize(describeDocument(doc).dump());
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(doc.layers.size()));
}

void BM_DescribeLayers(benchmark::State& state) {
  describeText(state, flatDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DescribeLayers)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DescribeLayersAtDepth(benchmark::State& state) {
  describeText(state, nestedDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DescribeLayersAtDepth)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// The view a request's refresh builds after one addLayer, on a document of N layers, from the
// cache of the view before; items are layers.
void viewAfterAddLayer(benchmark::State& state, Document doc, const Json& op) {
  DocumentEditor editor(std::move(doc));
  const EntityId frame = editor.doc().frames.front().id;
  ViewCache cache = emptyViewCache();
  buildDocumentView(editor, frame, cache);
  for (auto _ : state) {
    state.PauseTiming();
    applyOp(editor, op);
    state.ResumeTiming();
    benchmark::DoNotOptimize(buildDocumentView(editor, frame, cache));
    state.PauseTiming();
    editor.undo();
    buildDocumentView(editor, frame, cache);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(editor.doc().layers.size()));
}

void BM_ViewAfterAddLayer(benchmark::State& state) {
  viewAfterAddLayer(state, flatDocument(static_cast<int>(state.range(0))),
                    Json{{"op", "addLayer"}});
}
BENCHMARK(BM_ViewAfterAddLayer)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ViewAfterAddLayerAtDepth(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const Json op{{"op", "addLayer"}, {"parentId", "group-" + std::to_string(depth - 1)}};
  viewAfterAddLayer(state, nestedDocument(depth), op);
}
BENCHMARK(BM_ViewAfterAddLayerAtDepth)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
