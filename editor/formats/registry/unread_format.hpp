#pragma once
// The row of the files File > Open meets that no other row reads (a name whose extension no
// document format takes, holding no editor document): its import names the file's kind, told
// by its bytes, and says it is not read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "formats/registry/document_format.hpp"

namespace zek {

DocumentFormat unreadFormat();

// The kind of file the bytes are, in words ("PSB (large document format)", "PNG picture", …),
// or none when the leading bytes name no kind the editor knows of.
std::optional<std::string> fileKindOf(std::span<const std::uint8_t> bytes);

}  // namespace zek
