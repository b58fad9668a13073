#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> documentOpSamples() {
  return {};
}

}  // namespace zek::test
