#pragma once
// Tool options that outlive a run: one key of the local key-value store each.
// Reading never fails: a missing, unreadable or out-of-range value gives its
// default, and an unavailable store gives every default. Writes that the store
// refuses are dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/key_value_store.hpp"

namespace zek {

inline constexpr std::string_view kBrushesKey = "zekeditor:brushes";
inline constexpr std::string_view kCustomBrushesKey = "zekeditor:customBrushes";
inline constexpr std::string_view kInksKey = "zekeditor:inks";
inline constexpr std::string_view kGradientKey = "zekeditor:gradient";
inline constexpr std::string_view kMoveScopeKey = "zekeditor:moveScope";
inline constexpr std::string_view kWandContiguousKey = "zekeditor:wandContiguous";
inline constexpr std::string_view kWandSampleAllLayersKey = "zekeditor:wandSampleAllLayers";
inline constexpr std::string_view kFillSampleAllLayersKey = "zekeditor:fillSampleAllLayers";
inline constexpr std::string_view kPixelPerfectKey = "zekeditor:pixelPerfect";

// A tool's stored brush: "round" or "square" with a size 1..64, or (pen only)
// "custom", a reference to a library brush used in "colors" or "mask" mode.
struct ToolBrush {
  std::string kind = "round";
  int size = 1;
  std::string brushId;
  std::string mode = "colors";
  bool operator==(const ToolBrush&) const = default;
};

struct ToolBrushes {
  ToolBrush pen;
  ToolBrush eraser;
  bool operator==(const ToolBrushes&) const = default;
};

// An entry of the user's brush library: w × h cells, row-major, each a colour
// text or none for an empty cell.
struct CustomBrush {
  std::string id;
  std::string name;
  int w = 0;
  int h = 0;
  std::vector<std::optional<std::string>> cells;
  bool operator==(const CustomBrush&) const = default;
};

struct ToolInks {
  std::string pen = "solid";    // "solid", "dither", "shade" or "blend"
  std::string fill = "solid";   // "solid" or "dither"
  std::string shape = "solid";  // "solid" or "dither"
  bool operator==(const ToolInks&) const = default;
};

struct InkOptions {
  ToolInks inks;
  std::string pattern = "d12";           // a dither pattern id
  std::string ditherBg = "transparent";  // "transparent" or "bg"
  bool operator==(const InkOptions&) const = default;
};

struct GradientOptions {
  std::string source = "fgbg";  // "fgbg" or "ramp"
  bool bands = false;
  bool reverse = false;
  bool operator==(const GradientOptions&) const = default;
};

class ToolOptionsStore {
 public:
  // A null store behaves as an unavailable one.
  explicit ToolOptionsStore(KeyValueStore* store) : store_(store) {}

  ToolBrushes loadToolBrushes() const;
  void saveToolBrushes(const ToolBrushes& brushes);
  std::vector<CustomBrush> loadCustomBrushes() const;
  void saveCustomBrushes(const std::vector<CustomBrush>& library);
  InkOptions loadInks() const;
  void saveInks(const ToolInks& inks, std::string_view pattern, std::string_view ditherBg);
  GradientOptions loadGradientOptions() const;
  void saveGradientOptions(const GradientOptions& options);
  std::string loadMoveScope() const;
  void saveMoveScope(std::string_view scope);
  bool loadSwitch(std::string_view key, bool fallback) const;
  void saveSwitch(std::string_view key, bool value);
  bool loadFillSampleAllLayers() const;

 private:
  std::optional<std::string> read(std::string_view key) const;
  void write(std::string_view key, std::string_view text);

  KeyValueStore* store_;
};

}  // namespace zek
