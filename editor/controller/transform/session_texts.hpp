#pragma once
// The string-table keys the sessions show, with their English texts for a controller that
// was given no string table.
#include <string_view>

namespace zek {

// The key naming a saved deformer after its kind; none for a kind without a label.
std::string_view deformerKindLabelKey(std::string_view kind);
inline constexpr std::string_view kNoWarpSessionKey = "notice.noWarpSession";
// The English text of a key above; the key itself for any other.
std::string_view englishSessionText(std::string_view key);
// What a deformer whose kind has no label is called.
inline constexpr std::string_view kDeformerFallbackName = "Deformer";

}  // namespace zek
