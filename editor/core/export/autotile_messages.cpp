#include "core/export/autotile_messages.hpp"

#include <initializer_list>
#include <vector>

#include "core/util/fill_markers.hpp"
#include "core/util/json_number.hpp"

namespace zek::autotile_messages {

namespace {

using M = AutotileMessage;

struct AutotileMessageRow {
  // Three parts, so that a row missing its name does not compile.
  constexpr AutotileMessageRow(AutotileMessage messageId, std::string_view messageName,
                               std::string_view messageText)
      : id(messageId), name(messageName), text(messageText) {}
  AutotileMessage id;
  std::string_view name;
  std::string_view text;
};

constexpr AutotileMessageRow kAutotileMessages[] = {
    {M::UnknownSlice, "unknownBaseSlice", "unknown slice: {}"},
    {M::SliceOffCanvas, "sliceOffCanvas",
     "slice \"{}\" is not fully on the canvas \u2014 the whole 2:3 block must be inside it"},
    {M::NotTwoByThree, "notTwoByThree", "the autotile base must be 2:3 (got {}x{})"},
    {M::OddTile, "oddTile", "the tile size must be even (got {}px) \u2014 a quadrant is t/2"},
    {M::NoBaseBlock, "noBaseBlock", "autotile: no base block"},
    {M::UnknownFrame, "unknownSheetFrame", "unknown frame: {}"},
    {M::TooLarge, "tooLarge", "autotile sheet too large ({}x{})"},
};

const AutotileMessageRow* autotileMessageRow(AutotileMessage id) {
  for (const AutotileMessageRow& r : kAutotileMessages) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

Failure autotileRefusal(AutotileMessage id, std::initializer_list<std::string> args) {
  return Failure{fillMarkers(autotileMessageTemplate(id), args), autotileMessageName(id),
                 std::vector<std::string>(args)};
}

}  // namespace

std::string_view autotileMessageTemplate(AutotileMessage id) {
  const AutotileMessageRow* r = autotileMessageRow(id);
  return r ? r->text : std::string_view();
}

std::string_view autotileMessageName(AutotileMessage id) {
  const AutotileMessageRow* r = autotileMessageRow(id);
  return r ? r->name : std::string_view();
}

Failure unknownSlice(const std::string& sliceId) {
  return autotileRefusal(M::UnknownSlice, {sliceId});
}
Failure sliceOffCanvas(const std::string& sliceName) {
  return autotileRefusal(M::SliceOffCanvas, {sliceName});
}
Failure notTwoByThree(std::int64_t w, std::int64_t h) {
  return autotileRefusal(M::NotTwoByThree, {std::to_string(w), std::to_string(h)});
}
Failure oddTile(double tile) {
  return autotileRefusal(M::OddTile, {formatJsNumber(tile)});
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
