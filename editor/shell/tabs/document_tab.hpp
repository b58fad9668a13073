#pragma once
// One open document of the tab strip.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/history/document_editor.hpp"

namespace zek {

using TabId = std::string;

// The views saved when a tab was left: `doc` from the controller, `app` from the shell. Both
// are opaque here; whoever captured them reads them back.
struct TabViews {
  std::any doc;
  std::any app;
};

struct DocumentTab {
  TabId id;
  std::string title;
  std::optional<std::string> filePath;
  std::unique_ptr<DocumentEditor> editor;
  std::uint64_t savedRevision = 0;
  std::optional<TabViews> view;  // none while active, or while never left since opening

  bool dirty() const { return editor->revision() != savedRevision; }
  bool untitled() const { return !filePath.has_value(); }
};

// The last segment of a path ("/a/b/cat.zek" → "cat.zek").
std::string pathTitle(const std::string& path);
// Two paths name the same file when their canonical forms agree (symbolic links and "..",
// also for files that do not exist yet).
bool samePath(const std::string& a, const std::string& b);

}  // namespace zek
