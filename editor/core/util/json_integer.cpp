#include "core/util/json_integer.hpp"

#include "core/util/json.hpp"
#include "core/util/rounding.hpp"

namespace zek {
namespace {
template <class J>
bool integerTest(const J& v) {
  if (v.is_number_integer()) return true;  // signed and unsigned
  return v.is_number_float() && isIntegral(v.template get<double>());
}
}  // namespace

bool isJsonInteger(const Json& value) {
  return integerTest(value);
}
bool isJsonInteger(const nlohmann::json& value) {
  return integerTest(value);
}

}  // namespace zek
