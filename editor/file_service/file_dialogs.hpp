#pragma once
// The native dialog each file operation opens: its filter and proposed name.

#include <string>

#include "file_service/file_platform.hpp"

namespace zek {

struct DocumentFormat;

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
  TimelapseMp4,
  TimelapseGif,
  BrushPngSave,
  BrushPngOpen,
};

// The request for the kind; `defaultName` replaces the kind's own proposal when not empty.
FileDialogRequest fileDialogRequest(FileDialogKind kind, const std::string& defaultName = {});
// The save dialog of a document format: its filter, proposing "untitled.<its first save
// extension>" unless `defaultName` is given.
FileDialogRequest formatSaveDialog(const DocumentFormat& format,
                                   const std::string& defaultName = {});

}  // namespace zek
