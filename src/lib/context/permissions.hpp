#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace zek::host {

// The platform operations that the main window may call, per platform service ("fs",
// "dialog", "clipboard" …). The host's own native commands need no entry.
class PermissionSet {
 public:
  void allow(std::string service, std::set<std::string> operations);
  bool permits(std::string_view service, std::string_view operation) const;
  const std::map<std::string, std::set<std::string>, std::less<>>& services() const {
    return services_;
  }

 private:
  std::map<std::string, std::set<std::string>, std::less<>> services_;
};

// The main window's permission set of this build.
PermissionSet mainWindowPermissions();

}  // namespace zek::host
