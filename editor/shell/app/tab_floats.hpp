#pragma once
// The floating windows each tab keeps in its document file, carried from opening to saving
// so that a save never drops them. The float windows on the stage take these entries over.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/zek/floats.hpp"

namespace zek {

// The stage's size in interface pixels; none while it is unknown.
struct StageSize {
  int width = 0;
  int height = 0;
};

inline constexpr int kUnknownStageExtent = 4000;

class TabFloats {
 public:
  // Takes the valid float entries of a parsed document file for the tab: positions clamped
  // into the stage (x to 0 … width − 48, y to 0 … height − 24), zoom into its kind's range;
  // a picture whose PNG does not decode is dropped. Answers how many were kept.
  std::size_t restore(const std::string& tabId, const nlohmann::ordered_json& file,
                      std::optional<StageSize> stage);
  // The `floats` member of the tab's file, or none when the tab has no float window.
  std::optional<nlohmann::ordered_json> saved(const std::string& tabId) const;
  const std::vector<FileFloat>* entries(const std::string& tabId) const;
  // A new float window of the tab (a reference picture the user imported), after its others.
  void add(const std::string& tabId, FileFloat entry) { byTab_[tabId].push_back(std::move(entry)); }
  // Drops the floats of tabs that are no longer open.
  void prune(const std::set<std::string>& openTabIds);

 private:
  std::map<std::string, std::vector<FileFloat>> byTab_;
};

}  // namespace zek
