/*
 * Supplies the text that begins a logged failure, from a fixed table for FileLog operations or
 * built from a document format's name.
 */
#include "file_service/file_log_phrases.hpp"

#include <array>

#include "formats/registry/document_format.hpp"

namespace zek {

namespace {

// In the order of FileLog.
constexpr std::array<const char*, 14> kPhrases = {
    "Failed to save file:",         "Failed to load file:",
    "Failed to read palette file:", "Failed to import image:",
    "Failed to paste image:",       "Failed to pick image for palette extraction:",
    "Failed to export PNG:",        "Failed to export slices:",
    "Failed to export slice PNG:",  "Failed to export sprite sheet:",
    "Failed to export GIF:",        "Failed to export timelapse:",
    "Failed to export brush PNG:",  "Failed to read brush PNG:",
};

}  // namespace

// The enum value is the index, so a new FileLog entry needs its phrase at the same position and a
// larger array size.
const char* fileLogPhrase(FileLog operation) {
  return kPhrases[static_cast<std::size_t>(operation)];
}

// A format without an export name is logged by its id.
LogPhrase LogPhrase::exportOf(const DocumentFormat& format) {
  return LogPhrase("Failed to export " +
                   (format.exportName.empty() ? format.id : format.exportName) + ":");
}

}  // namespace zek
