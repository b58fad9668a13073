#pragma once
// The descriptions agents read for each tool.
#include <string>

namespace zek {

std::string describeToolDescription();
// The short text, a blank line and the op catalogue.
std::string applyOpToolDescription();
std::string applyOpsToolDescription();
std::string readPixelsToolDescription();
std::string screenshotToolDescription();
std::string exportSpriteSheetToolDescription();
std::string setReferenceToolDescription();
std::string undoToolDescription();
std::string redoToolDescription();
std::string openDocumentToolDescription();
std::string saveDocumentToolDescription();
std::string exportFileToolDescription();

}  // namespace zek
