#include "op_samples.hpp"

namespace zek::test {

std::vector<OpSample> layerOpSamples() {
  return {};
}

}  // namespace zek::test
