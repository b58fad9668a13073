#pragma once
// The licences of the fonts and libraries the program carries, as plain text built into it.
#include <span>
#include <string_view>

namespace zek {

struct LicenceEntry {
  std::string_view name;  // the component as its authors name it
  std::string_view file;  // the embedded text's file name
};

// Fonts first, then libraries, as the About dialog lists them.
std::span<const LicenceEntry> bundledLicences();
// The text of an entry's file, or an empty view for an unknown file.
std::string_view licenceText(std::string_view file);

}  // namespace zek
