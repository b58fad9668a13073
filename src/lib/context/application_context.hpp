#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lib/assets/embedded_files.hpp"
#include "lib/context/permissions.hpp"
#include "lib/platform/rgba_picture.hpp"

namespace zek::host {

// A window the shell creates when the event loop is ready. Settings not listed are Qt's
// defaults (decorated, resizable, placed by the system).
struct WindowConfig {
  std::string label;
  std::string url;
  std::string title;
  int width = 0;
  int height = 0;
  bool transparent = false;
};

struct UpdateSettings {
  std::string endpoint;
  // Base64 of a minisign public-key file.
  std::string publicKey;
  // Certificates the update service is trusted by; empty: the system's store.
  std::string caFile;
};

// Where palettes are downloaded from (the Lospec palette service).
struct LospecSettings {
  std::string origin;
  // Certificates the download trusts; empty: the system's store.
  std::string caFile;
  // Connecting, sending and reading the whole answer.
  long timeoutMs = 10000;
};

struct PackageInfo {
  std::string name;
  std::string version;
  std::string author;
  std::string description;
  std::string packageName;
};

// Everything about the program that is fixed when it is built. Built once at start-up, then
// read-only; the file-system scope that grows at run time is a separate object built from
// `scopeAllow`.
struct ApplicationContext {
  std::string productName;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  std::vector<std::string> bundleIcons;
  UpdateSettings updates;
  LospecSettings lospec;
  PackageInfo package;
  RgbaPicture defaultWindowIcon;
  PermissionSet permissions;
  // Allow patterns of the file-system scope, "$HOME" standing for the home folder.
  std::vector<std::string> scopeAllow;
  std::vector<std::string> scopeDeny;
  EditorFiles editorFiles{{}};

  const WindowConfig& mainWindow() const { return windows.front(); }
};

// Builds the context from the build's settings and the bundled files. Fails (nothing, with
// the reason in `error`) only on broken build data, such as an undecodable window icon.
std::optional<ApplicationContext> generateContext(std::span<const EmbeddedFile> files,
                                                  std::string* error);

}  // namespace zek::host
