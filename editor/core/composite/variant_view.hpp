#pragma once
#include <optional>
#include <string>

#include "core/model/document.hpp"

namespace zek {

// Which colouring to show: the palette's active variant, the base colours, or a named variant.
struct VariantSelector {
  enum class Kind { Active, Base, Id } kind = Kind::Active;
  std::string id;
  static VariantSelector active() { return {}; }
  static VariantSelector base() { return {Kind::Base, {}}; }
  static VariantSelector named(std::string id) { return {Kind::Id, std::move(id)}; }
};

// The document as seen through the variant: a copy whose palette colours are the effective
// ones (cel buffers shared). Without a variant (an unknown id included) a plain copy.
Document withPaletteVariant(const Document& doc, const VariantSelector& selector);

}  // namespace zek
