#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> terrainOpSamples() {
  return {};
}

}  // namespace zek::test
