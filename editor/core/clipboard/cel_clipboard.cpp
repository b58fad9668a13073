/*
 * Keeps the record in one function-local static; the getter returns a reference to that slot, so
 * later sets and clears show through it.
 */
#include "core/clipboard/cel_clipboard.hpp"

namespace zek {
namespace {

std::optional<CelClipboard>& slot() {
  static std::optional<CelClipboard> record;
  return record;
}

}  // namespace

const std::optional<CelClipboard>& getCelClipboard() {
  return slot();
}

void setCelClipboard(CelClipboard record) {
  slot() = std::move(record);
}

void clearCelClipboard() {
  slot().reset();
}

}  // namespace zek
