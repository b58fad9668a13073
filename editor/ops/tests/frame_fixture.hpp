#pragma once
// A document for the frame, cel, tween and tag op tests: 4 × 4, image layers "A" and "B" and a
// group "G", frames f1..f5 of 100, 110, … 140 ms; A and B hold a cel on every frame whose
// first pixel names it (A: 1..5, B: 11..15), each with its own image.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/spans.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "ops/apply_op.hpp"

namespace zek::test {

inline Document frameDocument() {
  Document doc;
  doc.width = doc.height = 4;
  doc.palette.colors.assign(16, 0);
  for (int i = 1; i < 16; ++i)
    doc.palette.colors[static_cast<std::size_t>(i)] = 0x10000000u * i + 0xff;
  doc.layers = {Layer{.id = "A", .name = "Arm"}, Layer{.id = "B", .name = "Body"},
                Layer{.id = "G", .name = "Group", .kind = LayerKind::Group}};
  for (int i = 1; i <= 5; ++i) doc.frames.push_back({"f" + std::to_string(i), 90.0 + 10 * i});
  for (const char* layer : {"A", "B"}) {
    for (int i = 1; i <= 5; ++i) {
      const std::string frame = "f" + std::to_string(i);
      auto pixels = std::make_shared<Bytes>(16, 0);
      (*pixels)[0] = static_cast<std::uint8_t>(layer[0] == 'A' ? i : 10 + i);
      doc.cels.set(celKey(layer, frame),
                   Cel{layer, frame, std::string("img-") + layer + frame, pixels});
    }
  }
  return doc;
}

struct FrameOpsTest : ::testing::Test {
  std::unique_ptr<DocumentEditor> editor = std::make_unique<DocumentEditor>(frameDocument());
  Document& doc() { return editor->doc(); }
  OpResult run(const char* op) { return applyOp(*editor, Json::parse(op)); }
  OpResult run(const Json& op) { return applyOp(*editor, op); }
  std::string file() { return documentFileText(writeDocumentFile(doc())); }

  // The frame order; frames made by an op show as "new".
  std::string frames() {
    std::string out;
    for (const Frame& f : doc().frames)
      out += (out.empty() ? "" : " ") + (f.id.size() <= 3 ? f.id : std::string("new"));
    return out;
  }
  // The first pixel of every frame's cel on the layer ("-" where there is none).
  std::string marks(const std::string& layer) {
    std::string out;
    for (const Frame& f : doc().frames) {
      const Cel* cel = getCel(doc(), layer, f.id);
      out +=
          (out.empty() ? "" : " ") + (cel ? std::to_string((*cel->pixels)[0]) : std::string("-"));
    }
    return out;
  }
  const Cel* cel(const std::string& layer, const std::string& frame) {
    return getCel(doc(), layer, frame);
  }
  const EntityId& frameAt(int i) { return doc().frames[static_cast<std::size_t>(i)].id; }
};

// True when cels share a buffer exactly when they share an image id.
inline bool linksMatchBuffers(const Document& doc) {
  std::map<EntityId, const Bytes*> byId;
  std::map<const Bytes*, EntityId> byBuffer;
  for (const auto& [key, cel] : doc.cels) {
    auto a = byId.emplace(cel.imageId, cel.pixels.get()).first;
    auto b = byBuffer.emplace(cel.pixels.get(), cel.imageId).first;
    if (a->second != cel.pixels.get() || b->second != cel.imageId) return false;
  }
  return true;
}

}  // namespace zek::test
