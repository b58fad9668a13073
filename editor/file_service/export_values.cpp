#include "file_service/export_values.hpp"

#include "core/export/export_choices.hpp"

namespace zek {

bool isExportScale(const nlohmann::ordered_json& value) {
  return value.is_number() && isOneOf(exportScales, value.get<double>());
}

bool isSheetSpacing(const nlohmann::ordered_json& value) {
  return value.is_number() && isOneOf(sheetSpacings, value.get<double>());
}

}  // namespace zek
