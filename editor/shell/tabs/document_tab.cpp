#include "shell/tabs/document_tab.hpp"

#include <filesystem>
#include <system_error>

namespace zek {

std::string pathTitle(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

namespace {

std::filesystem::path canonicalForm(const std::string& text) {
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(text, ec);
  if (ec) canonical = std::filesystem::absolute(text, ec);
  return canonical.lexically_normal();
}

}  // namespace

bool samePath(const std::string& a, const std::string& b) {
  return a == b || canonicalForm(a) == canonicalForm(b);
}

}  // namespace zek
