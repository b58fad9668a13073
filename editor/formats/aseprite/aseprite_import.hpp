#pragma once
// Aseprite files (.ase, .aseprite) as new documents; the answer comes through `done`.
#include <functional>
#include <optional>

#include "formats/import/import_result.hpp"

namespace zek {

void importAseprite(const Bytes& bytes, std::optional<QuantizeOptions> quantize,
                    std::function<void(ImportResult)> done);

}  // namespace zek
