#pragma once
// The panel where the position, size and angle of what is being moved or transformed are
// typed: a free-transform quad, floating pixels or the move tool's armed target.
#include <QWidget>
#include <array>
#include <optional>

#include "core/editing/quad_metrics.hpp"

class QPushButton;

namespace zek {

namespace strings {
class StringTable;
}
class NumericField;

struct PropertiesTarget {
  enum class Kind { Transform, Floating, Armed };
  Kind kind = Kind::Floating;
  Quad corners{};                  // transform
  std::optional<Quad> srcCorners;  // transform: the quad before it, when known
  Point pivot{};                   // transform
  struct Bounds {
    double x = 0, y = 0, w = 0, h = 0;
  } bounds;  // floating, armed
};

// What W, H or ∠ asks of floating pixels or an armed target.
struct BoundsPatch {
  std::optional<double> w, h, angle;
};

class PropertiesPanel : public QWidget {
  Q_OBJECT

 public:
  PropertiesPanel(const strings::StringTable& strings, QWidget* parent = nullptr);

  void setTarget(const PropertiesTarget& target);
  const std::optional<PropertiesTarget>& target() const { return target_; }
  bool lockRatio() const { return lockRatio_; }

  NumericField* field(int index) const { return fields_[index]; }  // X, Y, W, H, ∠
  QPushButton* lockButton() const { return lock_; }

 signals:
  // Sent before a typed entry, and once at the start of a scrub, changes a transform's
  // corners, so that the change can be undone as one step.
  void armRequested();
  void cornersChanged(const Quad& corners);
  void floatingNudged(double dx, double dy);
  void boundsTransformed(const BoundsPatch& patch, bool lockRatio);

 private:
  enum Field { X, Y, W, H, Angle };
  void entry(Field field, double value, bool continuous);
  void refresh();

  const strings::StringTable& strings_;
  std::optional<PropertiesTarget> target_;
  bool lockRatio_ = false;
  std::array<NumericField*, 5> fields_{};
  QPushButton* lock_ = nullptr;
};

}  // namespace zek
