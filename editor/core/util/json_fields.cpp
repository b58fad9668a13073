#include "core/util/json_fields.hpp"

#include <cmath>

#include "core/util/json.hpp"

namespace zek {

const Json* jsonMember(const Json* object, std::string_view name) {
  if (!object || !object->is_object()) return nullptr;
  auto it = object->find(name);
  return it == object->end() ? nullptr : &*it;
}

bool isFiniteNumber(const Json* value) {
  return value && value->is_number() && std::isfinite(value->get<double>());
}

bool isJsonText(const Json* value, std::string_view text) {
  return value && value->is_string() && value->get_ref<const std::string&>() == text;
}

const std::string* jsonText(const Json* value) {
  return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

bool isJsonTrue(const Json* value) {
  return value && value->is_boolean() && value->get<bool>();
}

bool isJsonTruthy(const Json* value) {
  if (!value) return false;
  switch (value->type()) {
    case Json::value_t::boolean:
      return value->get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      double d = value->get<double>();
      return d != 0 && !std::isnan(d);
    }
    case Json::value_t::string:
      return !value->get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object:
      return true;
    default:
      return false;
  }
}

std::optional<std::int64_t> jsonIntegerIn(const Json* value, std::int64_t lo, std::int64_t hi) {
  if (!value || !value->is_number()) return std::nullopt;
  double d = value->get<double>();
  if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
  if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

}  // namespace zek
