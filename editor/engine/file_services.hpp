#pragma once
// The file service: saving and opening documents, palette files, picture imports and pastes,
// and writing every export through the native dialogs.
//
//   FileActions, FileActionsInputs           formats/files/file_actions.hpp
//   FilePlatform (the desktop it runs on)    formats/files/file_platform.hpp
//   decodeImageBytes                         formats/image/image_codec.hpp
#include "formats/files/file_actions.hpp"
#include "formats/files/file_platform.hpp"
#include "formats/image/image_codec.hpp"
