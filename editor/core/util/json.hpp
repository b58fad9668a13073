#pragma once
// The JSON value of the whole editor (documents, ops and their answers, settings, agent
// requests): an object keeps its members in the order they were added or read, so that what
// is written out reads as it was built.
#include <nlohmann/json.hpp>

namespace zek {

using Json = nlohmann::ordered_json;

}  // namespace zek
