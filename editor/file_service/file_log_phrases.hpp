#pragma once
// The console phrase of each file operation; a failure is logged as the phrase, a space and
// the error.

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
  ExportAse,
  ExportPsd,
  ExportTimelapse,
  ExportBrushPng,
  ReadBrushPng,
};

const char* fileLogPhrase(FileLog operation);

}  // namespace zek
