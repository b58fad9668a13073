#pragma once
// What the shell's import, export and document flows read and change of the active document
// beside the controller's parts (the canvas, layer, slice and palette actions and the tool
// settings): the document itself, its meta data, the active layer and frame, and a read of the
// document as its history knows it, with a lifted move's pixels in their places. The editor
// controller is one.
#include <functional>
#include <optional>
#include <string>

#include "core/history/document_editor.hpp"
#include "core/model/document.hpp"
#include "core/util/json.hpp"

namespace zek {

class FlowDocument {
 public:
  virtual ~FlowDocument() = default;

  virtual const DocumentEditor& editor() const = 0;
  virtual const DocumentMeta& docMeta() const = 0;
  // None, or the op's error text.
  virtual std::optional<std::string> setDocMeta(const Json& meta) = 0;
  virtual const EntityId& activeLayerId() const = 0;
  virtual const EntityId& activeFrameId() const = 0;
  // Runs `read` with the document settled: saves and exports read through it.
  virtual void readSettled(const std::function<void()>& read) const = 0;
};

}  // namespace zek
