#pragma once
// Read-only services over a document: its pixels, its summary and its link groups.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/json.hpp"
#include "ops/op_result.hpp"

namespace zek {

struct ReadPixelsOptions {
  std::optional<std::string> frameId;
  std::optional<std::string> layerId;
  std::optional<std::string> format;  // "index" when absent
};
// The most pixels one readPixels answers (1024 × 1024): its JSON takes up to about 12 MB as
// text. A larger document is refused, naming its size, before anything is read.
inline constexpr std::uint64_t kMaxReadPixels = std::uint64_t{1} << 20;
// {ok, width, height, format, palette, pixels} or {ok: false, error}.
OpResult readPixels(const Document& doc, const ReadPixelsOptions& options = {});

struct LinkGroup {
  EntityId layerId;
  std::vector<EntityId> frameIds;
  friend bool operator==(const LinkGroup&, const LinkGroup&) = default;
};
std::vector<LinkGroup> linkGroups(const Document& doc);

Json describeTerrain(const Document& doc, const Layer& layer);
// The document's summary. Given `layersText`, the layers are written there instead, as the
// compact JSON text of their list, and the summary's "layers" is an empty list in its place.
Json describeDocument(const Document& doc, std::string* layersText = nullptr);

}  // namespace zek
