#pragma once
// The floating windows on the stage: one window for each float of the FloatWindowStore
// that can be shown (a document float of an open tab, a reference picture not laid on the
// canvas), unpinned ones first and pinned ones over them, each group in list order. Every
// window's choices go to the store (a move clamped into the stage first); after any change
// of the store, the documents, the tabs or the tool the windows are drawn from the list again.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <map>
#include <string>

#include "canvas/floats/doc_float_window.hpp"
#include "canvas/floats/reference_float_window.hpp"
#include "shell/floats/float_shell.hpp"

class QWidget;

namespace zek {

class FloatLayer : public QObject {
 public:
  // `area` is the stage's visible part; the windows are its children.
  FloatLayer(FloatLayerParts parts, QWidget& area);
  ~FloatLayer() override;

  // The windows again from the store (and floats of closed tabs pruned).
  void sync();
  // A document float of the active tab at the stage's top right, on the active frame;
  // playing from the start when asked.
  void openActivePreview(bool play);
  // The View menu's preview window, still or playing.
  void openPreview() { openActivePreview(false); }
  void openAnimPreview() { openActivePreview(true); }
  // A document float of a tab let go at a point of the main window (a tab dragged off the
  // tab strip, or its menu's Open as Float): centred under the pointer, on the active frame
  // for the active tab, else on the first.
  void openTabFloat(const std::string& tabId, QPoint windowPoint);

  // The window of a float, or none while it is not shown.
  FloatFrame* window(const std::string& floatId) const;
  // The shown windows bottom to top.
  std::vector<FloatFrame*> stacked() const;
  QWidget& area() const { return area_; }

 private:
  void syncOnce();
  // The window's choices connected to the store actions of the float.
  void connectFrame(FloatFrame& window, const std::string& floatId);
  void connectDoc(DocFloatWindow& window, const std::string& floatId);
  void connectReference(ReferenceFloatWindow& window, const std::string& floatId);
  FloatServices services() const { return {parts_.scheduler, parts_.strings}; }
  FloatFrameState frameState(const FloatWindow& f) const;
  DocFloatState docState(const FloatWindow& f) const;
  FloatLoop loopOf(const std::string& floatId) const;
  // The picture's size as shown, for the move clamp.
  FloatSize effective(const FloatWindow& f) const;
  void moveClamped(const std::string& floatId, double x, double y);

  FloatLayerParts parts_;
  QWidget& area_;
  std::map<std::string, QPointer<FloatFrame>> windows_;
  std::vector<std::string> order_;
  bool syncing_ = false;
  bool again_ = false;
  std::uint64_t viewSubscription_ = 0;
};

}  // namespace zek
