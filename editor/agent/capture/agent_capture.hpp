#pragma once
// The pictures the agent router hands back inside its answers: a screenshot of one frame,
// enlarged so its pixels can be seen, and a sprite sheet with its JSON for the agent to write
// itself. Both carry the PNG as Base64 text (standard alphabet, padded, no data-URL prefix).
// Neither changes the document.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/export/sprite_sheet.hpp"
#include "core/history/document_editor.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

// The longer side of an enlarged screenshot stays within this many pixels.
inline constexpr int kScreenshotMaxSide = 1024;
// The longest Base64 text of a sheet PNG that is returned.
inline constexpr std::size_t kMaxSheetBase64Length = 1'500'000;
// Sheets above this many pixels are refused before they are drawn.
inline constexpr long long kMaxAgentSheetPixels = 1LL << 24;

// The enlargement actually used for a requested scale: max(1, min(floor(scale), c)) with
// c = floor(1024 / longer canvas side), at least 1. A scale that is not finite gives 1.
int screenshotScale(int width, int height, double requested);

// {png, width, height, scale}. frameId must name a frame of the document (the router checks
// it and fills in the first frame). Drawn with the base palette, variants not applied.
Result<Json> renderScreenshot(const DocumentEditor& editor, const std::string& frameId,
                              double scale);

// The sheet options of the router's params (frameIds, layout, wrap, spacing, scale,
// mergeDuplicates, listType, imageFileName), this build's version set.
SpriteSheetOptions agentSheetOptions(const Json& params);
// The refusal of the first of those options given in another JSON type than the option's
// ("invalid parameter '<prefix><name>': expected <type>, got: <value as JSON>"), which would
// otherwise be read as its default; values of the right type go to the sheet as they are.
std::optional<std::string> sheetParamsRefusal(const Json& params, std::string_view prefix = {});

// {png, json, width, height, columns, rows, cells, frames, skippedSlices} from the router's
// params (frameIds, layout, wrap, spacing, scale, mergeDuplicates, listType, imageFileName),
// drawn through the active palette variant. Fails "no frames to export (check frameIds
// against zek_describe)" for no cells, and "sheet too large to return (…)" when the Base64
// text is longer than maxBase64 (the default in production).
Result<Json> buildAgentSpriteSheet(const DocumentEditor& editor, const Json& params,
                                   std::size_t maxBase64 = kMaxSheetBase64Length);

}  // namespace zek
