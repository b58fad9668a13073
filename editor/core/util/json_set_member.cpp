#include "core/util/json_set_member.hpp"

#include <string>
#include <utility>

namespace zek {

void setJsonMember(nlohmann::ordered_json& object, std::string_view key,
                   nlohmann::ordered_json value) {
  if (!object.is_object()) object = nlohmann::ordered_json::object();
  auto& members = object.get_ref<nlohmann::ordered_json::object_t&>();
  for (auto& member : members) {
    if (member.first == key) {
      member.second = std::move(value);
      return;
    }
  }
  if (members.size() == members.capacity()) {
    nlohmann::ordered_json::object_t grown;
    grown.reserve(members.size() * 2 + 1);
    for (auto& member : members) grown.emplace_back(member.first, std::move(member.second));
    members.swap(grown);
  }
  members.emplace_back(std::string(key), std::move(value));
}

}  // namespace zek
