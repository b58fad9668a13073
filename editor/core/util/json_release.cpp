#include "core/util/json_release.hpp"

namespace zek {

void releaseJson(Json& value) {
  if (value.is_array()) {
    auto& items = value.get_ref<Json::array_t&>();
    while (!items.empty()) {
      releaseJson(items.back());
      items.pop_back();
    }
  } else if (value.is_object()) {
    auto& members = value.get_ref<Json::object_t&>();
    while (!members.empty()) {
      releaseJson(members.back().second);
      members.pop_back();
    }
  }
  value = nullptr;
}

}  // namespace zek
