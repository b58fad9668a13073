#include "controller/actions/action_ops.hpp"

namespace zek {

std::optional<std::string> opErrorText(const OpResult& result) {
  if (opOk(result)) return std::nullopt;
  auto it = result.find("error");
  if (it != result.end() && it->is_string()) return it->get<std::string>();
  return std::string("op failed");
}

std::optional<Failure> opRefused(const OpResult& result) {
  if (opOk(result)) return std::nullopt;
  Failure refusal = opRefusalOf(result);
  if (refusal.message.empty()) refusal.message = "op failed";
  return refusal;
}

std::optional<EntityId> opAnsweredId(const OpResult& result, const char* key) {
  if (!opOk(result)) return std::nullopt;
  auto it = result.find(key);
  if (it == result.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

Op maskPointsOp(const std::vector<PixelPoint>& points) {
  Op list = Op::array();
  for (const auto& p : points) list.push_back(Op{{"x", p.x}, {"y", p.y}});
  return Op{{"points", std::move(list)}};
}

}  // namespace zek
