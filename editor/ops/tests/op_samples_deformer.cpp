#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> deformerOpSamples() {
  return {};
}

}  // namespace zek::test
