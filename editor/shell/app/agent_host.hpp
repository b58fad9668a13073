#pragma once
// The agents' document host over the App: its tab list, openZekPath and writeTab, the native
// commands agent_check_file and agent_write_file, and the controller for the user's edit in
// progress.
#include <memory>

#include "agent/document_host.hpp"

namespace zek {

class App;
class NativeHost;

// The App and the host must outlive the document host.
std::unique_ptr<DocumentHost> makeShellDocumentHost(App& app, NativeHost& host);

}  // namespace zek
