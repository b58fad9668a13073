#pragma once
// The agents' document host over the shell: the tab list, the shell's openZekPath and
// writeTab, the native commands agent_check_file and agent_write_file, and the controller for
// the user's edit in progress.
#include <memory>

#include "agent/document_host.hpp"

namespace zek {

class DocumentTabs;
class EditorController;
class NativeHost;
class TabFiles;

// All four must outlive the document host.
std::unique_ptr<DocumentHost> makeShellDocumentHost(TabFiles& files, const DocumentTabs& tabs,
                                                    const EditorController& controller,
                                                    NativeHost& host);

}  // namespace zek
