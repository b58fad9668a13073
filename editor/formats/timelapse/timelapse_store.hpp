#pragma once
// The recording files' operations, run on the recorder's worker: plain POSIX files in one
// folder, a new file written through a temporary file and a rename, appends made of whole
// lines.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zek::timelapse_store {

struct ReadResult {
  enum class Kind { Read, Missing, Failed } kind = Kind::Missing;
  std::string text;
  std::string error;  // Failed: the system's reason
};

ReadResult readFile(const std::string& path);
// Text handed over in pieces: `pieces` gives each one to the sink, which answers false once a
// write has failed (the rest is then not written).
using Sink = std::function<bool(std::string_view)>;
using Pieces = std::function<void(const Sink& sink)>;

// Creates the folder (and its parents) first; answers the failure's reason, or none.
std::optional<std::string> writeNew(const std::string& path, const std::string& text);
std::optional<std::string> writeNew(const std::string& path, const Pieces& pieces);
std::optional<std::string> append(const std::string& path, const std::string& text);
std::optional<std::string> append(const std::string& path, const Pieces& pieces);
void remove(const std::string& path);
bool exists(const std::string& path);
// The system's text for an errno value, with the number.
std::string osReason(int error);

}  // namespace zek::timelapse_store
