#pragma once
#include "core/model/document.hpp"

namespace zek {

// One image layer "Layer 1", one 100 ms frame, one blank cel, the transparent slot alone.
Document newDocument(int width, int height);

// An independent deep copy: one new buffer per image id, given to every cel of that id, so
// linked cels stay linked to each other and share nothing with the source.
Document cloneDocument(const Document& doc);

}  // namespace zek
