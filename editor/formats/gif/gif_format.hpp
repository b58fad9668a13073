#pragma once
// The animated GIF export as a row of the format table (a GIF opens as a picture).
#include "formats/registry/document_format.hpp"

namespace zek {

DocumentFormat gifFormat();

}  // namespace zek
