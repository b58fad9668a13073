#pragma once
// Photoshop documents as a row of the format table: opened through the layered import dialog,
// written from one frame, its groups or its animation.
#include "formats/registry/document_format.hpp"

namespace zek {

DocumentFormat psdFormat();

}  // namespace zek
