#pragma once
// What the document host's operations share: the tab an operation aims at.
#include "agent/host/agent_document_host.hpp"
#include "core/util/json.hpp"

namespace zek {

// The tab whose id equals `documentId` (null: the active tab), or the lookup's refusal that
// lists the open ids.
Result<HostTab> findHostTab(const DocumentHostApi& api, const Json* documentId);

// Writes the export of a saved tab (export_file.cpp).
void exportHostFile(const DocumentHostApi& api, const HostTab& tab, const Json& params,
                    AgentDone done);

}  // namespace zek
