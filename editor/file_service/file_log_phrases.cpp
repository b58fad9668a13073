#include "file_service/file_log_phrases.hpp"

#include <array>

namespace zek {

namespace {

// In the order of FileLog.
constexpr std::array<const char*, 16> kPhrases = {
    "Failed to save file:",         "Failed to load file:",
    "Failed to read palette file:", "Failed to import image:",
    "Failed to paste image:",       "Failed to pick image for palette extraction:",
    "Failed to export PNG:",        "Failed to export slices:",
    "Failed to export slice PNG:",  "Failed to export sprite sheet:",
    "Failed to export GIF:",        "Failed to export Aseprite file:",
    "Failed to export PSD:",        "Failed to export timelapse:",
    "Failed to export brush PNG:",  "Failed to read brush PNG:",
};

}  // namespace

const char* fileLogPhrase(FileLog operation) {
  return kPhrases[static_cast<std::size_t>(operation)];
}

}  // namespace zek
