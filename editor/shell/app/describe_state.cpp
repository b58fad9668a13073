#include "shell/app/describe_state.hpp"

#include "shell/tabs/document_tabs.hpp"

namespace zek {

namespace {

nlohmann::ordered_json pathJson(const std::optional<std::string>& path) {
  return path ? nlohmann::ordered_json(*path) : nlohmann::ordered_json();
}

}  // namespace

nlohmann::ordered_json ShellDescribeState::toJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& tab : tabs) {
    list.push_back({{"id", tab.id},
                    {"title", tab.title},
                    {"active", tab.active},
                    {"path", pathJson(tab.path)},
                    {"dirty", tab.dirty}});
  }
  return {{"document", {{"path", pathJson(documentPath)}, {"dirty", documentDirty}}},
          {"tabs", std::move(list)},
          {"reference", reference}};
}

std::shared_ptr<const ShellDescribeState> describeTabs(const DocumentTabs& tabs) {
  auto state = std::make_shared<ShellDescribeState>();
  const DocumentTab& active = tabs.activeTab();
  state->documentPath = active.filePath;
  state->documentDirty = active.dirty();
  for (const auto& tab : tabs.tabs())
    state->tabs.push_back({tab->id, tab->title, tab.get() == &active, tab->filePath, tab->dirty()});
  return state;
}

}  // namespace zek
