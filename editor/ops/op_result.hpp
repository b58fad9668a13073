#pragma once
// Results of ops: {ok: true, changed, ids…} or {ok: false, error}, as ordered JSON so that
// the agent interface can send them as they are.
#include <string>

#include <nlohmann/json.hpp>

namespace zek {

using OpResult = nlohmann::ordered_json;
using Op = nlohmann::ordered_json;

inline OpResult opFailure(std::string message) {
  return OpResult{{"ok", false}, {"error", std::move(message)}};
}
inline OpResult opSuccess(long long changed) {
  return OpResult{{"ok", true}, {"changed", changed}};
}
// {ok, changed, <key>: value}, in that order (the id an op made or addressed).
inline OpResult opSuccessWith(long long changed, const char* key, const OpResult& value) {
  OpResult result = opSuccess(changed);
  result[key] = value;
  return result;
}
inline bool opOk(const OpResult& result) {
  auto it = result.find("ok");
  return it != result.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace zek
