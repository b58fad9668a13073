#pragma once
// The file service: saving and opening documents, palette files, picture imports and pastes,
// and writing every export through the native dialogs.
//
//   FileActions, FileActionsInputs           formats/files/file_actions.hpp
//   FilePlatform (the desktop it runs on)    formats/files/file_platform.hpp
//   decodeImageBytes                         formats/image/image_codec.hpp
//   ImportResult, ImportReport,
//   suggestImportIntent, detectUpscaleFactor formats/import/import_result.hpp
//   preflightPsd, importPsd                  formats/psd/psd_import.hpp
//   importAseprite                           formats/aseprite/aseprite_import.hpp
//   TimelapseSnapshot, parseTimelapseFile    formats/timelapse/timelapse.hpp
//   TimelapseRecorder                        formats/timelapse/timelapse_recorder.hpp
//   planTimelapseFrames, encodeTimelapseGif  formats/timelapse/timelapse_export.hpp
//   canEncodeMp4, encodeTimelapseMp4         formats/timelapse/timelapse_mp4.hpp
//   timelapseSpan, timelapseSizeText         formats/timelapse/timelapse_stats.hpp
#include "formats/aseprite/aseprite_import.hpp"
#include "formats/files/file_actions.hpp"
#include "formats/files/file_platform.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/import/import_result.hpp"
#include "formats/psd/psd_import.hpp"
#include "formats/timelapse/timelapse.hpp"
#include "formats/timelapse/timelapse_export.hpp"
#include "formats/timelapse/timelapse_mp4.hpp"
#include "formats/timelapse/timelapse_recorder.hpp"
#include "formats/timelapse/timelapse_stats.hpp"
