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

struct Kind {
  const char* name;  // the detail, as the log shows it
  const char* key;   // its text in the user's language
};

constexpr Kind kPng{"PNG picture", "notice.fileKind.png"};
constexpr Kind kJpeg{"JPEG picture", "notice.fileKind.jpeg"};
constexpr Kind kGif{"GIF picture", "notice.fileKind.gif"};
constexpr Kind kWebP{"WebP picture", "notice.fileKind.webp"};
constexpr Kind kTiff{"TIFF picture", "notice.fileKind.tiff"};
constexpr Kind kPdf{"PDF document", "notice.fileKind.pdf"};
constexpr Kind kZip{"ZIP archive", "notice.fileKind.zip"};
constexpr Kind kPsb{kPsbDetail, kPsbDetailKey};
constexpr Kind kUnknown{"unknown kind", "notice.fileKind.unknown"};
constexpr std::array<Kind, 9> kKinds{kPng, kJpeg, kGif, kWebP, kTiff, kPdf, kZip, kPsb, kUnknown};

// The pictures File > Import Image reads, told by their signature.
constexpr std::array<std::pair<ImageKind, Kind>, 4> kPictures{{
    {ImageKind::Png, kPng},
    {ImageKind::Jpeg, kJpeg},
    {ImageKind::Gif, kGif},
    {ImageKind::WebP, kWebP},
}};

// Other kinds told by a signature at the start of the file.
struct Signature {
  std::string_view bytes;
  Kind kind;
};

constexpr std::array<Signature, 5> kSignatures{{
    {std::string_view("8BPS\0\2", 6), kPsb},
    {std::string_view("II*\0", 4), kTiff},
    {std::string_view("MM\0*", 4), kTiff},
    {"%PDF", kPdf},
    {"PK\x03\x04", kZip},
}};

ImportResult refuseUnreadFile(const Bytes& bytes, const FormatReadOptions&) {
  return import::failed(import::kUnsupportedFormat, fileKindOf(bytes).value_or(kUnknown.name));
}

}  // namespace

std::optional<std::string> fileKindOf(std::span<const std::uint8_t> bytes) {
  const ImageKind picture = sniffImageKind(bytes);
  for (const auto& [kind, named] : kPictures)
    if (kind == picture) return named.name;
  for (const Signature& s : kSignatures)
    if (bytes.size() >= s.bytes.size() &&
        std::memcmp(bytes.data(), s.bytes.data(), s.bytes.size()) == 0)
      return s.kind.name;
  return std::nullopt;
}

DocumentFormat unreadFormat() {
  FormatImportTexts texts{"menu.file.open", "notice.fileNotRead", "", {}};
  for (const Kind& kind : kKinds) texts.details.emplace_back(kind.name, kind.key);
  return {.id = "unread", .importTexts = std::move(texts), .readDocument = refuseUnreadFile};
}

}  // namespace zek
