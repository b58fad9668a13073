#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/model/planned_pixels.hpp"
#include "lib/commands/command_table.hpp"

// The bodies of the native commands that the host itself provides.
namespace zek::host {

CommandResult write_beside(const AppHandle& app, const DecodedArgs& args);
// Every check of write_beside on the same anchor and name, nothing written; answers the path
// the write would take. A sprite sheet checks its side files this way before its PNG.
CommandResult check_beside(const AppHandle& app, const DecodedArgs& args);

// The largest .zek file an agent may open, and the largest text file any read answers: the
// longest document file the editor may write (core/model/planned_pixels.hpp).
inline constexpr std::uint64_t kMaxAgentZekBytes = kMaxDocumentFileBytes;
// The largest file `fs:read_file` answers (4 GiB), the bytes the editor reads as a PSD, an
// Aseprite file or a picture: an Aseprite file states its length in 32 bits, and a PSD whose
// pixels fit a document's plan holds at most about 3 GiB of them (stored raw at four bytes a
// pixel, with a merged image of the largest canvas); a picture the editor decodes (16 Mpx)
// and the longest document file lie far below it.
inline constexpr std::uint64_t kMaxReadFileBytes = std::uint64_t{1} << 32;
static_assert(kMaxDocumentFileBytes < kMaxReadFileBytes);
// The largest style-guide file that is read (256 KiB); larger ones are skipped.
inline constexpr std::uint64_t kMaxStyleFileBytes = 262144;

CommandResult agent_read_zek(const AppHandle& app, const DecodedArgs& args);
CommandResult agent_write_file(const AppHandle& app, const DecodedArgs& args);
// Every check of agent_write_file on the same arguments, without its bytes, creating nothing
// and writing nothing; answers the path the write would answer. An export checks all of its
// files this way before it writes the first one.
CommandResult agent_check_file(const AppHandle& app, const DecodedArgs& args);
CommandResult find_style_files(const AppHandle& app, const DecodedArgs& args);
CommandResult open_deeplink(const AppHandle& app, const DecodedArgs& args);

// The existing file or folder that the clipboard's first file URL names, or nothing.
std::optional<std::filesystem::path> clipboard_file_path(const AppHandle& app);
// Whether the path's extension is that of a picture (png, jpg, jpeg, gif, webp; ASCII case
// ignored).
bool is_image_file(const std::filesystem::path& path);

CommandResult clipboard_has_image(const AppHandle& app, const DecodedArgs& args);
CommandResult clipboard_file_status(const AppHandle& app, const DecodedArgs& args);
CommandResult set_hand_cursor(const AppHandle& app, const DecodedArgs& args);

// Background bodies: they run on the background runtime and answer through the reply.
void fetch_lospec_palette(const AppHandle& app, const DecodedArgs& args, Reply reply);
void sample_screen_color(const AppHandle& app, const DecodedArgs& args, Reply reply);

}  // namespace zek::host
