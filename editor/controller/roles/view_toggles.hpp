#pragma once
// What the View menu's commands change and read of the active document beside the window's
// own view flags and the symmetry actions: the colour-usage preview, and the base size the
// base grid needs. The editor controller is one.
#include "core/model/document.hpp"

namespace zek {

class ViewToggles {
 public:
  virtual ~ViewToggles() = default;

  virtual const DocumentMeta& docMeta() const = 0;
  virtual bool colorUsageOn() const = 0;
  virtual void setColorUsageOn(bool on) = 0;
};

}  // namespace zek
