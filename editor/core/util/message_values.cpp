#include "core/util/message_values.hpp"

#include "core/util/json.hpp"
#include "core/util/json_number.hpp"
#include "core/util/json_write.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

template <class J>
std::string stringOf(const J& v, bool inList) {
  switch (v.type()) {
    case J::value_t::null:
      return inList ? "" : "null";
    case J::value_t::discarded:
      return inList ? "" : "undefined";
    case J::value_t::string:
      return v.template get<std::string>();
    case J::value_t::boolean:
      return v.template get<bool>() ? "true" : "false";
    case J::value_t::number_float:
      return formatNumber(v.template get<double>());
    case J::value_t::number_integer:
    case J::value_t::number_unsigned:
      return v.dump();
    case J::value_t::array: {
      std::string out;
      bool first = true;
      for (const auto& item : v) {
        if (!first) out += ',';
        first = false;
        out += stringOf(item, true);
      }
      return out;
    }
    default:
      return "[object Object]";
  }
}

template <class J>
const char* typeOf(const J* v) {
  if (!v || v->is_discarded()) return "undefined";
  if (v->is_number()) return "number";
  if (v->is_string()) return "string";
  if (v->is_boolean()) return "boolean";
  return "object";
}

template <class J>
std::string jsonOf(const J* v) {
  if (!v || v->is_discarded()) return "undefined";
  return dumpJson(*v);
}

}  // namespace

std::string quotedText(std::string_view text) {
  if (text.size() <= kQuotedUnits) return std::string(text);  // no more units than bytes
  std::size_t units = 0, end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::size_t width = nextCodePoint(text, i) > 0xFFFF ? 2 : 1;
    if (units + width > kQuotedUnits) return std::string(text.substr(0, start)) + "\u2026";
    units += width;
    end = i;
  }
  return std::string(text.substr(0, end));
}

std::string valueAsText(const Json& v) {
  return stringOf(v, false);
}
std::string valueAsText(const Json* v) {
  return v ? stringOf(*v, false) : "undefined";
}
std::string valueAsText(const nlohmann::json& v) {
  return stringOf(v, false);
}
std::string valueAsText(const nlohmann::json* v) {
  return v ? stringOf(*v, false) : "undefined";
}

std::string valueAsJsonText(const Json& v) {
  return jsonOf(&v);
}
std::string valueAsJsonText(const Json* v) {
  return jsonOf(v);
}
std::string valueAsJsonText(const nlohmann::json& v) {
  return jsonOf(&v);
}
std::string valueAsJsonText(const nlohmann::json* v) {
  return jsonOf(v);
}

const char* valueTypeName(const Json& v) {
  return typeOf(&v);
}
const char* valueTypeName(const Json* v) {
  return typeOf(v);
}
const char* valueTypeName(const nlohmann::json& v) {
  return typeOf(&v);
}
const char* valueTypeName(const nlohmann::json* v) {
  return typeOf(v);
}

}  // namespace zek
