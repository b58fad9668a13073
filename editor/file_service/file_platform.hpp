#pragma once
// What the file service needs of the desktop: native file dialogs, reads and writes of the
// files the user picked, the clipboard's picture, and the host's write-beside step. Every
// call answers exactly once through its continuation, later or at once; none blocks and
// none opens a nested event loop. The desktop implementation is NativeFilePlatform
// (shell/file_platform); tests use FakeFilePlatform (file_service/tests/fake_file_platform.hpp).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/raster/rgba_image.hpp"
#include "core/util/result.hpp"

namespace zek {

struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
  friend bool operator==(const DialogFilter&, const DialogFilter&) = default;
};

struct FileDialogRequest {
  enum class Mode { Open, Save, Folder };
  Mode mode = Mode::Open;
  std::vector<DialogFilter> filters;
  std::string defaultPath;  // a proposed file name for a save
  friend bool operator==(const FileDialogRequest&, const FileDialogRequest&) = default;
};

// What the clipboard names as a file: nothing, a picture file (png, jpg, jpeg, gif, webp;
// the host admits its path for reading) or some other file.
struct ClipboardFileStatus {
  enum class Kind { None, Image, NonImage };
  Kind kind = Kind::None;
  std::string path;
};

class FilePlatform {
 public:
  using Bytes = std::vector<std::uint8_t>;
  template <class T>
  using Done = std::function<void(T)>;

  virtual ~FilePlatform() = default;

  // The chosen paths (one for Open, Save and Folder), none when the user cancels, or the
  // failure of a dialog that could not open.
  virtual void chooseFiles(const FileDialogRequest& request,
                           Done<Result<std::vector<std::string>>> done) = 0;
  virtual void readFile(const std::string& path, Done<Result<Bytes>> done) = 0;
  // Fails when the file is not UTF-8 text.
  virtual void readTextFile(const std::string& path, Done<Result<std::string>> done) = 0;
  // Writes the whole file through a temporary file in the same folder and a rename, so a
  // failed write leaves any old file whole.
  virtual void writeFile(const std::string& path, Bytes bytes, Done<Status> done) = 0;
  // Writes the text file `name` into the folder of `anchor` (a path chosen in a dialog) and
  // answers the written path.
  virtual void writeBeside(const std::string& anchor, const std::string& name,
                           const std::string& text, Done<Result<std::string>> done) = 0;
  // Every check writeBeside makes (a link in the name's place is refused), nothing written;
  // answers the path it would write.
  virtual void checkBeside(const std::string& anchor, const std::string& name,
                           Done<Result<std::string>> done) = 0;
  virtual void clipboardFileStatus(Done<Result<ClipboardFileStatus>> done) = 0;
  virtual void clipboardHasImage(Done<Result<bool>> done) = 0;
  // The clipboard's bitmap, none when it holds none; a failure when it cannot be decoded or
  // is too large (checked before its pixels are decoded).
  virtual void readClipboardImage(Done<Result<std::optional<RgbaImage>>> done) = 0;
};

}  // namespace zek
