#pragma once
// What the agents' document host asks of the shell besides the tab list and the controller:
// a .zek file opened into a tab, and a tab written to its file. The App is one.
#include <functional>
#include <optional>
#include <string>

#include "core/util/result.hpp"
#include "file_service/file_outcome.hpp"
#include "shell/tabs/document_tab.hpp"

namespace zek {

// The path a save wrote, or none when it was cancelled or failed.
using SavedPath = std::function<void(std::optional<std::string>)>;
// The same with the reason of a failure: done with the path, cancelled (no such tab, or the
// dialog closed) or failed with the error the file service logged.
using WrittenTab = std::function<void(FileOutcome<std::string>)>;

// The answer of opening a document for an agent.
struct OpenedDocument {
  TabId documentId;
  bool alreadyOpen = false;
};

class TabFiles {
 public:
  virtual ~TabFiles() = default;

  // Saves the tab to its file (asking for one when it has none) and marks it saved; answers
  // the written path, cancelled when there is no such tab or the dialog was cancelled, or the
  // failure of the write.
  virtual void writeTab(const TabId& id, WrittenTab done) = 0;
  // Opens a .zek file into a tab (or activates the tab that shows it); fails with the text
  // of the reason.
  virtual void openZekPath(const std::string& path,
                           std::function<void(Result<OpenedDocument>)> done) = 0;
};

}  // namespace zek
