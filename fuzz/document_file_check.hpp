#pragma once
// What the document reader must hold for any text: it never crashes, and a
// document it accepts writes a file that reads back to the same file again.
// Shared by the fuzz target and the test that replays the seed corpus.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/file_limits.hpp"
#include "formats/zek/floats.hpp"

namespace zek::fuzzcheck {

// The most pixel bytes a file may make the check decode. The reader takes two cels of
// 16,384 × 16,384; the check reads a file four times and writes it back four times, which for
// a few hundred bytes asking for that much takes minutes and gigabytes, no fault of the reader.
inline constexpr std::uint64_t kCheckedPixelBytes = std::uint64_t{1} << 22;  // 2048 × 2048

// What reading the file may decode at the most: the canvas for every cel it lists (a grid
// file: for every layer) and every saved selection; 0 for a canvas the reader refuses.
inline std::uint64_t checkedPixelBytes(const Json& file) {
  const auto w = jsonIntegerIn(jsonMember(file, "width"), 1, kMaxFileCanvasSide);
  const auto h = jsonIntegerIn(jsonMember(file, "height"), 1, kMaxFileCanvasSide);
  if (!w || !h) return 0;
  auto count = [&](const char* name) -> std::uint64_t {
    const Json* list = jsonMember(file, name);
    return list && list->is_array() ? list->size() : 0;
  };
  const Json* version = jsonMember(file, "version");
  const double v = version && version->is_number() ? version->get<double>() : 0;
  const std::uint64_t cels =
      v == 3 || v == 4 || v == 5 ? count("cels") : std::max<std::uint64_t>(1, count("layers"));
  return static_cast<std::uint64_t>(*w * *h) * (cels + count("selections"));
}

enum class Checked {
  Refused,   // the parse or the read refused it
  TooLarge,  // parsed; not read (checkedPixelBytes past kCheckedPixelBytes)
  Read,      // read, written, read again to the same file
};

// The file text a read gives, or the refusal; the ids a read makes anew come from one seed.
template <class Parsed>
std::string readingOf(const Parsed& parsed) {
  SeededIdSource ids(1);
  ScopedIdSource scope(ids);
  auto doc = readDocumentFile(parsed);
  return doc ? documentFileText(writeDocumentFile(*doc)) : "refused: " + doc.error();
}

inline Checked checkDocumentFileText(std::string_view text) {
  auto parsed = parseDocumentFileText(text);
  // The parse that leaves the images in the text refuses and reads as the whole parse does.
  auto aside = parseDocumentFile(std::string(text));
  if (bool(parsed) != bool(aside) || (!parsed && parsed.error() != aside.error())) std::abort();
  if (!parsed) return Checked::Refused;
  (void)readFloats(*parsed);
  if (checkedPixelBytes(*parsed) > kCheckedPixelBytes) return Checked::TooLarge;
  if (readingOf(*parsed) != readingOf(*aside)) std::abort();
  auto doc = readDocumentFile(*parsed);
  if (!doc) return Checked::Refused;
  const std::string written = documentFileText(writeDocumentFile(*doc));
  auto reparsed = parseDocumentFile(written);
  if (!reparsed) std::abort();
  auto again = readDocumentFile(*reparsed);
  if (!again) std::abort();
  if (documentFileText(writeDocumentFile(*again)) != written) std::abort();
  return Checked::Read;
}

}  // namespace zek::fuzzcheck
