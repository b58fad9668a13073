#include "shell/app/describe_state.hpp"

#include "core/util/json.hpp"
#include "shell/tabs/document_tabs.hpp"

namespace zek {

Json ShellDescribeState::toJson() const {
  return {{"document", describedDocument(*this)},
          {"tabs", describedTabs(*this)},
          {"reference", reference}};
}

std::shared_ptr<ShellDescribeState> describeTabs(const DocumentTabs& tabs) {
  auto state = std::make_shared<ShellDescribeState>();
  const DocumentTab& active = tabs.activeTab();
  state->documentPath = active.filePath;
  state->documentDirty = active.dirty();
  for (const auto& tab : tabs.tabs())
    state->tabs.push_back({tab->id, tab->title, tab.get() == &active, tab->filePath, tab->dirty()});
  return state;
}

}  // namespace zek
