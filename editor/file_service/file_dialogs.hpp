#pragma once
// The native dialog each file operation opens: its filter and proposed name.

#include <string>

#include "file_service/file_platform.hpp"

namespace zek {

enum class FileDialogKind {
  SaveZek,
  OpenDocument,
  OpenPalette,
  OpenImage,
  ExportPng,
  SliceFolder,
  SlicePng,
  SpriteSheet,
  Gif,
  Aseprite,
  Psd,
  TimelapseMp4,
  TimelapseGif,
  BrushPngSave,
  BrushPngOpen,
};

// The request for the kind; `defaultName` replaces the kind's own proposal when not empty.
FileDialogRequest fileDialogRequest(FileDialogKind kind, const std::string& defaultName = {});

}  // namespace zek
