#pragma once
// What agents may read of the shell: the active document and every open tab.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zek {

class DocumentTabs;

struct DescribedTab {
  std::string id;
  std::string title;
  bool active = false;
  std::optional<std::string> path;
  bool dirty = false;
};

struct ShellDescribeState {
  std::optional<std::string> documentPath;  // the active tab's file
  bool documentDirty = false;
  std::vector<DescribedTab> tabs;  // in tab order
  // The reference picture placed on the active tab's canvas; null while there is none.
  nlohmann::ordered_json reference;

  // {"document": {"path", "dirty"}, "tabs": [{"id", "title", "active", "path", "dirty"}],
  //  "reference"}; a missing path is null.
  nlohmann::ordered_json toJson() const;
};

std::shared_ptr<const ShellDescribeState> describeTabs(const DocumentTabs& tabs);

}  // namespace zek
