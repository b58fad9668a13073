#include "shell/update/release_notes.hpp"

#include <cmath>

namespace zek {

namespace {

// Whitespace as the notes' patterns know it: space, tab, carriage return, form feed and
// vertical tab (a line feed never reaches them).
bool isNoteBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string trimNote(std::string_view text) {
  std::size_t from = 0, to = text.size();
  while (from < to && isNoteBlank(text[from])) ++from;
  while (to > from && isNoteBlank(text[to - 1])) --to;
  return std::string(text.substr(from, to - from));
}

std::vector<std::string_view> noteLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// "# Title" … "###### Title": one to six number signs, whitespace, a title (trailing
// whitespace dropped).
std::optional<std::string> noteHeading(std::string_view line) {
  std::size_t marks = 0;
  while (marks < line.size() && line[marks] == '#') ++marks;
  if (marks == 0 || marks > 6 || marks == line.size() || !isNoteBlank(line[marks]))
    return std::nullopt;
  std::string title = trimNote(line.substr(marks));
  if (title.empty()) return std::nullopt;
  return title;
}

// "- item" or "* item" after optional whitespace. The item runs to the line's end and holds
// no carriage return, so a line ending in one is no item.
std::optional<std::string> noteListItem(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && isNoteBlank(line[at])) ++at;
  if (at + 1 >= line.size() || (line[at] != '-' && line[at] != '*') || !isNoteBlank(line[at + 1]))
    return std::nullopt;
  const std::string_view rest = line.substr(at + 2);
  if (rest.empty() || rest.find('\r') != std::string_view::npos) return std::nullopt;
  return trimNote(rest);
}

bool isNoteRule(const std::string& trimmed) {
  return trimmed.size() >= 3 && trimmed.find_first_not_of('-') == std::string::npos;
}

const char* notesLanguageLabel(std::string_view language) {
  return language == "ja" ? "日本語" : "English";
}

}  // namespace

std::vector<NotesSection> splitMarkdownSections(std::string_view text) {
  std::vector<NotesSection> sections;
  NotesSection* open = nullptr;
  for (std::string_view line : noteLines(text)) {
    if (auto title = noteHeading(line)) {
      open = nullptr;
      for (NotesSection& s : sections)
        if (s.title == *title) open = &s;
      if (!open) open = &sections.emplace_back(NotesSection{*title, {}});
      open->lines.clear();
      continue;
    }
    if (open) open->lines.emplace_back(line);
  }
  return sections;
}

std::vector<NotesBlock> releaseNoteBlocks(std::string_view text, std::string_view language) {
  const auto sections = splitMarkdownSections(text);
  const auto find = [&](const char* title) -> const NotesSection* {
    for (const NotesSection& s : sections)
      if (s.title == title) return &s;
    return nullptr;
  };
  const NotesSection* chosen = find(notesLanguageLabel(language));
  if (!chosen) chosen = find(notesLanguageLabel(language == "ja" ? "en" : "ja"));
  std::vector<std::string> lines;
  if (chosen) {
    lines = chosen->lines;
  } else {
    for (std::string_view line : noteLines(text)) lines.emplace_back(line);
  }

  std::vector<NotesBlock> blocks;
  // The list being read, while inList.
  NotesBlock list{NotesBlock::Kind::List, {}, {}};
  bool inList = false;
  const auto closeList = [&] {
    if (inList) blocks.push_back(std::move(list));
    list = NotesBlock{NotesBlock::Kind::List, {}, {}};
    inList = false;
  };
  for (const std::string& line : lines) {
    if (auto item = noteListItem(line)) {
      inList = true;
      list.items.push_back(std::move(*item));
      continue;
    }
    closeList();
    std::string trimmed = trimNote(line);
    if (trimmed.empty() || isNoteRule(trimmed)) continue;
    blocks.push_back({NotesBlock::Kind::Para, {}, std::move(trimmed)});
  }
  closeList();
  return blocks;
}

bool hasNotes(std::string_view text) {
  for (char c : text)
    if (!isNoteBlank(c) && c != '\n') return true;
  return false;
}

std::optional<int> downloadPercent(long long received, long long total) {
  if (total <= 0) return std::nullopt;
  return static_cast<int>(
      std::floor(static_cast<double>(received) * 100.0 / static_cast<double>(total) + 0.5));
}

}  // namespace zek
