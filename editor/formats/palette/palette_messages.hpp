#pragma once
#include <string>
#include <string_view>

// Every refusal text of the palette file readers, in one place.
namespace zek::palette_msg {

std::string hexNoColors();
std::string hexBadLine(int line, std::string_view text);
std::string gplNoHeader();
std::string gplBadLine(int line, std::string_view text);
std::string gplChannelOver(int line);
std::string gplNoColors();
std::string lospecNotJson();
std::string lospecNoColorsArray();
std::string lospecNonHex(std::string_view elementJson);
std::string lospecNoColors();
std::string unsupportedFile(std::string_view name);

}  // namespace zek::palette_msg
