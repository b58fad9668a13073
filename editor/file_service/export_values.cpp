#include "file_service/export_values.hpp"

#include "core/export/export_choices.hpp"
#include "core/util/json.hpp"

namespace zek {

bool isExportScale(const Json& value) {
  return value.is_number() && isOneOf(exportScales, value.get<double>());
}

bool isSheetSpacing(const Json& value) {
  return value.is_number() && isOneOf(sheetSpacings, value.get<double>());
}

}  // namespace zek
