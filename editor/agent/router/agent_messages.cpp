#include "agent/router/agent_messages.hpp"

#include <array>
#include <utility>

#include "core/util/fill_markers.hpp"

namespace zek {
namespace {

using M = AgentMessage;

constexpr std::array<std::pair<M, const char*>, 42> kTemplates{{
    {M::UnknownMethod, "unknown method: {}"},
    {M::TargetingUnavailable, "documentId targeting unavailable in this build"},
    {M::UnknownDocumentId, "unknown documentId: {} (see zek_describe.tabs for open documents)"},
    {M::BackgroundSelectionMask,
     "mask:{selection:true} targets the GUI selection, which belongs to the ACTIVE document "
     "\xE2\x80\x94 pass an explicit mask ({rect}/{points}/{saved}) when targeting a background "
     "documentId"},
    {M::NoGuiSelection, "mask:{selection:true} but the user has no active selection in the GUI"},
    {M::UnknownBrushId, "unknown brushId: {} (see describe.brushes for the library)"},
    {M::OpsNotArray, "params.ops must be an array of ops"},
    {M::NoOpResult, "unknown op (see zek_describe / the op catalog for valid shapes)"},
    {M::TransactionFailed, "op[{}] failed: {} (transaction rolled back)"},
    {M::TransactionTooLarge,
     "parameter 'ops' plans too much drawing: {} steps in all, at most {} in one request (split "
     "the transaction into several)"},
    {M::UnknownFrame, "unknown frame: {}"},
    {M::FileAccessUnavailable, "file access unavailable in this build"},
    {M::ReferenceUnavailable, "reference placement unavailable in this build"},
    {M::ScreenshotUnavailable, "screenshots unavailable in this build"},
    {M::SpriteSheetUnavailable, "sprite sheets unavailable in this build"},
    {M::UnknownTool, "unknown tool: {}"},
    {M::HostUnknownDocumentId,
     "unknown documentId: {} (open documents: {} \xE2\x80\x94 see zek_describe.tabs)"},
    {M::OpenNotZek,
     "openDocument takes an absolute path to a .zek file (psd/ase need the GUI import flow)"},
    {M::SaveNoPath,
     "document has never been saved \xE2\x80\x94 it has no path. Ask the user to save it first "
     "(File > Save)"},
    {M::SaveUserChanges,
     "document has unsaved changes the user made before this session touched it \xE2\x80\x94 "
     "ask the user to save (or discard) them first; overwriting now would commit work they have "
     "not checkpointed"},
    {M::SaveUserBusy,
     "the user is in the middle of an edit on this document (floating pixels or an "
     "open transform or tween session) \xE2\x80\x94 ask them to commit or cancel it first, "
     "then save"},
    {M::SaveFailed, "save failed (see the app console)"},
    {M::SaveFailedBecause, "save failed: {}"},
    {M::ExportNoPath,
     "exports land next to the .zek \xE2\x80\x94 save the document first (File > Save), then "
     "export"},
    {M::UnknownKind, "unknown kind: {} (expected png | gif | sequence | spritesheet | autotile)"},
    {M::BadScale, "scale must be one of 1, 2, 4, 8"},
    {M::FrameIdsNotList, "frameIds must be a list of frame ids"},
    {M::SheetNotPng, "spritesheet 'to' must end in .png (the JSON lands beside it)"},
    {M::NoFrames, "no frames to export (check frameIds against zek_describe)"},
    {M::AutotileNotPng, "autotile 'to' must end in .png (the JSON lands beside it)"},
    {M::BadSpacing, "spacing must be one of 0, 1, 2"},
    {M::TargetNotText, "target path must be a non-empty string"},
    {M::TargetNul, "target path contains a NUL byte"},
    {M::TargetControl, "target path contains the control character {}"},
    {M::TargetBackslash, "target path must use '/' separators (no backslashes)"},
    {M::TargetAbsolute,
     "absolute paths are not allowed \xE2\x80\x94 exports land next to the document ({}); pass a "
     "path relative to it"},
    {M::TargetNotPlain, "target path must be plain relative segments (no '', '.', or '..')"},
    {M::TooManyOps,
     "parameter 'ops' holds too many ops: {}, at most {} in one request (split the transaction "
     "into several)"},
    {M::DocumentIdType, "documentId must be a string (a tab id from zek_describe.tabs), got: {}"},
    {M::TextTooLong, "parameter '{}' is too long: {} characters, at most {}"},
    {M::ScreenshotScale,
     "parameter 'scale' must be a number of at least 1 (the enlargement, default 8), got: {}"},
    {M::SheetParamType, "invalid parameter '{}': expected {}, got: {}"},
}};

}  // namespace

std::string agentMessage(AgentMessage id, std::initializer_list<std::string> args) {
  for (const auto& [key, text] : kTemplates) {
    if (key == id) return fillMarkers(text, args);
  }
  return {};
}

}  // namespace zek
