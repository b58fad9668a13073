#pragma once
// The frame of a side panel or floating panel: an optional header (icon, title, count,
// actions), the body and an optional footer.
#include <QFrame>
#include <QIcon>
#include <optional>

namespace zek {

enum class PanelVariant { Dock, Floating, Pixel };

struct PanelFrameOptions {
  std::optional<QString> title;  // an empty text is still drawn
  QIcon icon;
  std::optional<QString> count;  // "0" is drawn
  QWidget* actions = nullptr;
  QWidget* footer = nullptr;
  PanelVariant variant = PanelVariant::Dock;
  bool sunken = false;
  bool padded = true;
  QString className;
  QString bodyClassName;
};

class PanelFrame : public QFrame {
 public:
  explicit PanelFrame(PanelFrameOptions options, QWidget* parent = nullptr);

  QWidget* header() const { return header_; }  // nullptr when there is none
  QWidget* body() const { return body_; }
  QWidget* footer() const { return footer_; }

 private:
  QWidget* header_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* footer_ = nullptr;
};

}  // namespace zek
