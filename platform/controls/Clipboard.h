#pragma once

#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Where the clipboard's text lives. A live window puts the desktop's
/// clipboard here; without one, the text stays in the process. Text crosses
/// this seam in UTF-8, the desktop's form.
class TClipboardStore {
 public:
  virtual ~TClipboardStore() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& utf8) = 0;
};

/// The clipboard that edits cut to, copy to and paste from. It speaks the
/// code page, as the controls do; the store behind it is replaceable, as the
/// timers' clock is.
class TClipboard {
 public:
  /// The text on the clipboard, in the code page; characters the code page
  /// cannot hold become '?'.
  std::string AsText() const;
  void SetAsText(const std::string& ansi);
  bool HasText() const { return !Store().Text().empty(); }

  /// Puts store behind the clipboard (nullptr: the one in the process) and
  /// returns the one it replaces. The caller keeps ownership.
  static TClipboardStore* SetStore(TClipboardStore* store);

 private:
  static TClipboardStore& Store();
};

/// The one clipboard of the process.
TClipboard& Clipboard();

}  // namespace tastora

TASTORA_API_END
