#include "lib/commands/args.hpp"

#include <cmath>
#include <optional>

#include "lib/commands/messages.hpp"

namespace zek::host {

namespace {

constexpr std::string_view kExpectText = "a string";
constexpr std::string_view kExpectBytes = "a sequence of bytes (integers 0 to 255)";
constexpr std::string_view kExpectByte = "a byte (an integer 0 to 255)";
constexpr std::string_view kExpectId = "an unsigned 64-bit integer";

// How a JSON value shows in a mismatch description.
std::string describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case nlohmann::json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case nlohmann::json::value_t::string:
      return "string " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case nlohmann::json::value_t::array:
      return "sequence";
    default:
      return "map";
  }
}

// An unsigned integer value of a JSON number, integral floats included; nothing for any other
// value. `negative` tells an integer below zero from a non-integer.
std::optional<std::uint64_t> unsignedOf(const nlohmann::json& value, bool* negative) {
  *negative = false;
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v < 0) {
      *negative = true;
      return std::nullopt;
    }
    return static_cast<std::uint64_t>(v);
  }
  if (value.is_number_float()) {
    double v = value.get<double>();
    if (!std::isfinite(v) || std::floor(v) != v) return std::nullopt;
    if (v < 0) {
      *negative = true;
      return std::nullopt;
    }
    if (v >= 18446744073709551616.0) return std::nullopt;
    return static_cast<std::uint64_t>(v);
  }
  return std::nullopt;
}

using Decoded =
    std::variant<std::string, std::vector<std::uint8_t>, std::uint64_t, const nlohmann::json*>;

// The value converted to its type, or the reason it cannot be.
std::variant<Decoded, std::string> convert(const nlohmann::json& value, ArgType type) {
  bool negative = false;
  switch (type) {
    case ArgType::Text:
      if (!value.is_string()) return msg::invalidType(describe(value), kExpectText);
      return Decoded(value.get<std::string>());
    case ArgType::Id: {
      if (auto id = unsignedOf(value, &negative)) return Decoded(*id);
      if (value.is_number()) return msg::invalidValue(describe(value), kExpectId);
      return msg::invalidType(describe(value), kExpectId);
    }
    case ArgType::ByteList: {
      if (!value.is_array()) return msg::invalidType(describe(value), kExpectBytes);
      std::vector<std::uint8_t> bytes;
      bytes.reserve(value.size());
      for (const auto& element : value) {
        auto byte = unsignedOf(element, &negative);
        if (!byte || *byte > 255) {
          if (!element.is_number()) return msg::invalidType(describe(element), kExpectByte);
          return msg::invalidValue(describe(element), kExpectByte);
        }
        bytes.push_back(static_cast<std::uint8_t>(*byte));
      }
      return Decoded(std::move(bytes));
    }
    case ArgType::Any:
      return Decoded(&value);
  }
  return Decoded(&value);
}

}  // namespace

std::variant<DecodedArgs, std::string> decodeArgs(std::string_view command,
                                                  const std::vector<ArgSpec>& specs,
                                                  const nlohmann::json& args) {
  DecodedArgs decoded;
  for (const auto& spec : specs) {
    const nlohmann::json* value = nullptr;
    if (args.is_object()) {
      auto it = args.find(spec.key);
      if (it != args.end()) value = &*it;
    }
    if (!value) return msg::invalidArgs(spec.key, command, msg::missingKey(command, spec.key));
    auto converted = convert(*value, spec.type);
    if (auto* reason = std::get_if<std::string>(&converted)) {
      return msg::invalidArgs(spec.key, command, *reason);
    }
    decoded.values_.emplace(std::string(spec.key), std::get<Decoded>(std::move(converted)));
  }
  return decoded;
}

const std::string& DecodedArgs::text(std::string_view key) const {
  return std::get<std::string>(values_.find(key)->second);
}

const std::vector<std::uint8_t>& DecodedArgs::bytes(std::string_view key) const {
  return std::get<std::vector<std::uint8_t>>(values_.find(key)->second);
}

std::uint64_t DecodedArgs::id(std::string_view key) const {
  return std::get<std::uint64_t>(values_.find(key)->second);
}

const nlohmann::json& DecodedArgs::any(std::string_view key) const {
  return *std::get<const nlohmann::json*>(values_.find(key)->second);
}

}  // namespace zek::host
