#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek::host {

// One entry of the file-system scope: an exact path, or a folder followed by "/**", which
// admits everything below the folder at any depth (not the folder itself, and not a sibling
// whose name merely begins with the folder's name).
class ScopePattern {
 public:
  // The pattern text with "$HOME" already replaced; its path part is resolved once here.
  static ScopePattern parse(std::string_view text);
  // Exactly this already resolved path, whatever characters its name holds.
  static ScopePattern exact(const std::filesystem::path& resolved);
  // This already resolved folder and the entries directly inside it (not deeper).
  static ScopePattern entriesOf(const std::filesystem::path& resolved);
  bool matches(const std::filesystem::path& resolved) const;
  const std::string& base() const { return base_; }
  bool recursive() const { return recursive_; }

 private:
  std::string base_;
  bool recursive_ = false;
  bool children_ = false;
};

// A path in the form the scope compares: a symbolic link is replaced by its target, the
// existing part is fully resolved and "." and ".." are folded in the rest. Nothing for a
// relative path, an unreadable link or a path that cannot be resolved.
std::optional<std::filesystem::path> resolveForScope(const std::filesystem::path& path);
// The refusal of a path the scope does not admit, naming where it leads when a link takes it
// elsewhere.
std::string scopeRefusal(const std::filesystem::path& path);

// The file-system scope of the application: allow and deny entries over resolved paths. It
// starts with the fixed entries of the build and grows at run time by single files; nothing
// is ever removed. Safe to use from any thread.
class FsScope {
 public:
  struct Patterns {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
  };
  explicit FsScope(const Patterns& patterns);

  // Whether the path is admitted: it resolves, matches no deny entry and matches an allow
  // entry.
  bool isAllowed(const std::filesystem::path& path) const { return admitted(path).has_value(); }
  // The resolved path when the path is admitted, else nothing. File operations act on this
  // one, never on the path as given: a link outside the scope that points into it is judged
  // by its target, and so the target, not the link's own folder, is what changes.
  std::optional<std::filesystem::path> admitted(const std::filesystem::path& path) const;
  // Admits exactly this path (not its folder). False when it cannot be resolved.
  bool allowFile(const std::filesystem::path& path);
  // Admits the folder and the entries directly inside it, as a folder picked in a dialog is
  // (files are exported into it). False when it cannot be resolved.
  bool allowFolderEntries(const std::filesystem::path& folder);

 private:
  mutable std::mutex mutex_;
  std::vector<ScopePattern> allow_;
  std::vector<ScopePattern> deny_;
};

// The fixed allow entries of the build, "$HOME" replaced by the home folder. No home folder
// gives no entries.
std::vector<std::string> expandHome(const std::vector<std::string>& patterns,
                                    const std::optional<std::string>& home);

}  // namespace zek::host
