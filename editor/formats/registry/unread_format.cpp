#include "formats/registry/unread_format.hpp"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "formats/image/image_codec.hpp"
#include "formats/import/import_report.hpp"
#include "formats/psd/psd_import.hpp"

namespace zek {

namespace {

// The pictures File > Import Image reads, told by their signature.
constexpr std::array<std::pair<ImageKind, const char*>, 4> kPictures{{
    {ImageKind::Png, "PNG picture"},
    {ImageKind::Jpeg, "JPEG picture"},
    {ImageKind::Gif, "GIF picture"},
    {ImageKind::WebP, "WebP picture"},
}};

// Other kinds told by a signature at the start of the file.
struct Signature {
  std::string_view bytes;
  const char* kind;
};

constexpr std::array<Signature, 5> kSignatures{{
    {std::string_view("8BPS\0\2", 6), kPsbDetail},
    {std::string_view("II*\0", 4), "TIFF picture"},
    {std::string_view("MM\0*", 4), "TIFF picture"},
    {"%PDF", "PDF document"},
    {"PK\x03\x04", "ZIP archive"},
}};

constexpr const char* kUnknownKind = "unknown kind";

ImportResult refuseUnreadFile(const Bytes& bytes, const FormatReadOptions&) {
  return import::failed(import::kUnsupportedFormat, fileKindOf(bytes).value_or(kUnknownKind));
}

}  // namespace

std::optional<std::string> fileKindOf(std::span<const std::uint8_t> bytes) {
  const ImageKind picture = sniffImageKind(bytes);
  for (const auto& [kind, name] : kPictures)
    if (kind == picture) return name;
  for (const Signature& s : kSignatures)
    if (bytes.size() >= s.bytes.size() &&
        std::memcmp(bytes.data(), s.bytes.data(), s.bytes.size()) == 0)
      return s.kind;
  return std::nullopt;
}

DocumentFormat unreadFormat() {
  return {.id = "unread",
          .importTexts = {"menu.file.open", "notice.fileNotRead", ""},
          .readDocument = refuseUnreadFile};
}

}  // namespace zek
