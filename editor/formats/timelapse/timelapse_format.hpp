#pragma once
// The time-lapse video as a row of the format table: the MP4 is made from a recording, not a
// document.
#include "formats/registry/document_format.hpp"

namespace zek {

DocumentFormat timelapseVideoFormat();

}  // namespace zek
