/*
 * Tells whether the clipboard holds a picture, as a copied file or as image data, and sets the
 * open-hand cursor. Both clipboard commands ask clipboard_file_path first and judge the file by
 * its extension, without reading its contents. An absent platform service counts as an empty
 * clipboard or as nothing to do, not as a failure.
 */
#include <sys/stat.h>

#include <QUrl>
#include <array>

#include "lib/commands/bodies.hpp"
#include "lib/platform/services.hpp"
#include "lib/scope/fs_scope.hpp"

namespace zek::host {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 5> kPictureExtensions = {"png", "jpg", "jpeg", "gif",
                                                                "webp"};

// Decodes and encodes again: an invalid byte such as FF becomes U+FFFD, comes back as EF BF BD and
// so differs from the input.
bool isValidUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8() ==
         QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<fs::path> clipboard_file_path(const AppHandle& app) {
  const auto& clipboard = app.platform().clipboard;
  if (!clipboard) return std::nullopt;
  auto text = clipboard->fileUrl();
  if (!text) return std::nullopt;
  QUrl url(QString::fromStdString(*text));
  if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
  QString path = url.toLocalFile();
  if (path.isEmpty()) return std::nullopt;
  std::string native = path.toStdString();
  struct stat info {};
  // stat follows symbolic links, so a link whose target is gone yields nothing, while a folder
  // passes.
  if (::stat(native.c_str(), &info) != 0) return std::nullopt;
  return fs::path(native);
}

bool is_image_file(const fs::path& path) {
  std::string name = path.filename().string();
  auto dot = name.rfind('.');
  // A leading dot starts a hidden name, not an extension: ".png" is no picture, "a.b.PNG" is one.
  if (dot == std::string::npos || dot == 0) return false;
  std::string extension = name.substr(dot + 1);
  if (!isValidUtf8(extension)) return false;
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (auto known : kPictureExtensions) {
    if (extension == known) return true;
  }
  return false;
}

CommandResult clipboard_has_image(const AppHandle& app, const DecodedArgs&) {
  // A file on the clipboard settles the answer: for a copied text file it is false even if image
  // data lies beside it.
  if (auto path = clipboard_file_path(app)) return CommandResult::success(is_image_file(*path));
  const auto& clipboard = app.platform().clipboard;
  return CommandResult::success(clipboard && clipboard->hasImage());
}

CommandResult clipboard_file_status(const AppHandle& app, const DecodedArgs&) {
  auto path = clipboard_file_path(app);
  if (!path) return CommandResult::success(nlohmann::json{{"kind", "none"}});
  if (!is_image_file(*path)) return CommandResult::success(nlohmann::json{{"kind", "nonImage"}});
  // Only a picture enters the scope, and it does so before the caller learns its path.
  app.scope().allowFile(*path);
  return CommandResult::success(nlohmann::json{{"kind", "image"}, {"path", path->string()}});
}

CommandResult set_hand_cursor(const AppHandle& app, const DecodedArgs&) {
  auto cursor = app.platform().cursor;
  if (!cursor) return CommandResult::success(nullptr);
  const auto& main = app.platform().mainThread;
  if (!main || main->isCurrent()) {
    cursor->setOpenHand();
  } else {
    // The cursor is captured by value because the task can run after this call has returned.
    main->post([cursor] { cursor->setOpenHand(); });
  }
  return CommandResult::success(nullptr);
}

}  // namespace zek::host
