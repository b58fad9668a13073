#include <map>

#include "core/model/cels.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "formats/zek/file_messages.hpp"
#include "formats/zek/read_parts.hpp"

namespace zek::zekfile {
namespace {

struct Image {
  EntityId id;
  IndexBuffer pixels;
};

}  // namespace

Status readCelsV4(const Json& file, const Json& cels, const ImageTexts& aside, Document& doc,
                  PixelBudget& budget) {
  const Json* images = jsonMember(file, "images");
  if (images && !images->is_array()) return fail(file_messages::notAList("images"));
  const std::size_t imageCount = images ? images->size() : 0;

  std::vector<std::size_t> lengths;
  lengths.reserve(doc.layers.size());
  for (const auto& layer : doc.layers) lengths.push_back(celLengthOf(doc, layer));

  struct Entry {
    std::size_t layer, frame, image;
  };
  std::vector<Entry> entries;
  entries.reserve(cels.size());
  for (const auto& entry : cels) {
    auto layer = positionIn(jsonMember(entry, "layer"), doc.layers.size());
    auto frame = positionIn(jsonMember(entry, "frame"), doc.frames.size());
    auto image = positionIn(jsonMember(entry, "image"), imageCount);
    if (layer && frame && image) entries.push_back({*layer, *frame, *image});
  }

  // Decoded once per image and cel length: the first use decides the length of
  // the shared buffer, and a layer of another length gets a buffer of its own.
  // The whole plan is measured against the budget before anything is decoded.
  std::map<std::pair<std::size_t, std::size_t>, Image> decoded;
  std::uint64_t planned = 0;
  for (const auto& e : entries) {
    if (decoded.try_emplace({e.image, lengths[e.layer]}).second) planned += lengths[e.layer];
  }
  if (!budget.take(planned)) return fail(file_messages::overBudget());
  for (const auto& e : entries) {
    Image& image = decoded[{e.image, lengths[e.layer]}];
    if (!image.pixels) {
      const std::string_view text = aside.at(e.image);
      auto pixels = text.empty() ? decodeCelImage((*images)[e.image], e.image, lengths[e.layer])
                                 : decodeCelImage(text, e.image, lengths[e.layer]);
      if (!pixels) return fail(pixels.error());
      image = Image{newId("image"), std::move(*pixels)};
    }
    const std::string& layerId = doc.layers[e.layer].id;
    const std::string& frameId = doc.frames[e.frame].id;
    doc.cels.set(celKey(layerId, frameId), Cel{layerId, frameId, image.id, image.pixels});
  }
  return {};
}

}  // namespace zek::zekfile
