/*
 * Finds placeholders in a text and replaces them with argument values. One scanner walks the text
 * from left to right and reports literal stretches and placeholders to two callbacks; listing and
 * rendering differ only in what those callbacks do, so both agree on what counts as a placeholder.
 */
#include "ui/strings/text_template.hpp"

#include <algorithm>
#include <functional>

#include "ui/strings/value_text.hpp"

namespace zek::strings {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the placeholder starting at text[at] == '{'; answers its length, 0 when none.
size_t readPlaceholder(std::string_view text, size_t at, Placeholder& out) {
  size_t i = at + 1;
  if (i >= text.size() || !isLetter(text[i])) return 0;
  size_t nameBegin = i;
  while (i < text.size() && (isLetter(text[i]) || isDigit(text[i]))) ++i;
  out.name = std::string(text.substr(nameBegin, i - nameBegin));
  // The caller reuses `out`, so a format left from the previous placeholder must not carry over.
  out.format.clear();
  if (i < text.size() && text[i] == '|') {
    // The format runs to the first "}", so a join separator can hold "{" or "|" but not "}". For
    // "{count|fixed1}" at 0, `close` is 13 and the answer 14.
    size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) return 0;
    out.format = std::string(text.substr(i + 1, close - i - 1));
    i = close;
  }
  if (i >= text.size() || text[i] != '}') return 0;
  return i + 1 - at;
}

void scan(std::string_view text, const std::function<void(std::string_view)>& literal,
          const std::function<void(const Placeholder&, std::string_view)>& placeholder) {
  size_t from = 0;
  Placeholder current;
  for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    size_t length = readPlaceholder(text, at, current);
    // Only this brace is skipped and it stays in the pending literal. In "{{a}" the first brace
    // fails, the second starts a placeholder, and "{" comes out as text.
    if (length == 0) continue;
    literal(text.substr(from, at - from));
    placeholder(current, text.substr(at, length));
    from = at + length;
    // The loop searches from at + 1, which is now the character right after the placeholder, so
    // "{a}{b}" yields both.
    at = from - 1;
  }
  literal(text.substr(from));
}

}  // namespace

std::vector<Placeholder> placeholdersOf(std::string_view text) {
  std::vector<Placeholder> found;
  scan(
      text, [](std::string_view) {},
      [&](const Placeholder& p, std::string_view) { found.push_back(p); });
  return found;
}

std::string renderTemplate(std::string_view text, const std::vector<std::string>& names,
                           const std::vector<StringArg>& args) {
  std::string out;
  scan(
      text, [&](std::string_view part) { out += part; },
      [&](const Placeholder& p, std::string_view raw) {
        // The position of the name in `names` selects the value. With names {count, total} and the
        // single value 3, "{count} of {total}" becomes "3 of undefined". Inserted text is not
        // scanned again, so braces inside a value stay as they are.
        auto it = std::find(names.begin(), names.end(), p.name);
        if (it == names.end()) {
          out += raw;
          return;
        }
        size_t index = static_cast<size_t>(it - names.begin());
        out += argumentText(index < args.size() ? args[index] : StringArg::absent(), p.format);
      });
  return out;
}

}  // namespace zek::strings
