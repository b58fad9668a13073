// find_style_files: the style-guide files of a document's folder and of every folder above
// it up to the home folder (or the root), nearest first; and open_deeplink, which hands an
// install link of an outside code editor to the system.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "lib/commands/agent_paths.hpp"
#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform/services.hpp"
#include "lib/platform/text_file.hpp"

namespace zek::host {

namespace {

constexpr const char* kStyleFileName = "ZEKSTYLE.md";
constexpr std::array<std::string_view, 3> kDeeplinkPrefixes{"cursor://",
                                                            "vscode:", "vscode-insiders:"};

}  // namespace

CommandResult find_style_files(const AppHandle&, const DecodedArgs& args) {
  const std::string& anchor = args.text("anchor");
  if (anchor.empty() || anchor.front() != '/') {
    return CommandResult::failure(std::string(msg::kAnchorNotAbsolute));
  }
  const char* home = std::getenv("HOME");
  std::optional<std::vector<std::string>> homeParts;
  if (home && *home == '/') homeParts = agent_paths::components(home);
  const auto parts = agent_paths::components(anchor);
  nlohmann::json found = nlohmann::json::array();
  // A NUL inside the anchor would cut every path short: such an anchor names no folder.
  if (anchor.find('\0') != std::string::npos) return CommandResult::success(std::move(found));
  for (std::size_t depth = parts.empty() ? 0 : parts.size() - 1;; --depth) {
    const std::string folder = agent_paths::joinAbsolute(parts, depth);
    const std::string candidate = (depth == 0 ? folder : folder + "/") + kStyleFileName;
    TextRead read = readTextFile(candidate, kMaxStyleFileBytes);
    if (read.status == TextReadStatus::Ok) {
      found.push_back(
          nlohmann::json::object({{"path", candidate}, {"text", std::move(read.text)}}));
    }
    const bool atHome = homeParts && homeParts->size() == depth &&
                        std::equal(homeParts->begin(), homeParts->end(), parts.begin());
    if (atHome || depth == 0) break;
  }
  return CommandResult::success(std::move(found));
}

CommandResult open_deeplink(const AppHandle& app, const DecodedArgs& args) {
  const std::string& url = args.text("url");
  bool allowed = false;
  for (auto prefix : kDeeplinkPrefixes) allowed = allowed || url.starts_with(prefix);
  if (!allowed) return CommandResult::failure(msg::schemeNotAllowed(url));
  const auto& launcher = app.platform().launcher;
  if (!launcher) return CommandResult::failure(msg::notAvailable("open_deeplink"));
  if (auto error = launcher->open(url)) return CommandResult::failure(*error);
  return CommandResult::success(nullptr);
}

}  // namespace zek::host
