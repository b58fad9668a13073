#pragma once
// What the document reader must hold for any text: it never crashes, and a
// document it accepts writes a file that reads back to the same file again.
// Shared by the fuzz target and the test that replays the seed corpus.

#include <cstdlib>
#include <string_view>

#include "formats/zek/document_file.hpp"
#include "formats/zek/floats.hpp"

namespace zek::fuzzcheck {

inline void checkDocumentFileText(std::string_view text) {
  auto parsed = parseDocumentFileText(text);
  if (!parsed) return;
  (void)readFloats(*parsed);
  auto doc = readDocumentFile(*parsed);
  if (!doc) return;
  const std::string written = documentFileText(writeDocumentFile(*doc));
  auto reparsed = parseDocumentFileText(written);
  if (!reparsed) std::abort();
  auto again = readDocumentFile(*reparsed);
  if (!again) std::abort();
  if (documentFileText(writeDocumentFile(*again)) != written) std::abort();
}

}  // namespace zek::fuzzcheck
