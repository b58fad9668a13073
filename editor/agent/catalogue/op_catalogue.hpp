#pragma once
// The op catalogue: the reference text on every op of the op language that agents read at the
// end of the zek_apply_op tool description. Plain text, blocks separated by one blank line.
#include <string>

namespace zek {

const std::string& opCatalogue();

}  // namespace zek
