#pragma once
#include <memory>

#include "lib/commands/app_handle.hpp"
#include "lib/context/application_context.hpp"

#include <QWidget>

namespace zek::host {

// Gives a top-level widget the configured window's name, title, size and transparency.
void applyWindowConfig(QWidget& window, const WindowConfig& config);

// The main window with an empty central area, until the editor's shell provides its own.
std::unique_ptr<QWidget> createPlaceholderWindow(const AppHandle& app, const WindowConfig& config);

}  // namespace zek::host
