#pragma once
// The arithmetic of the reference picture laid on the canvas, without widgets: fitting it
// into the canvas, the agents' placement numbers, and the rectangle the canvas draws.
#include <optional>
#include <string>

#include "core/util/json.hpp"
#include "core/view/float_window_store.hpp"

namespace zek {

inline constexpr int kMaxReferenceSide = 2048;

// What agents are told when their picture cannot be placed.
inline constexpr const char* kReferencePngNotText =
    "png must be a base64 PNG string (or null to remove the current reference)";
inline constexpr const char* kReferencePngUndecodable =
    "could not decode png (expect base64 PNG, no data: prefix)";

// The picture's size as the window turns it (exchanged for a quarter or three quarters).
struct TurnedSize {
  double width = 0, height = 0;
};
TurnedSize turnedSize(const FloatWindow& picture);

// Centred, as large as fits, half opaque, under the pixels, visible.
UnderlayPlacement fitUnderlay(int canvasWidth, int canvasHeight, TurnedSize picture);

// The agents' numbers: a finite positive scale (else the fit), finite x and y (else centred),
// a finite opacity clamped into 0.05 … 1 (else 0.5); above and desaturate only when true.
UnderlayPlacement agentPlacement(const Json& params, int canvasWidth, int canvasHeight,
                                 int pictureWidth, int pictureHeight);
// The given non-empty name, else "reference".
std::string agentReferenceName(const Json& params);

// {x, y, scale, opacity, above, desaturate, visible}.
Json placementJson(const UnderlayPlacement& placement);
// {name, imageWidth, imageHeight, placed} of a placed picture.
Json describedReference(const FloatWindow& picture);

// The rectangle in document pixels the picture covers, and the scale of a rectangle the user
// dragged: its width ÷ the turned picture width.
struct UnderlayRect {
  double x = 0, y = 0, w = 0, h = 0;
};
UnderlayRect underlayRect(const FloatWindow& picture);
UnderlayPatch patchForRect(const FloatWindow& picture, const UnderlayRect& rect);

}  // namespace zek
