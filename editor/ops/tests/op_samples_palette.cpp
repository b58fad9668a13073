#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> paletteOpSamples() {
  return {};
}

}  // namespace zek::test
