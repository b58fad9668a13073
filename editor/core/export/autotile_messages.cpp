/*
 * Builds autotile failures from a single table, so wording, name and arguments stay together. The
 * public builders turn their values into strings and pass them with a message id to
 * autotileRefusal, which has messageRefusal combine them with the table. The two lookup functions
 * read the same rows.
 */
#include "core/export/autotile_messages.hpp"

#include "core/util/json_number.hpp"
#include "core/util/message_table.hpp"

namespace zek::autotile_messages {

namespace {

using M = AutotileMessage;

// One row per AutotileMessage, in enum order. The names can differ from the enumerators and are
// what the interface looks up, so changing one means changing its key there too.
constexpr MessageRow<AutotileMessage> kAutotileMessages[] = {
    {M::UnknownSlice, "unknownBaseSlice", "unknown slice: {}"},
    {M::SliceOffCanvas, "sliceOffCanvas",
     "slice \"{}\" is not fully on the canvas \u2014 the whole 2:3 block must be inside it"},
    {M::NotTwoByThree, "notTwoByThree", "the autotile base must be 2:3 (got {}x{})"},
    {M::OddTile, "oddTile", "the tile size must be even (got {}px) \u2014 a quadrant is t/2"},
    {M::NoBaseBlock, "noBaseBlock", "autotile: no base block"},
    {M::UnknownFrame, "unknownSheetFrame", "unknown frame: {}"},
    {M::TooLarge, "tooLarge", "autotile sheet too large ({}x{})"},
};

// The arguments must come in the order of the template's markers, one for each.
Failure autotileRefusal(AutotileMessage id, std::initializer_list<std::string> args) {
  return messageRefusal<AutotileMessage>(kAutotileMessages, id, args);
}

}  // namespace

std::string_view autotileMessageTemplate(AutotileMessage id) {
  return messageRow<AutotileMessage>(kAutotileMessages, id).text;
}

std::string_view autotileMessageName(AutotileMessage id) {
  return messageRow<AutotileMessage>(kAutotileMessages, id).name;
}

Failure unknownSlice(const std::string& sliceId) {
  return autotileRefusal(M::UnknownSlice, {sliceId});
}
Failure sliceOffCanvas(const std::string& sliceName) {
  return autotileRefusal(M::SliceOffCanvas, {sliceName});
}
// For 32 and 32 the text reads "the autotile base must be 2:3 (got 32x32)".
Failure notTwoByThree(std::int64_t w, std::int64_t h) {
  return autotileRefusal(M::NotTwoByThree, {std::to_string(w), std::to_string(h)});
}
Failure oddTile(double tile) {
  return autotileRefusal(M::OddTile, {formatNumber(tile)});
}
Failure noBaseBlock() {
  return autotileRefusal(M::NoBaseBlock, {});
}
Failure unknownFrame(const std::string& frameId) {
  return autotileRefusal(M::UnknownFrame, {frameId});
}
Failure tooLarge(std::int64_t w, std::int64_t h) {
  return autotileRefusal(M::TooLarge, {std::to_string(w), std::to_string(h)});
}

}  // namespace zek::autotile_messages
