#pragma once
// The document host the shell builds for agents: tabs looked up by id, .zek files opened as
// tabs, saves under the agents' save guard and exports written next to the document. All file
// access goes through what the shell gives it (the native commands agent_read_zek,
// agent_check_file and agent_write_file); the host holds no state of its own and reads the tabs at
// every call.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/document_host.hpp"
#include "core/model/document.hpp"

namespace zek {

struct HostTab {
  std::string id;
  std::optional<std::string> filePath;
  DocumentEditor* editor = nullptr;
  std::uint64_t savedRevision = 0;
};

struct OpenedTab {
  std::string documentId;
  bool alreadyOpen = false;
};

struct DocumentHostApi {
  std::function<std::vector<HostTab>()> getTabs;
  std::function<std::string()> getActiveTabId;
  // Reads the file, parses it and opens it as a tab (or activates the tab showing it).
  std::function<void(const std::string& path, std::function<void(Result<OpenedTab>)>)> openZekPath;
  // Saves the tab to its own file as the user's Save does; the written path, or the reason
  // the write failed (empty when the tab has gone and nothing was written).
  std::function<void(const std::string& tabId, std::function<void(Result<std::string>)>)> writeTab;
  // The native command agent_write_file: the absolute path written, or its failure text.
  std::function<void(const std::string& docPath, const std::string& rel, const Bytes& bytes,
                     std::function<void(Result<std::string>)>)>
      writeFile;
  // The native command agent_check_file: every check of agent_write_file, nothing written; the
  // path the write would answer, or the refusal.
  std::function<void(const std::string& docPath, const std::string& rel,
                     std::function<void(Result<std::string>)>)>
      checkFile;
  // True while the user has floating pixels, an open transform or a tween session on the tab's
  // document.
  std::function<bool(const std::string& tabId)> userEditing;
};

std::unique_ptr<DocumentHost> createDocumentHost(DocumentHostApi api);

// The export's file stem: the last segment of the path without its last extension, made
// file-name safe, or "untitled" when that leaves nothing.
std::string exportStem(const std::string& path);

}  // namespace zek
