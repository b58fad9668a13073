#pragma once
// The string lookup of the interface language, as the controller sees it: a key and its
// arguments (already printed as texts) give the localised text.
#include <string>
#include <string_view>
#include <vector>

namespace zek {

class Strings {
 public:
  virtual ~Strings() = default;
  virtual std::string text(std::string_view key,
                           const std::vector<std::string>& args = {}) const = 0;
};

}  // namespace zek
