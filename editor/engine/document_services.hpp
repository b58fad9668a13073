#pragma once
// Documents, their edit history and the small model helpers.
//
//   Document, Layer, Frame, Cel …            core/model/document.hpp
//   newDocument, cloneDocument               core/model/new_document.hpp
//   DocumentEditor                           core/history/document_editor.hpp
//   readDocumentFile                         formats/zek/document_file.hpp
//   readFloats                               formats/zek/floats.hpp
//   findOrAddColor                           core/color/palette_lookup.hpp
//   getCel                                   core/model/cels.hpp
//   newId                                    core/util/ids.hpp
//   layerTreeRows, isEffectivelyLocked       core/model/layer_tree.hpp
//   layerLabels                              core/model/labels.hpp
//   defaultOutline                           core/composite/outline.hpp
//   CelClipboard, getCelClipboard            core/clipboard/cel_clipboard.hpp
//   CustomBrush                              core/tools/tool_options_store.hpp
//   CoreErrorMessage (the recognised texts)  ops/op_messages.hpp, core/terrain/terrain_messages.hpp
#include "core/clipboard/cel_clipboard.hpp"
#include "core/color/palette_lookup.hpp"
#include "core/composite/outline.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/document.hpp"
#include "core/model/labels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"
#include "core/terrain/terrain_messages.hpp"
#include "core/tools/tool_options_store.hpp"
#include "core/util/ids.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/floats.hpp"
#include "ops/op_messages.hpp"
