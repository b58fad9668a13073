#pragma once
// Zoom bounds and starting zooms of the floating windows: document previews zoom by whole
// screen pixels per document pixel, reference pictures by any factor.
namespace zek {

inline constexpr double kMinDocFloatZoom = 1;
inline constexpr double kMaxDocFloatZoom = 20;
inline constexpr double kMinImageFloatZoom = 0.05;
inline constexpr double kMaxImageFloatZoom = 8;

// clamp(floor(128 ÷ max(w, h)), 1, 20).
int defaultDocFloatZoom(int width, int height);
// clamp(round(320 ÷ max(1, w, h) × 100) ÷ 100, 0.05, 1).
double defaultImageFloatZoom(int width, int height);

}  // namespace zek
