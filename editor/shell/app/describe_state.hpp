#pragma once
// What agents may read of the shell: the active document and every open tab.
#include <memory>

#include "agent/describe_context.hpp"
#include "core/util/json.hpp"

namespace zek {

class DocumentTabs;

struct ShellDescribeState : DescribeContext {
  // {"document": {"path", "dirty"}, "tabs": [{"id", "title", "active", "path", "dirty"}],
  //  "reference"}; a missing path is null.
  Json toJson() const;
};

std::shared_ptr<ShellDescribeState> describeTabs(const DocumentTabs& tabs);

}  // namespace zek
