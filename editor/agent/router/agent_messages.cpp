#include "agent/router/agent_messages.hpp"

#include <array>
#include <utility>

#include "core/util/fill_markers.hpp"

namespace zek {
namespace {

using M = AgentMessage;

constexpr std::array<std::pair<M, const char*>, 16> kTemplates{{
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
}};

}  // namespace

std::string agentMessage(AgentMessage id, std::initializer_list<std::string> args) {
  for (const auto& [key, text] : kTemplates) {
    if (key == id) return fillMarkers(text, args);
  }
  return {};
}

}  // namespace zek
