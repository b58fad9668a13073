#pragma once
// The dock's side lists: saved deformers, slices and saved selections. Each keeps only its
// rename field; every action is an event the shell connects to the controller.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

class QVBoxLayout;
class QPushButton;
class QLineEdit;

namespace zek {

namespace strings {
class StringTable;
}
class ListRow;

// The rows of a list live in `rows_`; the list is remade only when what it shows changed.
class SideList : public QWidget {
 public:
  SideList(const strings::StringTable& strings, QWidget* parent);
  // The row of an id, or nullptr.
  ListRow* row(const std::string& id) const;
  QLineEdit* renameField() const;

 protected:
  // A new language remakes the rows in it.
  void changeEvent(QEvent* event) override;
  // Makes the rows again from what the list holds.
  virtual void rebuild() = 0;
  void setHeader(QWidget* header);
  void setFooter(QWidget* footer);
  void clearRows();
  void addRow(const std::string& id, ListRow* row);
  // Opens the rename field in place of the row's name.
  void openRename(const std::string& id, const std::string& name,
                  std::function<void(std::optional<std::string>)> commit);
  QString text(std::string_view key) const;

  const strings::StringTable& strings_;
  std::string key_;
  std::string renaming_;

 private:
  QVBoxLayout* column_;
  QWidget* body_;
  QVBoxLayout* rowsLayout_;
  std::vector<std::pair<std::string, ListRow*>> rows_;
};

struct DeformerItem {
  std::string id, name, kind;
};

class DeformerList : public SideList {
 public:
  DeformerList(const strings::StringTable& strings, QWidget* parent = nullptr);
  std::function<void(const std::string&)> onApply, onEdit, onDuplicate, onDelete;
  std::function<void(const std::string&, const std::string&)> onRename;
  void setDeformers(std::vector<DeformerItem> deformers);
  void startRename(const std::string& id);

 private:
  void rebuild() override;
  std::vector<DeformerItem> deformers_;
};

// A slice patch: only the given members change.
struct SlicePatch {
  std::optional<std::string> name;
  std::optional<int> x, y, w, h;
  std::optional<bool> exported;
};

class SliceList : public SideList {
 public:
  SliceList(const strings::StringTable& strings, QWidget* parent = nullptr);
  std::function<void()> onToggleOverlay, onExportAll, onRenamingDone;
  std::function<void(std::optional<std::string>)> onSelect;
  std::function<void(const std::string&, const SlicePatch&)> onUpdate;
  std::function<void(const std::string&)> onDelete, onExportOne;

  void setSlices(std::vector<Slice> slices, std::optional<std::string> selectedId, int canvasWidth,
                 int canvasHeight, bool overlayShown);
  void setRenamingId(const std::optional<std::string>& id);
  QPushButton* overlayButton() const { return overlay_; }
  QPushButton* exportAllButton() const { return exportAll_; }
  // The geometry field "x", "y", "w" or "h" of the selected slice, or nullptr.
  QLineEdit* geometryField(const std::string& name) const;

 private:
  void rebuild() override;
  void refreshFields();
  std::vector<Slice> slices_;
  std::optional<std::string> selected_;
  int canvasW_ = 0, canvasH_ = 0;
  bool overlayShown_ = false;
  QPushButton* overlay_;
  QPushButton* exportAll_;
  std::vector<std::pair<std::string, QLineEdit*>> fields_;
};

struct SavedSelectionItem {
  std::string id, name;
  SelectionMask mask;
  int maskWidth = 0, maskHeight = 0;  // the canvas size the mask was made for
};

class SavedSelectionList : public SideList {
 public:
  SavedSelectionList(const strings::StringTable& strings, QWidget* parent = nullptr);
  std::function<void()> onSave, onRenamingDone;
  std::function<void(const std::string&, const std::string& mode)> onLoad;
  std::function<void(const std::string&, const std::string&)> onRename;
  std::function<void(const std::string&)> onDelete;

  void setSelections(std::vector<SavedSelectionItem> selections, int canvasWidth, int canvasHeight,
                     bool hasSelection);
  void setRenamingId(const std::optional<std::string>& id);
  QPushButton* saveButton() const { return save_; }
  bool stale(const std::string& id) const;
  // The thumbnail picture of an entry (1 × 1 while stale), or a null image.
  QImage thumbnail(const std::string& id) const;

 private:
  void rebuild() override;
  std::vector<SavedSelectionItem> selections_;
  int canvasW_ = 0, canvasH_ = 0;
  bool hasSelection_ = false;
  QPushButton* save_;
};

}  // namespace zek
