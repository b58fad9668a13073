#include "core/util/json_write.hpp"

#include <cmath>

#include "core/util/json.hpp"
#include "core/util/json_number.hpp"

namespace zek {
namespace {

// Text that JSON writes as it stands between its quotes: printable ASCII
// without quote or backslash. Everything else goes through nlohmann's escaping.
bool needsNoEscape(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) return false;
  }
  return true;
}

void appendQuoted(const std::string& text, std::string& out) {
  if (!needsNoEscape(text)) {
    out += jsonQuote(text);
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

template <class J>
void write(const J& v, int indent, int depth, std::string& out) {
  auto newline = [&](int level) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent * level), ' ');
  };
  switch (v.type()) {
    case J::value_t::object: {
      if (v.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        appendQuoted(it.key(), out);
        out += indent < 0 ? ":" : ": ";
        write(it.value(), indent, depth + 1, out);
      }
      newline(depth);
      out += '}';
      return;
    }
    case J::value_t::array: {
      if (v.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& item : v) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        write(item, indent, depth + 1, out);
      }
      newline(depth);
      out += ']';
      return;
    }
    case J::value_t::string:
      appendQuoted(v.template get_ref<const std::string&>(), out);
      return;
    case J::value_t::number_float: {
      const double d = v.template get<double>();
      out += std::isfinite(d) ? formatNumber(d) : "null";
      return;
    }
    case J::value_t::number_integer:
    case J::value_t::number_unsigned:
    case J::value_t::boolean:
    case J::value_t::null:
      out += v.dump();
      return;
    default:  // binary and discarded values have no JSON text
      out += "null";
      return;
  }
}

template <class J>
std::string dumpAny(const J& value, int indent) {
  std::string out;
  write(value, indent, 0, out);
  return out;
}

}  // namespace

std::string dumpJson(const Json& value, int indent) {
  return dumpAny(value, indent);
}

std::string dumpJson(const nlohmann::json& value, int indent) {
  return dumpAny(value, indent);
}

std::string jsonQuote(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zek
