#pragma once
// The export-path guard: an agent's export lands in the document's folder or below it, named
// by plain relative segments. The native write checks the boundary again on the resolved
// folders.
#include <string>

#include "agent/agent_outcome.hpp"
#include "core/util/json.hpp"

namespace zek {

// The text before the last "/" of the path; "/" when it has none or only a leading one.
std::string folderOfPath(const std::string& path);

// The target (any JSON value; only texts can pass) as an absolute path below the document's
// folder, or the guard's refusal.
Result<std::string> checkExportTarget(const std::string& documentPath, const Json& target);

}  // namespace zek
