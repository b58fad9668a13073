#pragma once
// What the Edit and Select menus' commands ask of the window beside the document and its
// notices: the refusal cue, the tool switch (which settles floating pixels and transforms
// first), the eyedropper's pick and the resize-by-drag draft. The App is the one.
#include <string>

namespace zek {

class EditShell {
 public:
  virtual ~EditShell() = default;

  // An error notice of the text, and the canvas's refusal cue.
  virtual void refuse(std::string text) = 0;
  virtual void switchTool(const std::string& tool) = 0;
  virtual void pickColor(const std::string& color) = 0;
  // Floating pixels put down and a transform cancelled, then a draft of the canvas's bounds
  // that the canvas's frame drags.
  virtual void beginResizeDraft() = 0;
};

}  // namespace zek
