#pragma once
// Results of ops: {ok: true, changed, ids…} or {ok: false, error}, as ordered JSON so that
// the agent interface can send them as they are.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {
class OpResult;
}  // namespace zek

// An OpResult placed into JSON is its JSON.
template <>
struct nlohmann::adl_serializer<zek::OpResult> {
  template <class BasicJson>
  static void to_json(BasicJson& json, const zek::OpResult& result);
};

namespace zek {

using Op = Json;

// An op's answer: the JSON agents read and, beside it for a refusal made from the table of
// messages, that message's name and arguments, which the JSON does not show.
class OpResult : public Json {
 public:
  using Json::Json;
  OpResult() = default;
  OpResult(Json json) : Json(std::move(json)) {}

  // The refusal's message name ("" when it has none) and arguments.
  std::string_view refusalId;
  std::vector<std::string> refusalArgs;
};

inline OpResult opFailure(std::string message) {
  return OpResult{{"ok", false}, {"error", std::move(message)}};
}
inline OpResult opFailure(Failure failure) {
  OpResult result = opFailure(std::move(failure.message));
  result.refusalId = failure.id;
  result.refusalArgs = std::move(failure.args);
  return result;
}
inline OpResult opSuccess(long long changed) {
  return OpResult{{"ok", true}, {"changed", changed}};
}
// {ok, changed, <key>: value}, in that order (the id an op made or addressed).
inline OpResult opSuccessWith(long long changed, const char* key, const Json& value) {
  OpResult result = opSuccess(changed);
  result[key] = value;
  return result;
}
inline bool opOk(const Json& result) {
  auto it = result.find("ok");
  return it != result.end() && it->is_boolean() && it->get<bool>();
}
// A refused op's failure: its error text with the message's name and arguments; an empty one
// for an accepted op.
inline Failure opRefusalOf(const OpResult& result) {
  if (opOk(result)) return {};
  auto it = result.find("error");
  std::string text = it != result.end() && it->is_string() ? it->get<std::string>() : std::string();
  return Failure{std::move(text), result.refusalId, result.refusalArgs};
}

}  // namespace zek

template <class BasicJson>
void nlohmann::adl_serializer<zek::OpResult>::to_json(BasicJson& json,
                                                      const zek::OpResult& result) {
  json = BasicJson(static_cast<const zek::Json&>(result));
}
