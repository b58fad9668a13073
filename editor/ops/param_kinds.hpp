#pragma once
// What a parameter's value must be, for the parameters whose handler would take any value or
// any length: checked after the names (checkOpParams) and before the handler, so that every op
// gets it. The handlers keep every check they name a message for.
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

struct OpSpec;

enum class ParamKind {
  Boolean,   // true or false
  Number,    // a finite number (a fraction too)
  Name,      // a text is at most kLongestName once trimmed; other types are the handler's
  NameList,  // each text entry of a list is a Name
  Id,        // a text is at most kLongestId; other types are the handler's
  IdList,    // each text entry of a list is at most kLongestId
  Integer,   // an integer is one an int holds; other values are the handler's
  Own,       // the handler checks the value itself (a name with a shorter limit of its own)
};

// The longest name of a layer, group, tag, slice, saved selection, ramp, deformer, imported
// palette colour or reference, and the longest id of any kind, in UTF-16 code units.
inline constexpr std::size_t kLongestName = 256;
inline constexpr std::size_t kLongestId = 128;

// The kind of an op's parameter: its row in the table of kinds, else Id for a name ending in
// "Id", IdList for one ending in "Ids", Name for "name"; none for every other parameter.
std::optional<ParamKind> paramKind(std::string_view op, std::string_view param);

// The refusal for the first member (in member order) whose value its kind does not take:
// "invalid parameter '<name>' for op '<op>': expected <type>" or "parameter '<name>' of op
// '<op>' is too long: <n> characters, at most <limit>".
std::optional<Failure> checkParamKinds(const OpSpec& spec, const Json& op);

// Whether an op can do without the parameter: every parameter but the ids an op acts on (a
// name ending in "Id"), and of those the ones it defaults or reads as one of several choices
// (the frameId of an op that also names a layer is the first frame's).
bool paramOptional(const OpSpec& spec, std::string_view param);
// "missing parameter '<name>' for op '<op>': it is required" for the first parameter of the
// op's row that it needs and the op lacks.
std::optional<Failure> checkRequiredParams(const OpSpec& spec, const Json& op);

}  // namespace zek
