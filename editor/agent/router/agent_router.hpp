#pragma once
// The editor's end of every agent request: runs one of the agent methods against the open
// documents through the op language and the undo history, and answers one JSON value or one
// English message. Methods that wait (describe, open, save, export, set reference, and the
// tools over them) answer from a posted step, so later requests can overtake them.
#include <cstddef>
#include <optional>
#include <string>

#include "agent/agent_outcome.hpp"
#include "agent/listener/agent_context.hpp"
#include "agent/router/touch_revisions.hpp"
#include "controller/seams/scheduler.hpp"
#include "core/util/json.hpp"

namespace zek {

// The pictures an agent gets back inside its answer. An empty member answers that the
// picture is unavailable in this build.
struct AgentCapture {
  // {png, width, height, scale} of one frame (already checked) at the requested scale.
  std::function<AgentOutcome(const DocumentEditor& editor, const std::string& frameId,
                             const Json& scale)>
      renderScreenshot;
  // {png, json, width, height, columns, rows, cells, frames, skippedSlices}.
  std::function<AgentOutcome(const DocumentEditor& editor, const Json& params)> buildSpriteSheet;
};

// Adds the project's style-guide files to a describe payload (anchored at the document's
// path, when it has one) and answers later. Empty: the payload goes out as it is.
using StyleGuideAttacher =
    std::function<void(Json payload, std::optional<std::string> anchor, AgentDone done)>;

// The screenshot and sprite-sheet builders of the agent layer.
AgentCapture standardAgentCapture();

// The most ops one applyOps request takes; a longer list is refused before any op runs.
inline constexpr std::size_t kMaxTransactionOps = 10'000;

struct AgentRouterServices {
  AgentCapture capture;
  StyleGuideAttacher attachStyleGuide;
};

class AgentRouter {
 public:
  // The scheduler must outlive the router.
  explicit AgentRouter(Scheduler& scheduler, AgentRouterServices services = {});

  // Runs `method` with `params` (null reads as an empty object; a value that is not an object
  // has no members) and calls `done` exactly once. The parameters are handed on by move down
  // to the op, never copied.
  void route(AgentContext& context, const std::string& method, Json params, AgentDone done);

  const AgentTouchRevisions& touchRevisions() const { return touched_; }

 private:
  // Each method may take what it passes on out of `params`.
  using Method = void (AgentRouter::*)(AgentContext&, Json&, AgentDone);
  static Method findMethod(const std::string& name);
  // A continuation that hands the outcome on from a posted step.
  AgentDone later(AgentDone done);

  void describe(AgentContext& c, Json& params, AgentDone done);
  // Describe for a tool, whose answer is text: the payload as its compact JSON text, the
  // layer list written at once instead of held as values.
  void describeText(AgentContext& c, Json& params, AgentDone done);
  void describeAs(AgentContext& c, Json& params, bool asText, AgentDone done);
  void applyOp(AgentContext& c, Json& params, AgentDone done);
  void applyOps(AgentContext& c, Json& params, AgentDone done);
  void readPixels(AgentContext& c, Json& params, AgentDone done);
  void undo(AgentContext& c, Json& params, AgentDone done);
  void redo(AgentContext& c, Json& params, AgentDone done);
  void screenshot(AgentContext& c, Json& params, AgentDone done);
  void exportSpriteSheet(AgentContext& c, Json& params, AgentDone done);
  void openDocument(AgentContext& c, Json& params, AgentDone done);
  void saveDocument(AgentContext& c, Json& params, AgentDone done);
  void exportFile(AgentContext& c, Json& params, AgentDone done);
  void setReference(AgentContext& c, Json& params, AgentDone done);
  void listTools(AgentContext& c, Json& params, AgentDone done);
  void callTool(AgentContext& c, Json& params, AgentDone done);

  void stepHistory(AgentContext& c, const Json& params, bool forward, AgentDone done);

  Scheduler& scheduler_;
  AgentRouterServices services_;
  AgentTouchRevisions touched_;
};

}  // namespace zek
