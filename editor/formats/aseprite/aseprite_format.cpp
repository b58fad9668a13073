#include "formats/aseprite/aseprite_format.hpp"

#include "core/util/json.hpp"
#include "formats/aseprite/aseprite_export.hpp"
#include "formats/aseprite/aseprite_import.hpp"

namespace zek {

DocumentFormat asepriteFormat() {
  return {.id = "aseprite",
          .openFilterName = "Aseprite",
          .saveFilterName = "Aseprite",
          .exportName = "Aseprite file",
          .openExtensions = {"ase", "aseprite"},
          .saveExtensions = {"aseprite", "ase"},
          .opensAsDocument = true,
          .importTexts = {.title = "dialog.ase.title"},
          .readDocument =
              [](const Bytes& bytes, const FormatReadOptions& options) {
                return importAseprite(bytes, options.quantize);
              },
          .writeDocument = [](const Document& doc, const Json&) { return encodeAseprite(doc); }};
}

}  // namespace zek
