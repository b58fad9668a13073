#pragma once
// The refusals of the autotile sheet, made from one table of templates: each carries its
// message's name and arguments, by which the interface shows it (`autotileError.` keys).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/result.hpp"

namespace zek::autotile_messages {

enum class AutotileMessage {
  UnknownSlice,
  SliceOffCanvas,
  NotTwoByThree,
  OddTile,
  NoBaseBlock,
  UnknownFrame,
  TooLarge,
};

// The template of a message, its "{}" markers filled in order, and the name it travels under.
std::string_view autotileMessageTemplate(AutotileMessage id);
std::string_view autotileMessageName(AutotileMessage id);

Failure unknownSlice(const std::string& sliceId);
Failure sliceOffCanvas(const std::string& sliceName);
Failure notTwoByThree(std::int64_t w, std::int64_t h);
Failure oddTile(double tile);
Failure noBaseBlock();
Failure unknownFrame(const std::string& frameId);
Failure tooLarge(std::int64_t w, std::int64_t h);

}  // namespace zek::autotile_messages
