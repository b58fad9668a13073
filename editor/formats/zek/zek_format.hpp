#pragma once
// The editor's own .zek file (and the older .vurle) as a row of the format table.
#include "formats/registry/document_format.hpp"

namespace zek {

DocumentFormat zekFormat();

}  // namespace zek
