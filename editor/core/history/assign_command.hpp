#pragma once
// A command that assigns one of two captured values to a part of the document: the after value
// on apply, the before value on undo. Each run copies the captured value again, so the
// document never shares a list with the command.
#include <memory>
#include <string>

#include "core/history/edit_command.hpp"

namespace zek {

template <class T, class Put>
EditCommand assignCommand(std::string name, T before, T after, Put put) {
  auto b = std::make_shared<const T>(std::move(before));
  auto a = std::make_shared<const T>(std::move(after));
  return {std::move(name), [a, put](Document& doc) { put(doc, *a); },
          [b, put](Document& doc) { put(doc, *b); }};
}

}  // namespace zek
