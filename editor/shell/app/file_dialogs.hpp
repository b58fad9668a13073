#pragma once
// The native file dialogs as the shell asks for them. A dialog never waits in place: the
// chosen path (or none when the user cancels) arrives later through the continuation.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zek {

struct FileFilter {
  std::string name;                     // shown in the dialog, e.g. "Zek Editor File"
  std::vector<std::string> extensions;  // without the dot, e.g. "zek"
};

using PathChosen = std::function<void(std::optional<std::string>)>;

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // Asks where to write; `defaultName` is proposed, the first extension of the filter is
  // added to a name typed without one.
  virtual void chooseSavePath(const std::string& defaultName, const FileFilter& filter,
                              PathChosen done) = 0;
  // Asks for one existing file.
  virtual void chooseOpenPath(const std::vector<FileFilter>& filters, PathChosen done) = 0;
};

}  // namespace zek
