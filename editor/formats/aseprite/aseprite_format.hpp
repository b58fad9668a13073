#pragma once
// Aseprite files as a row of the format table: opened at once (asking to reduce too many colours)
// and written as indexed files.
#include "formats/registry/document_format.hpp"

namespace zek {

DocumentFormat asepriteFormat();

}  // namespace zek
