#include "lib/scope/fs_scope.hpp"

#include "lib/commands/messages.hpp"

namespace zek::host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecursive = "/**";

std::string resolvedText(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  return (ec ? path.lexically_normal() : resolved).string();
}

}  // namespace

ScopePattern ScopePattern::parse(std::string_view text) {
  ScopePattern pattern;
  if (text.size() >= kRecursive.size() &&
      text.substr(text.size() - kRecursive.size()) == kRecursive) {
    pattern.recursive_ = true;
    text.remove_suffix(kRecursive.size());
    if (text.empty()) text = "/";
  }
  pattern.base_ = resolvedText(fs::path(text));
  return pattern;
}

ScopePattern ScopePattern::exact(const fs::path& resolved) {
  ScopePattern pattern;
  pattern.base_ = resolved.native();
  return pattern;
}

ScopePattern ScopePattern::entriesOf(const fs::path& resolved) {
  ScopePattern pattern = exact(resolved);
  pattern.children_ = true;
  return pattern;
}

bool ScopePattern::matches(const fs::path& resolved) const {
  const std::string& text = resolved.native();
  if (children_) return text == base_ || resolved.parent_path().native() == base_;
  if (!recursive_) return text == base_;
  std::string prefix = base_.back() == '/' ? base_ : base_ + "/";
  return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<fs::path> resolveForScope(const fs::path& path) {
  if (!path.is_absolute()) return std::nullopt;
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    fs::path link = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    target = link.is_absolute() ? link : path.parent_path() / link;
  }
  fs::path resolved = fs::weakly_canonical(target, ec);
  if (ec) return std::nullopt;
  return resolved;
}

std::string scopeRefusal(const fs::path& path) {
  auto resolved = resolveForScope(path);
  if (resolved && *resolved != path.lexically_normal()) {
    return msg::forbiddenPath(path.string(), resolved->string());
  }
  return msg::forbiddenPath(path.string());
}

FsScope::FsScope(const Patterns& patterns) {
  for (const auto& text : patterns.allow) allow_.push_back(ScopePattern::parse(text));
  for (const auto& text : patterns.deny) deny_.push_back(ScopePattern::parse(text));
}

std::optional<fs::path> FsScope::admitted(const fs::path& path) const {
  auto resolved = resolveForScope(path);
  if (!resolved) return std::nullopt;
  std::lock_guard lock(mutex_);
  for (const auto& entry : deny_) {
    if (entry.matches(*resolved)) return std::nullopt;
  }
  for (const auto& entry : allow_) {
    if (entry.matches(*resolved)) return resolved;
  }
  return std::nullopt;
}

bool FsScope::allowFile(const fs::path& path) {
  auto resolved = resolveForScope(path);
  if (!resolved) return false;
  std::lock_guard lock(mutex_);
  for (const auto& entry : allow_) {
    if (!entry.recursive() && entry.base() == resolved->native()) return true;
  }
  allow_.push_back(ScopePattern::exact(*resolved));
  return true;
}

bool FsScope::allowFolderEntries(const fs::path& folder) {
  auto resolved = resolveForScope(folder);
  if (!resolved) return false;
  std::lock_guard lock(mutex_);
  allow_.push_back(ScopePattern::entriesOf(*resolved));
  return true;
}

std::vector<std::string> expandHome(const std::vector<std::string>& patterns,
                                    const std::optional<std::string>& home) {
  std::vector<std::string> out;
  if (!home || home->empty()) return out;
  constexpr std::string_view kHome = "$HOME";
  for (const auto& pattern : patterns) {
    if (pattern.compare(0, kHome.size(), kHome) == 0) {
      out.push_back(*home + pattern.substr(kHome.size()));
    } else {
      out.push_back(pattern);
    }
  }
  return out;
}

}  // namespace zek::host
