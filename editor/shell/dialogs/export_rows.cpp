/*
 * Builds the choice rows and reads them back. Each option carries its value as its id or item
 * data, so reading a choice never depends on the visible label.
 */
#include "shell/dialogs/export_rows.hpp"

namespace zek {

QComboBox* rangeList(const Document& doc, const QString& allFrames) {
  if (doc.tags.empty()) return nullptr;
  auto* list = new QComboBox;
  list->setObjectName("range");
  // The empty item data marks "all frames"; chosenTag turns it back into no tag.
  list->addItem(allFrames, QString());
  for (const FrameTag& tag : doc.tags) list->addItem(qtext(tag.name), qtext(tag.id));
  return list;
}

// Accepts the null that rangeList returns for a document without tags.
std::optional<EntityId> chosenTag(const QComboBox* range) {
  if (!range || range->currentData().toString().isEmpty()) return std::nullopt;
  return range->currentData().toString().toStdString();
}

ChoiceRow* scaleRow(int current) {
  std::vector<ChoiceOption> options;
  for (int scale : {1, 2, 4, 8})
    options.push_back({std::to_string(scale), QString("%1x").arg(scale), {}});
  auto* row = new ChoiceRow(options, std::to_string(current));
  row->setObjectName("scale");
  return row;
}

ChoiceRow* spacingRow(int current) {
  std::vector<ChoiceOption> options;
  for (int spacing : {0, 1, 2})
    options.push_back({std::to_string(spacing), QString::number(spacing), {}});
  auto* row = new ChoiceRow(options, std::to_string(current));
  row->setObjectName("spacing");
  return row;
}

// std::stoi throws on an id that is not a number, so use this only on rows with numeric ids.
int choiceNumber(const ChoiceRow* row) {
  return std::stoi(row->value());
}

}  // namespace zek
