#pragma once
// Services shared by the op handlers: masks, the paint target, committing a cel's pixels and
// checking ramp index lists. Each answers a message text in place of failing.
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "ops/op_args.hpp"
#include "ops/op_editor.hpp"

namespace zek {

std::string terrainLayerMessage(const std::string& layerName);

// The mask of a MaskSpec over a width × height canvas; the document is needed for {saved}.
Result<SelectionMask> resolveMask(const Json& spec, int width, int height,
                                  const Document* doc = nullptr);
// None when the parameter is absent.
Result<std::optional<SelectionMask>> resolveOptionalMask(const Json* spec, int width, int height,
                                                         const Document* doc);

enum class PaintMode { Pixels, Terrain };
struct PaintTarget {
  const Layer* layer = nullptr;
  EntityId frameId;
};
// The layer and frame an op may paint; a frame id that is absent or null means the first frame.
Result<PaintTarget> resolvePaintTarget(const Document& doc, const Json* layerId,
                                       const Json* frameId, PaintMode mode = PaintMode::Pixels);

struct PixelDiff {
  EditCommand cmd;
  long long count = 0;
};
std::optional<PixelDiff> diffPixels(const EntityId& layerId, const EntityId& frameId,
                                    const Bytes& before, const Bytes& after);

// Records the cel's new pixels as one undo step (alpha lock applied) and answers the number of
// changed pixels; records nothing when nothing changes.
long long commitPixels(OpEditor& editor, const EntityId& layerId, const EntityId& frameId,
                       Bytes next);

std::optional<std::string> validateRampIndices(const Document& doc, const Json* indices);

}  // namespace zek
