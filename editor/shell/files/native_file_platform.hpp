#pragma once
// The file service's desktop: the host's native dialogs, scoped file reads and writes (through
// a temporary file and a rename), write-beside and clipboard checks, reached by name, and the
// clipboard's picture read with Qt. The App builds it in one call from the host's invoke:
//
//   auto platform = std::make_shared<NativeFilePlatform>(
//       [app](const std::string& name, const nlohmann::json& args, NativeReply reply) {
//         app.invoke(name, args, [reply](host::CommandResult r) {
//           reply({r.ok, std::move(r.value), std::move(r.error)});
//         });
//       });
//
// Files picked in a dialog join the host's file-system scope, which is why every read and
// write goes through the host rather than straight to the disk.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "formats/files/file_platform.hpp"

namespace zek {

// One answer of the host: a JSON value, or one English failure text.
struct NativeAnswer {
  bool ok = true;
  nlohmann::json value;
  std::string error;
};
using NativeReply = std::function<void(NativeAnswer)>;
// Calls a native command or platform operation ("dialog:open", "write_beside" …) by name; the
// reply comes once, at once or later on the UI thread.
using NativeInvoke =
    std::function<void(const std::string& name, const nlohmann::json& args, NativeReply reply)>;

class NativeFilePlatform : public FilePlatform {
 public:
  explicit NativeFilePlatform(NativeInvoke invoke) : invoke_(std::move(invoke)) {}

  void chooseFiles(const FileDialogRequest& request, Done<std::vector<std::string>> done) override;
  void readFile(const std::string& path, Done<Result<Bytes>> done) override;
  void readTextFile(const std::string& path, Done<Result<std::string>> done) override;
  void writeFile(const std::string& path, Bytes bytes, Done<Status> done) override;
  void writeBeside(const std::string& anchor, const std::string& name, const std::string& text,
                   Done<Result<std::string>> done) override;
  void clipboardFileStatus(Done<Result<ClipboardFileStatus>> done) override;
  void clipboardHasImage(Done<Result<bool>> done) override;
  void readClipboardImage(Done<Result<std::optional<RgbaImage>>> done) override;

 private:
  NativeInvoke invoke_;
};

// The clipboard's picture: encoded pictures are decoded by the editor's decoders (header
// first); other encodings by Qt after their announced size passed the same limits.
Result<std::optional<RgbaImage>> readQtClipboardPicture();

}  // namespace zek
