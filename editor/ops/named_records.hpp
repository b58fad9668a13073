#pragma once
// Records that ops address by id and name (ramps, variants, slices, saved selections): the
// lookup by an id parameter and the name check their ops share.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "core/util/utf16.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"

namespace zek {

// The record of the list whose id the parameter names, or null.
template <class T>
T* recordById(std::vector<T>& list, const Json* id) {
  const std::string* text = asText(id);
  if (!text) return nullptr;
  auto it = std::find_if(list.begin(), list.end(), [&](const T& r) { return r.id == *text; });
  return it == list.end() ? nullptr : &*it;
}

struct NameRules {
  OpMessage empty, duplicate;
  std::optional<OpMessage> tooLong;  // names longer than 64 UTF-16 units, when limited
};

// The trimmed name, unless it is empty, too long, or another record (not `ownId`) has it.
template <class T>
Result<std::string> checkRecordName(const std::vector<T>& list, const Json* value,
                                    const NameRules& rules, const std::string& ownId = {}) {
  constexpr std::size_t kMaxNameUnits = 64;
  auto name = trimmedName(value);
  if (!name) return fail(opRefusal(rules.empty));
  if (rules.tooLong && utf16Length(*name) > kMaxNameUnits) return fail(opRefusal(*rules.tooLong));
  for (const T& r : list) {
    if (r.id != ownId && r.name == *name) return fail(opRefusal(rules.duplicate, {*name}));
  }
  return *name;
}

}  // namespace zek
