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

#include "file_service/file_platform.hpp"
#include "shell/app/native_host.hpp"

namespace zek {

class NativeFilePlatform : public FilePlatform {
 public:
  explicit NativeFilePlatform(NativeHost& host) : host_(host) {}

  void chooseFiles(const FileDialogRequest& request,
                   Done<Result<std::vector<std::string>>> done) override;
  void readFile(const std::string& path, Done<Result<Bytes>> done) override;
  void readTextFile(const std::string& path, Done<Result<std::string>> done) override;
  void writeFile(const std::string& path, Bytes bytes, Done<Status> done) override;
  void writeBeside(const std::string& anchor, const std::string& name, const std::string& text,
                   Done<Result<std::string>> done) override;
  void clipboardFileStatus(Done<Result<ClipboardFileStatus>> done) override;
  void clipboardHasImage(Done<Result<bool>> done) override;
  void readClipboardImage(Done<Result<std::optional<RgbaImage>>> done) override;

 private:
  NativeHost& host_;
};

// The clipboard's picture: encoded pictures are decoded by the editor's decoders (header
// first); other encodings by Qt after their announced size passed the same limits.
Result<std::optional<RgbaImage>> readQtClipboardPicture();

}  // namespace zek
