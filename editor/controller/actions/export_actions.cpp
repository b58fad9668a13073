// The pixel data of the export dialogs: the document as the active variant shows it, one
// picture per palette variant and one per slice, all of the active frame. The pictures are
// read settled: a lifted move's pixels are in their places.
#include "controller/actions/slice_actions.hpp"
#include "core/composite/flatten.hpp"
#include "core/composite/variant_view.hpp"
#include "core/export/export_names.hpp"

namespace zek {

namespace {

ExportPicture pictureOf(std::string filename, std::string name, RgbaImage image) {
  return {std::move(filename), std::move(name), image.width, image.height,
          Bytes(image.rgba.begin(), image.rgba.end())};
}

}  // namespace

Document SliceActions::exportDoc() const {
  return withPaletteVariant(host_.attached().doc(), VariantSelector::active());
}

VariantPictures SliceActions::exportVariantPixels(const std::string& title) const {
  const Document& doc = host_.attached().doc();
  VariantExportNames names = variantExportNames(doc.palette, title);
  VariantPictures out{std::move(names.items), std::move(names.collision), {}};
  if (out.collision) return out;
  settled([&] {
    for (const auto& item : out.items) {
      const VariantSelector selector =
          item.variantId ? VariantSelector::named(*item.variantId) : VariantSelector::base();
      out.files.push_back(
          {item.filename, item.name, doc.width, doc.height,
           flattenFrame(withPaletteVariant(doc, selector), host_.attached().frameId)});
    }
  });
  return out;
}

SlicePictures SliceActions::exportSlicePixels(int scale) const {
  SlicePictures out;
  settled([&] {
    const Document doc = exportDoc();
    out.plan = planSliceExport(doc);
    if (out.plan.collision) return;
    for (const auto& item : out.plan.items)
      out.files.push_back(
          pictureOf(item.filename, item.slice.name,
                    renderFrameRegion(doc, host_.attached().frameId, item.rect, scale)));
  });
  return out;
}

std::optional<ExportPicture> SliceActions::exportOneSlicePixels(const EntityId& sliceId,
                                                                int scale) const {
  std::optional<ExportPicture> out;
  settled([&] {
    const Document doc = exportDoc();
    for (const Slice& slice : doc.slices) {
      if (slice.id != sliceId) continue;
      auto rect = clipRectToCanvas({slice.x, slice.y, slice.w, slice.h}, doc.width, doc.height);
      if (rect)
        out = pictureOf(safeFileName(slice.name) + ".png", slice.name,
                        renderFrameRegion(doc, host_.attached().frameId, *rect, scale));
      return;
    }
  });
  return out;
}

}  // namespace zek
