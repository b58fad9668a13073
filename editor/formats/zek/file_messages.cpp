#include "formats/zek/file_messages.hpp"

#include "core/util/json.hpp"
#include "core/util/json_write.hpp"
#include "core/util/message_values.hpp"
#include "formats/zek/file_limits.hpp"

namespace zek::file_messages {

std::string notJson(const std::string& detail) {
  return "document file is not JSON: " + detail;
}
std::string tooDeep() {
  return "document file nests deeper than 64 levels";
}
std::string tooManyValues() {
  return "document file holds more than " + std::to_string(kMaxFileJsonValues) + " values";
}
Failure tooManyLayers(std::uint64_t count) {
  return Failure{"document holds " + std::to_string(count) + " layers, over the limit of " +
                     std::to_string(kMaxDocumentLayers) + " layers in one document",
                 "tooManyLayers",
                 {std::to_string(count), std::to_string(kMaxDocumentLayers)}};
}
std::string notAnObject() {
  return "document file is not a JSON object";
}

std::string badSize(const Json* width, const Json* height) {
  return "document size must be whole numbers from 1 to 16384, got: " + valueAsText(width) + "x" +
         valueAsText(height);
}

std::string tooNew(const Json& version) {
  return "document version " + valueAsText(version) + " is newer than this editor reads (5)";
}

std::string notAList(const char* member) {
  return std::string("document member ") + jsonQuote(member) + " is not a list";
}

std::string tooManyColors(std::size_t count) {
  return "document palette holds " + std::to_string(count) + " entries (at most 256)";
}

std::string badColor(std::size_t index) {
  return "document palette entry " + std::to_string(index) + " is not a colour text";
}

std::string badImage(std::size_t index) {
  return "document image " + std::to_string(index) + " is not Base64";
}

std::string overBudget() {
  return "document needs more than 1 GiB of pixels";
}

std::string plansTooManyPixels(std::uint64_t bytes, std::size_t layers, std::size_t frames,
                               int width, int height) {
  const auto count = [](std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  return "document plans too many pixels: " + std::to_string(bytes) + " bytes (" +
         count(layers, "layer") + " \u00d7 " + count(frames, "frame") + " of " +
         std::to_string(width) + "x" + std::to_string(height) + "), at most " +
         std::to_string(kMaxDocumentPixelBytes) + " (512 MiB) in one document";
}

std::string badDuration(std::size_t frame, const Json* value) {
  return "frame " + std::to_string(frame) + " has an invalid duration: " + valueAsText(value);
}

std::string duplicateLayer(const std::string& id) {
  return "layer id " + jsonQuote(id) + " is used twice";
}

std::string badParent(const std::string& id, const std::string& parentId) {
  return "layer " + jsonQuote(id) + " names " + jsonQuote(parentId) +
         " as parent, which is not a group enclosing it";
}

std::string terrainOnOtherKind(const std::string& id) {
  return "layer " + jsonQuote(id) + " has terrain settings but is not a terrain layer";
}

std::string badTerrain(const std::string& id) {
  return "terrain layer " + jsonQuote(id) + " has invalid terrain settings";
}

std::string badRows(std::size_t layer) {
  return "layer " + std::to_string(layer) + " pixels are not a list of rows";
}

}  // namespace zek::file_messages
