#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> frameOpSamples() {
  return {};
}

}  // namespace zek::test
