#pragma once
// The shell's account of the open documents for agents, kept current by the shell and read
// by the describe method.
#include <optional>
#include <string>
#include <vector>

#include "core/util/json.hpp"

namespace zek {

struct DescribedTab {
  std::string id;  // "tab-<n>"
  std::string title;
  bool active = false;
  std::optional<std::string> path;  // none for a document never saved
  bool dirty = false;
};

struct DescribeContext {
  std::optional<std::string> documentPath;  // of the active tab
  bool documentDirty = false;
  std::vector<DescribedTab> tabs;  // in tab order
  // The active tab's placed reference picture {name, imageWidth, imageHeight, placed}, or null.
  Json reference;
};

// {path, dirty} of the context's own document, and of one tab.
Json describedDocument(const DescribeContext& context);
Json describedDocument(const DescribedTab& tab);
// [{id, title, active, path, dirty}], in tab order.
Json describedTabs(const DescribeContext& context);

}  // namespace zek
