#pragma once
// The lines of the import report dialog: one text of the string table per report entry.
#include <string>
#include <vector>

#include "formats/import/import_result.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

std::vector<std::string> importReportLines(const ImportReport& report,
                                           const strings::StringTable& strings);

}  // namespace zek
