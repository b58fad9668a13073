#include "formats/psd/psd_format.hpp"

#include "core/util/json.hpp"
#include "formats/psd/psd_export.hpp"

namespace zek {

namespace {

ImportResult readPsdDocument(const Bytes& bytes, const FormatReadOptions& options) {
  PsdImportOptions psd = options.psd;
  psd.quantize = options.quantize;
  return importPsd(bytes, psd);
}

// PSD options: {frameId, frames}, each optional.
Result<Bytes> writePsdDocument(const Document& doc, const Json& options) {
  PsdExportOptions psd;
  if (options.is_object()) {
    if (auto id = options.find("frameId"); id != options.end() && id->is_string())
      psd.frameId = id->get<std::string>();
    if (auto frames = options.find("frames"); frames != options.end() && frames->is_string())
      psd.frames = frames->get<std::string>();
  }
  return encodePsd(doc, psd);
}

}  // namespace

DocumentFormat psdFormat() {
  return {.id = "psd",
          .openFilterName = "PSD",
          .saveFilterName = "Photoshop",
          .exportName = "PSD",
          .openExtensions = {"psd"},
          .saveExtensions = {"psd"},
          .opensAsDocument = true,
          .importTexts = {"dialog.psd.title", "notice.psdUnsupported", "notice.psdNoComposite",
                          psdUnsupportedDetails()},
          .preflight = preflightPsd,
          .readDocument = readPsdDocument,
          .writeDocument = writePsdDocument};
}

}  // namespace zek
