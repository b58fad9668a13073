#pragma once
// The describe payload: the document's summary for agents, what the user is looking at and
// pointing at, and the shell's account of the open tabs.
#include <optional>
#include <string>

#include "agent/agent_outcome.hpp"
#include "agent/listener/agent_context.hpp"
#include "core/util/json.hpp"

namespace zek {

struct DescribeRequest {
  const DocumentEditor& editor;
  bool active = false;
  const Json* documentId = nullptr;  // null when the request named none
  // The layers are written as text beside the payload (DescribedPayload::layersText).
  bool layersAsText = false;
};

struct DescribedPayload {
  Json payload;
  // Where the style-guide files are looked for: the document's path, when it has one.
  std::optional<std::string> anchor;
  // With DescribeRequest::layersAsText: the text of the layer list, whose place in the
  // payload an empty list holds (dumpJsonAround writes them together).
  std::string layersText;
};

DescribedPayload buildDescribePayload(AgentContext& context, const DescribeRequest& request);

}  // namespace zek
