/*
 * Builds the refusal texts that the palette readers put into ParsedPalette::error. Texts about a
 * single line share one helper for the file kind and line number and another for quoting the line.
 */
#include "formats/palette/palette_messages.hpp"

namespace zek::palette_msg {

namespace {
std::string line(std::string_view format, int n) {
  return std::string(format) + " line " + std::to_string(n);
}
// Quotation marks inside the text are not escaped.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}
}  // namespace

std::string hexNoColors() {
  return ".hex file contains no colors";
}
std::string hexBadLine(int n, std::string_view text) {
  return line(".hex", n) + " is not a hex color: " + quoted(text);
}
std::string gplNoHeader() {
  return ".gpl file must start with \"GIMP Palette\"";
}
std::string gplBadLine(int n, std::string_view text) {
  return line(".gpl", n) + " is not \"R G B [name]\": " + quoted(text);
}
std::string gplChannelOver(int n) {
  return line(".gpl", n) + " has a channel over 255";
}
std::string gplNoColors() {
  return ".gpl file contains no colors";
}
std::string lospecNotJson() {
  return "Lospec response is not JSON";
}
std::string lospecNoColorsArray() {
  return "Lospec response has no colors array";
}
// The element arrives as JSON text, where a string already has its quotation marks, so quoted() is
// not used.
std::string lospecNonHex(std::string_view elementJson) {
  return "Lospec response has a non-hex color: " + std::string(elementJson);
}
std::string lospecNoColors() {
  return "Lospec palette contains no colors";
}
std::string unsupportedFile(std::string_view name) {
  return "unsupported palette file: " + std::string(name) + " (.hex / .gpl)";
}

}  // namespace zek::palette_msg
