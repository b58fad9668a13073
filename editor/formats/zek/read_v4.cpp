#include "core/util/json_fields.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/read_parts.hpp"

namespace zek {

Result<Document> readDocumentV4(const Json& file, const ImageTexts& aside) {
  auto size = zekfile::readCanvasSize(file);
  if (!size) return fail(size.error());
  Document doc;
  doc.width = size->width;
  doc.height = size->height;
  PixelBudget budget;

  struct Required {
    const char* name;
    const Json* list = nullptr;
  } palette{"palette"}, frames{"frames"}, layers{"layers"}, cels{"cels"};
  for (Required* r : {&palette, &frames, &layers, &cels}) {
    auto list = zekfile::requiredList(file, r->name);
    if (!list) return fail(list.error());
    r->list = *list;
  }

  auto pal = zekfile::readPaletteV4(file, *palette.list);
  if (!pal) return fail(pal.error());
  doc.palette = std::move(*pal);
  auto frameList = zekfile::readFrames(*frames.list);
  if (!frameList) return fail(frameList.error());
  doc.frames = std::move(*frameList);
  auto layerList = zekfile::readLayersV4(*layers.list, doc.palette.colors.size());
  if (!layerList) return fail(layerList.error());
  doc.layers = std::move(*layerList);
  if (auto planned = zekfile::checkPlannedPixels(doc); !planned) return fail(planned.error());
  if (auto read = zekfile::readCelsV4(file, *cels.list, aside, doc, budget); !read) {
    return fail(read.error());
  }

  doc.deformers = zekfile::readDeformers(jsonMember(file, "deformers"));
  doc.tweens = zekfile::readSpans(file, doc);
  doc.tags = zekfile::readTags(jsonMember(file, "tags"), doc.frames);
  doc.ramps = zekfile::readRamps(jsonMember(file, "ramps"), doc.palette.colors.size());
  doc.slices = zekfile::readSlices(jsonMember(file, "slices"));
  auto selections =
      zekfile::readSelections(jsonMember(file, "selections"), doc.width, doc.height, budget);
  if (!selections) return fail(selections.error());
  doc.selections = std::move(*selections);
  doc.meta = zekfile::readMeta(jsonMember(file, "meta"));
  doc.symmetry = zekfile::readSymmetry(jsonMember(file, "symmetry"), doc.width, doc.height);
  doc.tile = zekfile::readTile(jsonMember(file, "tile"));
  return doc;
}

}  // namespace zek
