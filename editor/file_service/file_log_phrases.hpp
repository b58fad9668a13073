#pragma once
// The console phrase of each file operation; a failure is logged as the phrase, a space and
// the error. A document export's phrase names its format ("Failed to export PSD:").

#include <string>
#include <utility>

namespace zek {

enum class FileLog {
  SaveFile,
  LoadFile,
  ReadPalette,
  ImportImage,
  PasteImage,
  PickImage,
  ExportPng,
  ExportSlices,
  ExportSlicePng,
  ExportSpriteSheet,
  ExportGif,
  ExportTimelapse,
  ExportBrushPng,
  ReadBrushPng,
};

const char* fileLogPhrase(FileLog operation);

struct DocumentFormat;

// The phrase a failure is logged with: one of FileLog's, or that of a format's export.
class LogPhrase {
 public:
  LogPhrase(FileLog operation) : text_(fileLogPhrase(operation)) {}
  static LogPhrase exportOf(const DocumentFormat& format);
  const std::string& text() const { return text_; }

 private:
  explicit LogPhrase(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace zek
