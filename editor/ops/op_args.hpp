#pragma once
// Typed reading of an op's parameters. A null pointer stands for a missing parameter; JSON
// null is a present value that each reader refuses unless it says otherwise.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/color/color_value.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

class OpArgs {
 public:
  explicit OpArgs(const Json& op) : op_(op) {}
  const Json& op() const { return op_; }
  std::string opName() const;
  // The member, or null when absent.
  const Json* get(std::string_view name) const;
  bool has(std::string_view name) const { return get(name) != nullptr; }

 private:
  const Json& op_;
};

// Readers of single values (also for members of nested records).
const Json* member(const Json* record, std::string_view name);
// An integer value (finite, equal to its floor; 2.0 is one, "2" is not) that fits an int.
std::optional<int> asInt(const Json* value);
std::optional<double> asFinite(const Json* value);
const std::string* asText(const Json* value);
const Json* asList(const Json* value);
const Json* asRecord(const Json* value);
bool isTrue(const Json* value);
// The value as text in a message (valueAsText: "undefined" when missing), quoted as every
// message quotes a value (quotedText: a long one cut short).
std::string shown(const Json* value);
// The value as JSON text ("undefined" when missing), quoted the same way.
std::string shownJson(const Json* value);
// A colour parameter's text read strictly (readColorText): its value, or the refusal
// "invalid color: <text>".
Result<ColorValue> colorTextValue(std::string_view text);
// A name parameter with its white space trimmed (trimSpaces); none when it is not text or only
// white space.
std::optional<std::string> trimmedName(const Json* value);

// Parameters an op stores, read with their JSON type checked first: the value, or the failure
// "invalid parameter '<name>' for op '<op>': expected <type>". A missing member fails as well;
// the `optional` readers answer none for it (JSON null is still a wrong type).
Result<bool> boolParam(const OpArgs& args, std::string_view name);
Result<std::string> textParam(const OpArgs& args, std::string_view name);
Result<double> numberParam(const OpArgs& args, std::string_view name);
Result<std::optional<std::string>> optionalTextParam(const OpArgs& args, std::string_view name);
// A boolean member of a record parameter: absent passes, any other value than true or false
// is refused naming it as "<param>.<member>".
Status boolMember(const OpArgs& args, std::string_view param, std::string_view name);
// "parameter '<name>' of op '<op>' is out of range: <value> (an integer from -2147483648 to
// 2147483647)" for an integer an int does not hold; none for any other value, which the
// reader's own message names.
std::optional<Failure> intOutOfRange(std::string_view op, std::string_view name, const Json* value);
// The failure for a parameter that is not the expected type (say "a list of layer ids").
Failure wrongParam(const OpArgs& args, std::string_view name, std::string_view expected);

}  // namespace zek
