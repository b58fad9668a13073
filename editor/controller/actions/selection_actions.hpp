#pragma once
// The selection actions: one part of the editor controller, reached as `selectionActions()`.
// They change no document and publish no view; the selection itself is read, set and cleared
// on `selectionAndMove()`.
#include "controller/actions/action_host.hpp"
#include "core/selection/combine.hpp"

namespace zek {

class SelectionActions {
 public:
  explicit SelectionActions(ActionHost& host) : host_(host) {}
  SelectionActions(const SelectionActions&) = delete;
  SelectionActions& operator=(const SelectionActions&) = delete;

  void selectAll();
  // The cel's non-transparent pixels combined with the selection by the mode.
  void selectCelOpaque(const EntityId& layerId, const EntityId& frameId, SelectionMode mode);
  void invertSelection();
  // The magic wand at a pixel, over the active cel or every layer as the wand options say.
  void selectSimilarAt(int x, int y, SelectionMode mode);
  // The live wand with a colour tolerance: every call starts again from the selection that
  // was there when the preview began.
  void previewSimilar(int x, int y, SelectionMode mode, double tolerance);
  // The number of the active cel's pixels of that index, combined with the selection.
  int selectPaletteIndex(int index, SelectionMode mode);

 private:
  ActionHost& host_;
};

}  // namespace zek
