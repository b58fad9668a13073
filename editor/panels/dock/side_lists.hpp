#pragma once
// The dock's side lists: saved deformers, slices and saved selections. Each keeps only its
// rename field; every action is a signal the shell connects to the controller.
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
  Q_OBJECT

 public:
  DeformerList(const strings::StringTable& strings, QWidget* parent = nullptr);
  void setDeformers(std::vector<DeformerItem> deformers);
  void startRename(const std::string& id);

 signals:
  void applyRequested(const std::string& id);
  // Opening a deformer in its session is offered only while something is connected here.
  void editRequested(const std::string& id);
  void duplicateRequested(const std::string& id);
  void deleteRequested(const std::string& id);
  void renameRequested(const std::string& id, const std::string& name);

 private:
  // True while something is connected to editRequested.
  bool editable() const;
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
  Q_OBJECT

 public:
  SliceList(const strings::StringTable& strings, QWidget* parent = nullptr);

  void setSlices(std::vector<Slice> slices, std::optional<std::string> selectedId, int canvasWidth,
                 int canvasHeight, bool overlayShown);
  void setRenamingId(const std::optional<std::string>& id);
  QPushButton* overlayButton() const { return overlay_; }
  QPushButton* exportAllButton() const { return exportAll_; }
  // The geometry field "x", "y", "w" or "h" of the selected slice, or nullptr.
  QLineEdit* geometryField(const std::string& name) const;

 signals:
  void overlayToggleRequested();
  void exportAllRequested();
  void exportRequested(const std::string& id);
  // The slice chosen, or none.
  void sliceChosen(const std::optional<std::string>& id);
  void updateRequested(const std::string& id, const SlicePatch& patch);
  void deleteRequested(const std::string& id);
  // The rename field closed, before the new name (if any) is sent.
  void renamingEnded();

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
  Q_OBJECT

 public:
  SavedSelectionList(const strings::StringTable& strings, QWidget* parent = nullptr);

  void setSelections(std::vector<SavedSelectionItem> selections, int canvasWidth, int canvasHeight,
                     bool hasSelection);
  void setRenamingId(const std::optional<std::string>& id);
  QPushButton* saveButton() const { return save_; }
  bool stale(const std::string& id) const;
  // The thumbnail picture of an entry (1 × 1 while stale), or a null image.
  QImage thumbnail(const std::string& id) const;

 signals:
  void saveRequested();
  // `mode` is "new", "add", "subtract" or "intersect".
  void loadRequested(const std::string& id, const std::string& mode);
  void renameRequested(const std::string& id, const std::string& name);
  void deleteRequested(const std::string& id);
  // The rename field closed, before the new name (if any) is sent.
  void renamingEnded();

 private:
  void rebuild() override;
  std::vector<SavedSelectionItem> selections_;
  int canvasW_ = 0, canvasH_ = 0;
  bool hasSelection_ = false;
  QPushButton* save_;
};

}  // namespace zek
