#include "ops/op_args.hpp"

#include <cmath>
#include <limits>

#include "core/color/color_value.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_integer.hpp"
#include "core/util/message_values.hpp"
#include "core/util/utf16.hpp"
#include "ops/op_messages.hpp"

namespace zek {

std::string OpArgs::opName() const {
  const std::string* name = asText(get("op"));
  return name ? *name : std::string("undefined");
}

const Json* OpArgs::get(std::string_view name) const {
  return member(&op_, name);
}

const Json* member(const Json* record, std::string_view name) {
  return jsonMember(record, name);
}

std::optional<int> asInt(const Json* value) {
  auto v = jsonIntegerIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<double> asFinite(const Json* value) {
  if (!isFiniteNumber(value)) return std::nullopt;
  return value->get<double>();
}

const std::string* asText(const Json* value) {
  return jsonText(value);
}

const Json* asList(const Json* value) {
  return value && value->is_array() ? value : nullptr;
}

const Json* asRecord(const Json* value) {
  return value && value->is_object() ? value : nullptr;
}

bool isTrue(const Json* value) {
  return isJsonTrue(value);
}

std::string shown(const Json* value) {
  return quotedText(valueAsText(value));
}

std::string shownJson(const Json* value) {
  return quotedText(valueAsJsonText(value));
}

Result<ColorValue> colorTextValue(std::string_view text) {
  auto value = readColorText(text);
  if (!value) return fail(opRefusal(OpMessage::InvalidColor, {quotedText(text)}));
  return *value;
}

std::optional<std::string> trimmedName(const Json* value) {
  const std::string* text = asText(value);
  if (!text) return std::nullopt;
  std::string name = trimSpaces(*text);
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<Failure> intOutOfRange(std::string_view op, std::string_view name,
                                     const Json* value) {
  if (!value || !isJsonInteger(*value) || asInt(value)) return std::nullopt;
  return opRefusal(OpMessage::IntegerOutOfRange,
                   {std::string(name), std::string(op), shown(value)});
}

Failure wrongParam(const OpArgs& args, std::string_view name, std::string_view expected) {
  return fail(
      opRefusal(OpMessage::BadParams, {std::string(name), args.opName(), std::string(expected)}));
}

Status boolMember(const OpArgs& args, std::string_view param, std::string_view name) {
  const Json* value = member(args.get(param), name);
  if (!value || value->is_boolean()) return {};
  return wrongParam(args, std::string(param) + "." + std::string(name), "a boolean");
}

Result<bool> boolParam(const OpArgs& args, std::string_view name) {
  const Json* value = args.get(name);
  if (!value || !value->is_boolean()) return wrongParam(args, name, "a boolean");
  return value->get<bool>();
}

Result<std::string> textParam(const OpArgs& args, std::string_view name) {
  const std::string* text = asText(args.get(name));
  if (!text) return wrongParam(args, name, "a string");
  return *text;
}

Result<double> numberParam(const OpArgs& args, std::string_view name) {
  auto number = asFinite(args.get(name));
  if (!number) return wrongParam(args, name, "a number");
  return *number;
}

Result<std::optional<std::string>> optionalTextParam(const OpArgs& args, std::string_view name) {
  if (!args.has(name)) return std::optional<std::string>();
  auto text = textParam(args, name);
  if (!text) return text.failure();
  return std::optional<std::string>(std::move(text.value()));
}

}  // namespace zek
