#pragma once
// Release notes as the update dialog shows them: the section of the interface language, cut
// into lists and paragraphs. Markdown inside a line is kept as it is (the texts are plain).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

struct NotesSection {
  std::string title;
  std::vector<std::string> lines;
};

struct NotesBlock {
  enum class Kind { List, Para } kind = Kind::Para;
  std::vector<std::string> items;  // a list's item texts
  std::string text;                // a paragraph's text
  bool operator==(const NotesBlock&) const = default;
};

// The sections of the text, in order of their first heading; a heading seen again starts its
// section anew. Lines before the first heading belong to none.
std::vector<NotesSection> splitMarkdownSections(std::string_view text);
// The blocks of the section headed by the language's label ("日本語" for "ja", "English"
// for "en"), else of the other language's section, else of every line.
std::vector<NotesBlock> releaseNoteBlocks(std::string_view text, std::string_view language);
// Whether the text has anything but blanks.
bool hasNotes(std::string_view text);
// The whole percent of `received` out of `total` (a half goes up), or none without a total.
std::optional<int> downloadPercent(long long received, long long total);

}  // namespace zek
