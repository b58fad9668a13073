#pragma once
// Small 6 × 5 documents of frame "F" that exercise every part of the index flatten: outlines
// (on a layer and on a group), clipping, opacity and hidden layers.
#include <string>
#include <utility>
#include <vector>

#include "core/color/color_value.hpp"
#include "core/tests/composite_fixture.hpp"

namespace zek::testing {

inline std::vector<std::pair<std::string, Document>> compositeSamples() {
  const std::vector<ColorValue> colors = {0, packColor(255, 0, 0), packColor(0, 255, 0),
                                          packColor(0, 0, 255), packColor(9, 9, 9, 128)};
  const std::string dots =
      "......"
      "..1..."
      "......"
      "....2."
      "......";
  const std::string dot =
      "......"
      ".1...."
      "......"
      "......"
      "......";
  const std::string band =
      "......"
      "333333"
      "......"
      "......"
      "..44..";
  std::vector<std::pair<std::string, Document>> out;
  out.emplace_back("plain layers", compositeDoc(6, 5, colors, {{"a", dots}, {"b", band}}));
  Document outlined = compositeDoc(6, 5, colors, {{"a", band}, {"b", dot}});
  outlined.layers[1].outline = LayerOutline{3, 2, "square", "outside"};
  out.emplace_back("outlined layer", std::move(outlined));
  Document inside = compositeDoc(6, 5, colors, {{"a", dots}, {"b", band}});
  inside.layers[0].outline = LayerOutline{4, 1, "circle", "both"};
  out.emplace_back("outline inside and out", std::move(inside));
  out.emplace_back("clipping group",
                   compositeDoc(6, 5, colors,
                                {{"base", dots},
                                 {"clip", band, "", true},
                                 {"clip2", "222222222222222222222222222222", "", true}}));
  out.emplace_back("opacity and hidden",
                   compositeDoc(6, 5, colors,
                                {{"a", band, "", false, true, LayerKind::Image, 0.3},
                                 {"hidden", "111111111111111111111111111111", "", false, false},
                                 {"b", dots}}));
  Document group = compositeDoc(6, 5, colors,
                                {{"g", "", "", false, true, LayerKind::Group},
                                 {"a", dots, "g"},
                                 {"off", band, "g", false, false},
                                 {"top", band}});
  group.layers[0].outline = LayerOutline{2, 1, "horizontal", "outside"};
  out.emplace_back("outlined group", std::move(group));
  return out;
}

}  // namespace zek::testing
