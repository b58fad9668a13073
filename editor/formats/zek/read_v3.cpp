#include "core/model/cels.hpp"
#include "core/util/ids.hpp"
#include "core/util/json_fields.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/file_messages.hpp"
#include "formats/zek/read_support.hpp"

namespace zek {

// Version 3: colours, frames, plain layers and one unlinked image per cel.
Result<Document> readDocumentV3(const Json& file) {
  auto size = zekfile::readCanvasSize(file);
  if (!size) return fail(size.error());
  Document doc;
  doc.width = size->width;
  doc.height = size->height;
  PixelBudget budget;

  const Json* lists[4];
  const char* names[4] = {"palette", "frames", "layers", "cels"};
  for (int i = 0; i < 4; ++i) {
    auto list = zekfile::requiredList(file, names[i]);
    if (!list) return fail(list.error());
    lists[i] = *list;
  }
  auto colors = zekfile::readPaletteColors(*lists[0]);
  if (!colors) return fail(colors.error());
  doc.palette.colors = std::move(*colors);
  auto frames = zekfile::readFrames(*lists[1]);
  if (!frames) return fail(frames.error());
  doc.frames = std::move(*frames);
  for (const auto& entry : *lists[2]) doc.layers.push_back(zekfile::readBaseLayer(entry));
  if (auto unique = zekfile::checkUniqueLayerIds(doc.layers); !unique) return fail(unique.error());
  if (auto planned = zekfile::checkPlannedPixels(doc); !planned) return fail(planned.error());

  const std::size_t length = static_cast<std::size_t>(doc.width) * doc.height;
  std::vector<std::pair<std::size_t, std::size_t>> positions;
  std::vector<const Json*> data;
  for (const auto& entry : *lists[3]) {
    auto layer = zekfile::positionIn(jsonMember(entry, "layer"), doc.layers.size());
    auto frame = zekfile::positionIn(jsonMember(entry, "frame"), doc.frames.size());
    if (!layer || !frame) continue;
    positions.emplace_back(*layer, *frame);
    data.push_back(jsonMember(entry, "data"));
  }
  if (!budget.take(std::uint64_t{length} * positions.size())) {
    return fail(file_messages::overBudget());
  }
  static const Json kMissing;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    auto pixels = zekfile::decodeCelImage(data[i] ? *data[i] : kMissing, i, length);
    if (!pixels) return fail(pixels.error());
    const std::string& layerId = doc.layers[positions[i].first].id;
    const std::string& frameId = doc.frames[positions[i].second].id;
    doc.cels.set(celKey(layerId, frameId),
                 Cel{layerId, frameId, newId("image"), std::move(*pixels)});
  }
  doc.deformers = zekfile::readDeformers(jsonMember(file, "deformers"));
  doc.meta = zekfile::readMeta(jsonMember(file, "meta"));
  return doc;
}

}  // namespace zek
