#pragma once
// The release notes in a box at most 180 px high that scrolls: lists with small square
// marks, paragraphs, every text plain.
#include <QScrollArea>
#include <string>

#include "shell/update/release_notes.hpp"

namespace zek {

class ReleaseNotesView : public QScrollArea {
 public:
  ReleaseNotesView(const std::string& body, const std::string& language, QWidget* parent = nullptr);
};

}  // namespace zek
