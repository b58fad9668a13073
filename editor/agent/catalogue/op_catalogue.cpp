#include "agent/catalogue/op_catalogue.hpp"

#include <string_view>

namespace zek {

std::string_view embeddedAgentFile(std::string_view name);

const std::string& opCatalogue() {
  static const std::string text = [] {
    std::string body(embeddedAgentFile("op_catalogue.txt"));
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    return body;
  }();
  return text;
}

}  // namespace zek
