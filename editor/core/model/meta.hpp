#pragma once
#include <array>
#include <string_view>

namespace zek {

inline constexpr std::array<std::string_view, 4> docPerspectives = {"front", "side", "top", "iso"};
inline constexpr std::array<std::string_view, 4> docRoles = {"character", "tile", "object",
                                                             "building"};
inline constexpr int kMinBaseSize = 4;
inline constexpr int kMaxBaseSize = 256;

// Upper and lower bounds of a ramp's colour-cycle step.
inline constexpr int maxCycleStepMs = 60000;
inline constexpr int minCycleStepMs = 20;

inline constexpr std::array<std::string_view, 4> easingNames = {"linear", "easeIn", "easeOut",
                                                                "easeInOut"};
inline constexpr std::array<std::string_view, 3> playbackDirections = {"forward", "reverse",
                                                                       "pingpong"};

}  // namespace zek
