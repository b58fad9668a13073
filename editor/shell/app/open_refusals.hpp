#pragma once
// What the notice says of a file that did not open: the reason the host's read, the document
// reader or a format's reader gave (English, as the console log shows it), worded in the
// user's language where the table knows it (too large, not a regular file, cut short, an
// indexed Aseprite file without a palette), else the plain "could not open".
#include <string>
#include <string_view>

#include "ui/strings/string_table.hpp"

namespace zek {

std::string openRefusalNotice(std::string_view reason, const strings::StringTable& strings);

}  // namespace zek
