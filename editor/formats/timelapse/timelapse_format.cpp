#include "formats/timelapse/timelapse_format.hpp"

namespace zek {

DocumentFormat timelapseVideoFormat() {
  return {.id = "mp4", .saveFilterName = "MP4 Video", .saveExtensions = {"mp4"}};
}

}  // namespace zek
