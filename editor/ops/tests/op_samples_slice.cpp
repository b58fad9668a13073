#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> sliceOpSamples() {
  return {};
}

}  // namespace zek::test
