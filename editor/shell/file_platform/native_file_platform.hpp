#pragma once
// The file service's desktop: the host's native dialogs, scoped file reads and writes (through
// a temporary file and a rename), write-beside and clipboard checks, reached by name through
// the editor's NativeHost, and the clipboard's picture read with Qt. The App builds it in one
// call, with the host that outlives it:
//
//   auto platform = std::make_shared<NativeFilePlatform>(*deps.host);
//   FileActions files(platform, {…});
//
// Files picked in a dialog join the host's file-system scope, which is why every read and
// write goes through the host rather than straight to the disk.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "file_service/file_platform.hpp"
#include "shell/app/native_host.hpp"

namespace zek {

// Where a file dialog starts: a proposed name (or nothing) goes into the active document's
// folder, else the folder last chosen in a dialog, else the home folder, never the process's
// working directory; an absolute proposal stays as it is.
std::string dialogStartPath(const std::string& proposed,
                            const std::optional<std::string>& documentFolder,
                            const std::optional<std::string>& lastFolder, const std::string& home);

// Where dialogs start: the active document's folder (none for an untitled one) and the home.
struct DialogFolders {
  std::function<std::optional<std::string>()> documentFolder;
  std::string home;
};

class NativeFilePlatform : public FilePlatform {
 public:
  explicit NativeFilePlatform(NativeHost& host, DialogFolders folders = {})
      : host_(host), folders_(std::move(folders)) {}

  void chooseFiles(const FileDialogRequest& request,
                   Done<Result<std::vector<std::string>>> done) override;
  void readFile(const std::string& path, Done<Result<Bytes>> done) override;
  void readTextFile(const std::string& path, Done<Result<std::string>> done) override;
  void writeFile(const std::string& path, Bytes bytes, Done<Status> done) override;
  void writeBeside(const std::string& anchor, const std::string& name, const std::string& text,
                   Done<Result<std::string>> done) override;
  void checkBeside(const std::string& anchor, const std::string& name,
                   Done<Result<std::string>> done) override;
  void clipboardFileStatus(Done<Result<ClipboardFileStatus>> done) override;
  void clipboardHasImage(Done<Result<bool>> done) override;
  void readClipboardImage(Done<Result<std::optional<RgbaImage>>> done) override;

 private:
  NativeHost& host_;
  DialogFolders folders_;
  std::shared_ptr<std::optional<std::string>> lastFolder_ =
      std::make_shared<std::optional<std::string>>();
};

// The clipboard's picture: encoded pictures are decoded by the editor's decoders (header
// first); other encodings by Qt after their announced size passed the same limits.
Result<std::optional<RgbaImage>> readQtClipboardPicture();

}  // namespace zek
