#pragma once
// What the agent listener reaches the editor through: the attached editor, readers of the live
// editing state and the shell's describe context, reference placement and document host.
// Every member reads the state when it is called, so the listener always sees the latest
// context.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/describe_context.hpp"
#include "agent/document_host.hpp"
#include "core/history/document_editor.hpp"
#include "core/tools/tool_options_store.hpp"
#include "core/util/json.hpp"
#include "core/util/rect.hpp"
#include "core/util/result.hpp"

namespace zek {

struct ActiveIds {
  EntityId layerId;  // empty when the document has no layer
  EntityId frameId;
};

struct SelectionPixels {
  std::vector<PixelPoint> points;  // on the canvas, in selection order
  Rect bounds;
};

struct ActiveColors {
  std::string fg;  // as set, without the palette variant's mapping
  std::string bg;
};

// Places (or, with png null, removes) a reference picture for an agent with the request's
// params, and answers later through `done`: {placed, imageWidth, imageHeight}, {removed} or a
// failure text.
using ReferenceDone = std::function<void(Result<Json>)>;
using ReferencePlacer = std::function<void(const Json& params, ReferenceDone done)>;

struct AgentContext {
  std::function<DocumentEditor&()> editor;
  std::function<void()> afterChange;
  std::function<ActiveIds()> getActive;
  std::function<std::optional<SelectionPixels>()> getSelection;
  std::function<std::shared_ptr<const DescribeContext>()> getDescribeContext;
  std::function<std::vector<CustomBrush>()> getCustomBrushes;
  std::function<ActiveColors()> getColors;
  std::function<void()> foldMoveSession;
  // Runs an edit of the active document with the editor's live previews taken out around it
  // (empty: the edit runs as it is).
  std::function<void(const std::function<void()>&)> besidePreviews;
  ReferencePlacer setReference;            // empty: placement unavailable
  std::function<DocumentHost*()> getHost;  // empty or null: no documentId targeting
};

// The listener through which outside agents reach the editor; the shell mounts it once, for
// the controller's whole life.
class AgentListener {
 public:
  virtual ~AgentListener() = default;
  virtual void mount(AgentContext context) = 0;
  virtual void unmount() = 0;
};

}  // namespace zek
