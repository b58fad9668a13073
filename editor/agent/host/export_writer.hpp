#pragma once
// Writes the files of one export in order. Every target first passes the export-path guard and
// the native check, so a refused target writes nothing at all; then each file's bytes are made
// just before it is written. A write that fails after that stops the export (files written
// before it stay).
#include <functional>
#include <string>
#include <vector>

#include "agent/host/agent_document_host.hpp"
#include "core/util/json.hpp"

namespace zek {

struct PlannedFile {
  Json target;  // relative to the document's folder, as the guard reads it
  std::function<Result<Bytes>()> bytes;
};

struct ExportPlan {
  std::vector<PlannedFile> files;
  Json fields = Json::object();  // what the answer carries after `written`
};

void writeExportPlan(const DocumentHostApi& api, const std::string& documentPath, ExportPlan plan,
                     AgentDone done);

// UTF-8 bytes of a text.
Bytes textBytes(const std::string& text);

}  // namespace zek
