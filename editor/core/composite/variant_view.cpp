/*
 * Returns a copy of the document coloured by the selected palette variant. For Base the variant
 * pointer stays null, so the copy keeps its colours.
 */
#include "core/composite/variant_view.hpp"

namespace zek {

Document withPaletteVariant(const Document& doc, const VariantSelector& selector) {
  const PaletteVariant* variant = nullptr;
  if (selector.kind == VariantSelector::Kind::Active) variant = activeVariant(doc.palette);
  if (selector.kind == VariantSelector::Kind::Id) variant = findVariant(doc.palette, selector.id);
  Document out = doc;
  if (variant) out.palette.colors = effectiveColors(doc.palette, variant);
  return out;
}

}  // namespace zek
