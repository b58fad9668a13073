#include "agent/describe_context.hpp"

namespace zek {
namespace {

nlohmann::ordered_json pathOrNull(const std::optional<std::string>& path) {
  return path ? nlohmann::ordered_json(*path) : nlohmann::ordered_json();
}

}  // namespace

nlohmann::ordered_json describedDocument(const DescribeContext& context) {
  return {{"path", pathOrNull(context.documentPath)}, {"dirty", context.documentDirty}};
}

nlohmann::ordered_json describedDocument(const DescribedTab& tab) {
  return {{"path", pathOrNull(tab.path)}, {"dirty", tab.dirty}};
}

nlohmann::ordered_json describedTabs(const DescribeContext& context) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& tab : context.tabs) {
    list.push_back({{"id", tab.id},
                    {"title", tab.title},
                    {"active", tab.active},
                    {"path", pathOrNull(tab.path)},
                    {"dirty", tab.dirty}});
  }
  return list;
}

}  // namespace zek
