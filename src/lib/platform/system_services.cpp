#include "lib/platform/system_services.hpp"

namespace zek::host {

PlatformServices systemPlatformServices() {
  PlatformServices services;
  services.dialogs = std::make_shared<QtDialogs>();
  services.clipboard = std::make_shared<QtClipboard>();
  services.process = std::make_shared<RestartFlag>();
  services.cursor = std::make_shared<QtCursor>();
  services.launcher = std::make_shared<SystemUrlLauncher>();
  services.mainThread = std::make_shared<QtMainThread>();
  services.colorSampler = std::make_shared<DesktopColorSampler>();
  return services;
}

}  // namespace zek::host
