#include "agent/describe_context.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

Json pathOrNull(const std::optional<std::string>& path) {
  return path ? Json(*path) : Json();
}

}  // namespace

Json describedDocument(const DescribeContext& context) {
  return {{"path", pathOrNull(context.documentPath)}, {"dirty", context.documentDirty}};
}

Json describedDocument(const DescribedTab& tab) {
  return {{"path", pathOrNull(tab.path)}, {"dirty", tab.dirty}};
}

Json describedTabs(const DescribeContext& context) {
  auto list = Json::array();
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
