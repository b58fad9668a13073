#pragma once
// Names made unique as an importer hands them out: a taken name gets " (2)", " (3)", … after
// its base.
#include <set>
#include <string>

namespace zek {

class UniqueNames {
 public:
  std::string claim(const std::string& base) {
    std::string name = base;
    for (int n = 2; taken_.count(name); ++n) name = base + " (" + std::to_string(n) + ")";
    taken_.insert(name);
    return name;
  }

 private:
  std::set<std::string> taken_;
};

}  // namespace zek
