#pragma once
// What an op will cost before it runs, for callers that take many ops in one request: the
// spans a drawStroke writes, the pins times pixels a puppet warp weighs. Both count in the
// steps of kMaxStrokeWork. A mask's points are held to the canvas's pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/document.hpp"
#include "core/model/planned_pixels.hpp"
#include "core/util/result.hpp"
#include "ops/op_result.hpp"

namespace zek {

// The op's planned steps on this document; none for an op that plans nothing worth counting
// or whose parameters it will refuse anyway.
std::optional<std::uint64_t> plannedOpWork(const Op& op, const Document& doc);
// The op's own refusal of that plan when it passes what one op may do (a mask of more points
// than the canvas has pixels included), else none.
std::optional<std::string> opWorkRefusal(const Op& op, const Document& doc);

// The refusal of an op that would take the document past kMaxDocumentPixelBytes, the most a
// file may plan (so that what is saved opens again), naming what the document would plan.
Failure pixelBudgetRefusal(std::string_view opName, const PlannedPixels& planned);
// The refusal of a step that would leave the document `layers` layers, past kMaxDocumentLayers.
Failure layerLimitRefusal(std::string_view opName, std::size_t layers);
// The same refusal, judged before a resize or a scale allocates anything: what the document
// would plan on a canvas of width × height with terrain tiles `tileFactor` times as large.
std::optional<Failure> pixelBudgetRefusalAt(const Op& op, const Document& doc, int width,
                                            int height, int tileFactor = 1);

}  // namespace zek
