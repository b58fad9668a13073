#pragma once
// Rows the export dialogs share: the frame range, the scale and the spacing.
#include <QComboBox>

#include "core/model/document.hpp"
#include "shell/dialogs/dialog_parts.hpp"

namespace zek {

// "All frames", then every tag by name; none when the document has no tags.
QComboBox* rangeList(const Document& doc, const QString& allFrames);
std::optional<EntityId> chosenTag(const QComboBox* range);
// 1, 2, 4, 8 as "1x" … "8x".
ChoiceRow* scaleRow(int current);
// 0, 1, 2 px.
ChoiceRow* spacingRow(int current);
int choiceNumber(const ChoiceRow* row);

}  // namespace zek
