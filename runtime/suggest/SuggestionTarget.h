#pragma once
// Where the suggestion bar reads the word being typed and puts the word
// chosen: the keyboard's linked edit or memo, or whatever a keyboard types
// into that is no control of the application (the desktop's windows).

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/core/Watchers.h"

TASTORA_API_BEGIN

namespace tastora {

class TCustomEdit;
class TWinControl;

/// The text a suggestion bar completes: read before the caret, replaced there.
class TSuggestionTarget {
 public:
  virtual ~TSuggestionTarget() = default;
  /// Whether there is anything to type into now.
  virtual bool Available() const = 0;
  /// Up to maxBytes of the text just before the caret, in the code page;
  /// empty where nothing is known (after a caret move it cannot follow).
  virtual std::string TextBeforeCaret(int maxBytes) const = 0;
  /// Puts text (code page) in place of the count bytes before the caret.
  virtual void ReplaceBeforeCaret(int count, const std::string& text) = 0;
  /// Text typed here is secret (a password): nothing of it is shown,
  /// learned or saved.
  virtual bool Secret() const = 0;
  /// Told after every change of the text before the caret or of Secret;
  /// nil while there is nothing to follow.
  virtual TWatchers* Watchers() = 0;
};

/// A windowed control of the form: an edit or memo is read and typed into;
/// any other control has nothing to suggest for.
class TControlSuggestionTarget : public TSuggestionTarget {
 public:
  /// The control to read and type into (nil: none); dropped when it is
  /// freed. Not owned.
  void SetControl(TWinControl* control);
  bool Available() const override;
  std::string TextBeforeCaret(int maxBytes) const override;
  void ReplaceBeforeCaret(int count, const std::string& text) override;
  bool Secret() const override;
  TWatchers* Watchers() override;

 private:
  TCustomEdit* Edit() const;
  TTracked<TWinControl> FControl;
};

}  // namespace tastora

TASTORA_API_END
