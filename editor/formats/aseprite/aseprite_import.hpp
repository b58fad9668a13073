#pragma once
// Aseprite files (.ase, .aseprite) as new documents: layers and groups, linked cels, the
// palette (indexed files keep their indices), frame durations, tags and slices.
#include <functional>
#include <optional>

#include "formats/import/import_result.hpp"

namespace zek {

ImportResult importAseprite(const Bytes& bytes, std::optional<QuantizeOptions> quantize = {});
// The same, answered through `done` (before this call returns).
void importAseprite(const Bytes& bytes, std::optional<QuantizeOptions> quantize,
                    std::function<void(ImportResult)> done);

}  // namespace zek
