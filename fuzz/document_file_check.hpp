#pragma once
// What the document reader must hold for any text: it never crashes, and a
// document it accepts writes a file that reads back to the same file again.
// Shared by the fuzz target and the test that replays the seed corpus.

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/util/ids.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/floats.hpp"

namespace zek::fuzzcheck {

// The file text a read gives, or the refusal; the ids a read makes anew come from one seed.
template <class Parsed>
std::string readingOf(const Parsed& parsed) {
  SeededIdSource ids(1);
  ScopedIdSource scope(ids);
  auto doc = readDocumentFile(parsed);
  return doc ? documentFileText(writeDocumentFile(*doc)) : "refused: " + doc.error();
}

inline void checkDocumentFileText(std::string_view text) {
  auto parsed = parseDocumentFileText(text);
  // The parse that leaves the images in the text refuses and reads as the whole parse does.
  auto aside = parseDocumentFile(std::string(text));
  if (bool(parsed) != bool(aside) || (!parsed && parsed.error() != aside.error())) std::abort();
  if (!parsed) return;
  (void)readFloats(*parsed);
  if (readingOf(*parsed) != readingOf(*aside)) std::abort();
  auto doc = readDocumentFile(*parsed);
  if (!doc) return;
  const std::string written = documentFileText(writeDocumentFile(*doc));
  auto reparsed = parseDocumentFile(written);
  if (!reparsed) std::abort();
  auto again = readDocumentFile(*reparsed);
  if (!again) std::abort();
  if (documentFileText(writeDocumentFile(*again)) != written) std::abort();
}

}  // namespace zek::fuzzcheck
