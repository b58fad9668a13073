#pragma once
// Why a document file was refused. One place for every text of the readers.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek::file_messages {

std::string notJson(const std::string& detail);
std::string tooDeep();
std::string tooManyValues();
// The layers list is longer than kMaxDocumentLayers; the refusal names the count and the limit.
Failure tooManyLayers(std::uint64_t count);
std::string notAnObject();
std::string badSize(const Json* width, const Json* height);
std::string tooNew(const Json& version);
std::string notAList(const char* member);
std::string tooManyColors(std::size_t count);
std::string badColor(std::size_t index);
std::string badImage(std::size_t index);
std::string overBudget();
std::string plansTooManyPixels(std::uint64_t bytes, std::size_t layers, std::size_t frames,
                               int width, int height);
std::string badDuration(std::size_t frame, const Json* value);
std::string duplicateLayer(const std::string& id);
std::string badParent(const std::string& id, const std::string& parentId);
std::string terrainOnOtherKind(const std::string& id);
std::string badTerrain(const std::string& id);
std::string badRows(std::size_t layer);

}  // namespace zek::file_messages
