#include "core/util/json_sorted.hpp"

#include <utility>

namespace zek {

nlohmann::json sortedJson(Json&& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      nlohmann::json out = nlohmann::json::object();
      auto& members = out.get_ref<nlohmann::json::object_t&>();
      // Of repeated keys the first one stands, as a converting copy keeps it.
      for (auto& [key, member] : value.get_ref<Json::object_t&>()) {
        members.emplace(key, sortedJson(std::move(member)));
      }
      return out;
    }
    case Json::value_t::array: {
      nlohmann::json out = nlohmann::json::array();
      auto& items = out.get_ref<nlohmann::json::array_t&>();
      auto& given = value.get_ref<Json::array_t&>();
      items.reserve(given.size());
      for (auto& item : given) items.push_back(sortedJson(std::move(item)));
      return out;
    }
    case Json::value_t::string:
      return std::move(value.get_ref<std::string&>());
    case Json::value_t::binary:
      return nlohmann::json::binary(std::move(value.get_binary()));
    default:
      return nlohmann::json(value);  // a number, a boolean or null: nothing to move
  }
}

}  // namespace zek
