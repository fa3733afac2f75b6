/*
 * Keeps clipboard text as UTF-8 in a replaceable store and converts it to and from the code page
 * in TClipboard. The store is looked up at each call, so one given to SetStore serves the very
 * next read or write. Text is not carried over when the store changes.
 */
#include "tastora/platform/controls/Clipboard.h"

#include "tastora/platform/core/CodePage.h"

namespace tastora {

namespace {

class TProcessClipboard : public TClipboardStore {
 public:
  std::string Text() const override { return FText; }
  void SetText(const std::string& utf8) override { FText = utf8; }

 private:
  std::string FText;
};

TProcessClipboard& ProcessStore() {
  static TProcessClipboard store;
  return store;
}

// Returned by reference so that SetStore can assign through it; null selects the process's own
// store.
TClipboardStore*& CurrentStore() {
  static TClipboardStore* store = nullptr;
  return store;
}

}  // namespace

TClipboardStore& TClipboard::Store() {
  TClipboardStore* store = CurrentStore();
  return store != nullptr ? *store : ProcessStore();
}

TClipboardStore* TClipboard::SetStore(TClipboardStore* store) {
  TClipboardStore* old = CurrentStore();
  CurrentStore() = store;
  return old;
}

std::string TClipboard::AsText() const { return Utf8ToAnsi(Store().Text()); }

void TClipboard::SetAsText(const std::string& ansi) { Store().SetText(AnsiToUtf8(ansi)); }

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace tastora
