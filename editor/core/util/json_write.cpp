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

// Where the text goes: a std::string, or a count of the bytes it would take.
struct ByteCount {
  std::size_t bytes = 0;
  ByteCount& operator+=(char) {
    ++bytes;
    return *this;
  }
  ByteCount& operator+=(std::string_view text) {
    bytes += text.size();
    return *this;
  }
  void append(std::size_t count, char) { bytes += count; }
};

// nlohmann's writer onto either.
template <class Out>
class OutAdapter final : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  explicit OutAdapter(Out& out) : out_(out) {}
  void write_character(char c) override { out_ += c; }
  void write_characters(const char* s, std::size_t length) override {
    out_ += std::string_view(s, length);
  }

 private:
  Out& out_;
};

template <class Out>
void appendQuoted(const std::string& text, Out& out) {
  if (!needsNoEscape(text)) {
    out += std::string_view(jsonQuote(text));
    return;
  }
  out += '"';
  out += std::string_view(text);
  out += '"';
}

// A string value: escaped as nlohmann escapes it, written onto the text without a copy of it.
template <class J, class Out>
void appendQuoted(const J& value, Out& out) {
  const auto& text = value.template get_ref<const std::string&>();
  if (needsNoEscape(text)) {
    appendQuoted(text, out);
    return;
  }
  nlohmann::detail::serializer<J> writer(std::make_shared<OutAdapter<Out>>(out), ' ',
                                         nlohmann::json::error_handler_t::replace);
  writer.dump(value, false, false, 0);
}

template <class J, class Out>
void write(const J& v, int indent, int depth, Out& out) {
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
      appendQuoted(v, out);
      return;
    case J::value_t::number_float: {
      const double d = v.template get<double>();
      out += std::string_view(std::isfinite(d) ? formatNumber(d) : "null");
      return;
    }
    case J::value_t::number_integer:
    case J::value_t::number_unsigned:
    case J::value_t::boolean:
    case J::value_t::null:
      out += std::string_view(v.dump());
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

std::string dumpJsonSized(const nlohmann::json& value) {
  ByteCount count;
  write(value, -1, 0, count);
  std::string out;
  out.reserve(count.bytes);
  write(value, -1, 0, out);
  return out;
}

std::string dumpJsonAround(const Json& object, std::string_view key, std::string text) {
  if (!object.is_object() || !object.contains(key)) return dumpJson(object);
  std::string before = "{", after;
  std::string* out = &before;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it != object.begin()) *out += ',';
    appendQuoted(it.key(), *out);
    *out += ':';
    if (it.key() == key) {
      out = &after;
      continue;
    }
    write(it.value(), -1, 1, *out);
  }
  after += '}';
  text.insert(0, before);
  text += after;
  return text;
}

std::string jsonQuote(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zek
