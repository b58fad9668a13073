#include <QMainWindow>
#include <memory>

#include "core/history/document_editor.hpp"
#include "core/model/new_document.hpp"
#include "lib/app/agent_transport.hpp"
#include "lib/app/main_window.hpp"
#include "lib/app/startup.hpp"
#include "shell/preview/document_preview.hpp"

int main(int argc, char** argv) {
  zek::host::ignoreBrokenPipe();
  zek::host::HostBuilder builder;
  zek::host::installAgentTransport(builder);
  // The first untitled document, shown in a plain view until the editor shell takes the window.
  auto editor = std::make_unique<zek::DocumentEditor>(zek::newDocument(32, 32));
  auto createWindow = [&editor](const zek::host::AppHandle& app,
                                const zek::host::WindowConfig& config) {
    auto window = zek::host::createPlaceholderWindow(app, config);
    if (auto* main = qobject_cast<QMainWindow*>(window.get())) {
      main->setCentralWidget(new zek::DocumentPreview(*editor, main));
    }
    return window;
  };
  return zek::host::run(argc, argv, std::move(builder), createWindow);
}
