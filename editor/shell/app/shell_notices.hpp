#pragma once
// The shell's notices as the panel hookups and the dialog flows show them: a worded text, and an
// engine refusal worded by its message's name. The App is this; a part given it sees nothing
// else of the App.
#include <string>

#include "core/util/result.hpp"
#include "shell/app/notices.hpp"

namespace zek {

class ShellNotices {
 public:
  virtual ~ShellNotices() = default;

  // Replaces the current notice of the status line; it goes 5 s after its own start.
  virtual void showNotice(std::string text, NoticeKind kind = NoticeKind::Info) = 0;
  // An error notice, localised by the refusal's name when the interface has a text for it.
  virtual void showOpError(const Failure& refusal) = 0;
};

}  // namespace zek
