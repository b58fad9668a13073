#pragma once
// What the agent listener and the router reach the editor through: the active tab's editor,
// readers of the live editing state and what only the shell knows (its describe context, the
// reference placement and the document host). Every member reads the state when it is called,
// so the router always sees the latest context.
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

// The answer of a reference placement, given later: {placed, imageWidth, imageHeight},
// {removed} or a failure text.
using ReferenceDone = std::function<void(Result<Json>)>;

class AgentContext {
 public:
  virtual ~AgentContext() = default;
  // The active tab's editor, as its history knows it.
  virtual DocumentEditor& editor() = 0;
  // The active document was changed past the controller: the window's view follows.
  virtual void afterChange() = 0;
  virtual ActiveIds activeIds() = 0;
  // The live selection on the active document; none without one.
  virtual std::optional<SelectionPixels> selection() = 0;
  // The shell's account of the tabs and the reference picture; null when there is none.
  virtual std::shared_ptr<const DescribeContext> describeContext() = 0;
  virtual std::vector<CustomBrush> customBrushes() = 0;
  virtual ActiveColors colors() = 0;
  // Folds a lifted move back into the document, when one is lifted.
  virtual void foldMoveSession() = 0;
  // Runs an edit of the active document with the editor's live previews taken out around it.
  virtual void besidePreviews(const std::function<void()>& edit) = 0;
  // False when this editor places no reference pictures: agents are told placement is
  // unavailable, and setReference is never called.
  virtual bool placesReferences() = 0;
  // Places (or, with png null, removes) the active tab's reference picture with the request's
  // params, and answers later through `done`.
  virtual void setReference(const Json& params, ReferenceDone done) = 0;
  // The agents' document host; null: no documentId targeting and no file access.
  virtual DocumentHost* host() = 0;
};

// The listener through which outside agents reach the editor; the shell mounts it once, for
// the controller's whole life.
class AgentListener {
 public:
  virtual ~AgentListener() = default;
  // The context must outlive the mount: until unmount, a newer mount or the listener's end.
  virtual void mount(AgentContext& context) = 0;
  virtual void unmount() = 0;
};

}  // namespace zek
