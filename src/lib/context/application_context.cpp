#include "lib/context/application_context.hpp"

#include "core/util/version.hpp"
#include "lib/config/build_settings.hpp"

namespace zek::host {

namespace {

// The default window icon: 32 × 32 raw RGBA samples. Read without Qt, since the context is
// built before the application exists and on another thread.
constexpr const char* kWindowIconPath = "icons/32x32.rgba";
constexpr int kWindowIconSide = 32;

std::optional<RgbaPicture> decodeIcon(const EditorFiles& files, std::string* error) {
  auto bytes = files.read(kWindowIconPath);
  if (!bytes || bytes->size() != kWindowIconSide * kWindowIconSide * 4) {
    *error = std::string("the bundled window icon ") + kWindowIconPath + " cannot be read";
    return std::nullopt;
  }
  return RgbaPicture{kWindowIconSide, kWindowIconSide, {bytes->begin(), bytes->end()}};
}

}  // namespace

std::optional<ApplicationContext> generateContext(std::span<const EmbeddedFile> files,
                                                  std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  ApplicationContext context;
  context.productName = "Zek Editor";
  context.version = std::string(appVersion());
  context.identifier = build::kAppIdentifier;
  context.windows.push_back(
      {"main", "index.html", "Zek Editor - Pixel Editor", 800, 600, /*transparent=*/true});
  context.bundleIcons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                         "icons/icon.icns", "icons/icon.ico"};
  context.updates = {build::kUpdateEndpoint, build::kUpdatePublicKey, ""};
  context.lospec = {build::kLospecOrigin, ""};
  context.package = {"Zek Editor", context.version, "The Zek Editor authors", "A pixel-art editor",
                     "zek-editor"};
  context.permissions = mainWindowPermissions();
  context.scopeAllow = {"$HOME/.zek",          "$HOME/.zek/**",        "$HOME/.zekeditor",
                        "$HOME/.zekeditor/**", "$HOME/.zekeditor-dev", "$HOME/.zekeditor-dev/**"};
  context.editorFiles = EditorFiles(files);
  auto icon = decodeIcon(context.editorFiles, error);
  if (!icon) return std::nullopt;
  context.defaultWindowIcon = std::move(*icon);
  return context;
}

}  // namespace zek::host
