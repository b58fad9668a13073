#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lib/commands/command_result.hpp"

namespace zek::host {

// The argument types of native commands: a JSON string; a JSON array of integers 0 to 255;
// a JSON integer 0 to 2^64 − 1; any JSON value.
enum class ArgType { Text, ByteList, Id, Any };

struct ArgSpec {
  std::string_view key;
  ArgType type;
};

// Arguments after decoding, each already of its declared type.
class DecodedArgs {
 public:
  const std::string& text(std::string_view key) const;
  const std::vector<std::uint8_t>& bytes(std::string_view key) const;
  std::uint64_t id(std::string_view key) const;
  const nlohmann::json& any(std::string_view key) const;

 private:
  friend std::variant<DecodedArgs, std::string> decodeArgs(std::string_view,
                                                           const std::vector<ArgSpec>&,
                                                           const nlohmann::json&);
  // An argument of any type is the caller's own value, not a copy (an agent's answer may be
  // large); the arguments given to decodeArgs must outlive what it answers.
  using Value =
      std::variant<std::string, std::vector<std::uint8_t>, std::uint64_t, const nlohmann::json*>;
  std::map<std::string, Value, std::less<>> values_;
};

// Reads each argument under its key, in the order given, and converts it to its type. The
// first one that fails ends the decoding with "invalid args `<key>` for command
// `<command>`: <reason>". Keys that are not asked for are ignored.
std::variant<DecodedArgs, std::string> decodeArgs(std::string_view command,
                                                  const std::vector<ArgSpec>& specs,
                                                  const nlohmann::json& args);

}  // namespace zek::host
