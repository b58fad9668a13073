#include "shell/app/import_report_text.hpp"

#include <array>

#include "core/util/json.hpp"

namespace zek {

namespace {

struct Row {
  const char* kind;
  const char* key;
  std::array<const char*, 2> fields;  // the entry's members, in the text's argument order
};

constexpr std::array<Row, 10> kRows = {{
    {"skippedLayer", "dialog.importReport.skippedLayer", {"name", nullptr}},
    {"normalizedBlend", "dialog.importReport.normalizedBlend", {"name", "blendMode"}},
    {"flattenedGroup", "dialog.importReport.flattenedGroup", {"name", "childCount"}},
    {"clampedOpacity", "dialog.importReport.clampedOpacity", {"name", nullptr}},
    {"clippingIgnored", "dialog.importReport.clippingIgnored", {"name", nullptr}},
    {"quantized", "dialog.importReport.quantized", {"fromColors", "toColors"}},
    {"frameOpacityDropped", "dialog.importReport.frameOpacityDropped", {"name", nullptr}},
    {"foldedAnimation", "dialog.importReport.foldedAnimation", {"name", "layerCount"}},
    {"sliceKeysDropped", "dialog.importReport.sliceKeysDropped", {"name", nullptr}},
    {"normalizedTagDirection", "dialog.importReport.normalizedTagDirection", {"name", nullptr}},
}};

strings::StringArg argOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return value.get<std::string>();
  return strings::StringArg::absent();
}

}  // namespace

std::vector<std::string> importReportLines(const ImportReport& report,
                                           const strings::StringTable& strings) {
  std::vector<std::string> lines;
  for (const auto& entry : report) {
    const std::string kind = entry.value("kind", "");
    if (kind == "skippedData") {
      // Data of one layer names it; data of the whole file takes no argument.
      lines.push_back(strings.format("dialog.importReport.data." + entry.value("what", ""),
                                     {argOf(entry.value("name", Json()))}));
      continue;
    }
    for (const Row& row : kRows) {
      if (kind != row.kind) continue;
      std::vector<strings::StringArg> args;
      for (const char* field : row.fields)
        if (field) args.push_back(argOf(entry.value(field, Json())));
      lines.push_back(strings.format(row.key, args));
    }
  }
  return lines;
}

}  // namespace zek
