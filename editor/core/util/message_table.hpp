#pragma once
// One area's table of messages: each row an id, the name the id travels under in a refusal,
// and the English template whose "{}" markers are filled in order.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/fill_markers.hpp"
#include "core/util/result.hpp"

namespace zek {

template <class Id>
struct MessageRow {
  // Three parts, so that a row missing its name does not compile.
  constexpr MessageRow(Id messageId, std::string_view messageName, std::string_view messageText)
      : id(messageId), name(messageName), text(messageText) {}
  Id id;
  std::string_view name;
  std::string_view text;
};

// The row of an id; an empty name and template for an id without one.
template <class Id>
MessageRow<Id> messageRow(std::span<const MessageRow<Id>> rows, Id id) {
  for (const MessageRow<Id>& row : rows) {
    if (row.id == id) return row;
  }
  return MessageRow<Id>(id, {}, {});
}

// The refusal with that message: its filled-in text, its name and the arguments.
template <class Id>
Failure messageRefusal(std::span<const MessageRow<Id>> rows, Id id,
                       std::initializer_list<std::string> args) {
  const MessageRow<Id> row = messageRow(rows, id);
  return Failure{fillMarkers(row.text, args), row.name, std::vector<std::string>(args)};
}

}  // namespace zek
