#include "core/util/json_set_member.hpp"

#include <string>
#include <utility>

#include "core/util/json.hpp"

namespace zek {

void setJsonMember(Json& object, std::string_view key, Json value) {
  if (!object.is_object()) object = Json::object();
  auto& members = object.get_ref<Json::object_t&>();
  for (auto& member : members) {
    if (member.first == key) {
      member.second = std::move(value);
      return;
    }
  }
  if (members.size() == members.capacity()) {
    Json::object_t grown;
    grown.reserve(members.size() * 2 + 1);
    for (auto& member : members) grown.emplace_back(member.first, std::move(member.second));
    members.swap(grown);
  }
  members.emplace_back(std::string(key), std::move(value));
}

}  // namespace zek
