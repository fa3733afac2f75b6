#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/runtime/suggest/LanguageLoad.h"
#include "tastora/runtime/suggest/SuggestionTarget.h"
#include "tastora/runtime/suggest/WordPredictor.h"

TASTORA_API_BEGIN

namespace tastora {

class TTastora;
class TTimer;
class TTastoraSuggestions;

/// One place of the bar: a suggested word, or the word as typed. A long
/// press forgets the word instead of typing it.
class TSuggestionCell : public TSpeedButton {
  TASTORA_CLASS(TSuggestionCell, TSpeedButton)
 public:
  /// An empty, flat cell on bar, its words 18 pixels high; the bar makes
  /// its own.
  explicit TSuggestionCell(TTastoraSuggestions& bar);
  /// The word shown (UTF-8); empty when the cell shows nothing.
  const std::string& Word() const { return FWord; }
  /// Whether the cell shows the word as typed (in quotes) rather than a
  /// suggestion.
  bool AsTyped() const { return FAsTyped; }
  /// Shows word (UTF-8), in quotes when asTyped; an empty word disables
  /// the cell.
  void Show(const std::string& word, bool asTyped);

  /// A left press on a word starts the long press that forgets it.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  /// Ends the long press.
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  /// A tap: the bar types the word (TTastoraSuggestions::Accept); nothing
  /// after a long press or on an empty cell.
  void Click() override;

 private:
  void HoldTimer(TObject* sender);

  TTastoraSuggestions& FBar;
  TTimer* FHold;
  std::string FWord;
  bool FAsTyped = false;
  bool FHeld = false;
};

/// The words of a bar as a switch user picks among them: the cells that
/// show a word, left to right. The bar's keyboard scans them as a row
/// before its keys (TTastora::ScanBar).
class TSuggestionSwitchItems : public TSwitchItems {
 public:
  /// The words of bar, which makes its own.
  explicit TSuggestionSwitchItems(TTastoraSuggestions& bar) : FBar(bar) {}
  /// The words shown now; a look the bar was about to take is taken first,
  /// so that the words of what was just typed are counted.
  int ScanItemCount() const override;
  TRect ScanItemRect(int index) override;
  /// Types the word, as a tap on it does.
  void ScanPickItem(int index) override;

 private:
  TSuggestionCell* CellAt(int index) const;

  TTastoraSuggestions& FBar;
};

/// The suggestion bar: dropped above a keyboard (Keyboard), it offers up to
/// three words for the word at the caret of the keyboard's linked control
/// (completions, the next word after a space, corrections of typos), and
/// the word as typed. A tap types the word with a space after it; a long
/// press forgets it. Words and pairs the user types are learned and kept
/// per user and language.
class TTastoraSuggestions : public TCustomPanel {
  TASTORA_CLASS(TTastoraSuggestions, TCustomPanel)
 public:
  /// The places of the bar: the word as typed, then the suggestions.
  static constexpr int kSuggestionCount = 3;

  /// A bar of 400 x 40 pixels with its four cells, empty, learning on,
  /// with no keyboard and no language yet; owner frees it.
  explicit TTastoraSuggestions(TComponent* owner);
  /// Saves what was learned and not yet saved.
  ~TTastoraSuggestions() override;

  // Published.
  ///@{
  /// The keyboard the bar serves (nil, the default: none): it reads and
  /// types through that keyboard's linked control, and weighs typos by the
  /// distance of its keys; the keyboard's scanning scans its words. Not
  /// owned.
  TTastora* Keyboard() const { return FKeyboard; }
  void SetKeyboard(TTastora* value);
  ///@}
  ///@{
  /// The language's code ("en", "de"); empty shows no bar. Setting it reads
  /// the language's words and weighs typos on the keyboard's current keys.
  const std::string& Language() const { return FLanguage; }
  void SetLanguage(const std::string& value);
  ///@}
  ///@{
  /// Whether typed words are learned and saved (true by default); turning
  /// it off saves what was learned so far.
  bool Learning() const { return FLearning; }
  void SetLearning(bool value);
  ///@}
  ///@{
  /// Latch the keyboard's Shift at the start of a sentence (off by
  /// default); the user may latch it off, and the words there then stay in
  /// small letters.
  bool AutoShift() const { return FAutoShift; }
  void SetAutoShift(bool value) { FAutoShift = value; }
  ///@}

  ///@{
  /// Whether a language's words that must be built are read on a thread of
  /// their own (false by default): the bar then starts empty, the window
  /// shows at once, and the words come a moment later, when the loop finds
  /// them read. Words held already or kept in the cache come at once all
  /// the same. Without it, setting Language builds them before it returns.
  bool LoadInBackground() const { return FLoadInBackground; }
  void SetLoadInBackground(bool value) { FLoadInBackground = value; }
  ///@}
  /// Whether the language's words are still being read.
  bool WordsLoading() const { return FLoad != nullptr; }
  /// Waits until the words being read are there, and shows them at once
  /// (the loop would a moment later); returns at once when none are being
  /// read. For tests, and programs that need the words before they go on.
  void WaitForWords();

  /// The language of a layout (its name or file) as Language takes it.
  void SetLayoutName(const std::string& layoutName);

  /// Where the words are read and typed: the keyboard's linked control
  /// unless another target is set (nil goes back to it). Not owned.
  void SetTarget(TSuggestionTarget* target);
  /// Looks at the target again at once. The bar also looks by itself a
  /// moment after the target's text or caret, the keyboard's linked control
  /// or its modifiers change, so that typing is never held up; between
  /// changes it does nothing.
  void Refresh();
  /// Whether the bar is to look again soon, after a change it was told of.
  bool LookPending() const;

  // What the bar shows, UTF-8.
  /// The part of the word before the caret, as the first cell shows it.
  const std::string& TypedWord() const { return FContext.Partial; }
  /// The suggested words shown, best first (up to kSuggestionCount).
  std::vector<std::string> Suggestions() const;
  /// The cell at index, 0 (the word as typed) to CellCount() - 1.
  TSuggestionCell& Cell(int index) const { return *FCells[static_cast<size_t>(index)]; }
  /// The number of cells: kSuggestionCount + 1.
  int CellCount() const { return static_cast<int>(FCells.size()); }

  /// A tap on a cell: the word replaces the one begun, with a space after
  /// it, and is learned.
  void Accept(const TSuggestionCell& cell);
  /// A long press: the word is forgotten and no longer offered.
  void Forget(const TSuggestionCell& cell);
  /// Writes the learned words now (the bar writes them a little after the
  /// last change, and when it goes).
  void SaveLearned();

  /// Nil while the bar has no language with words.
  TWordPredictor* Predictor() const { return FPredictor.get(); }

  /// The words, for the scanning of the keyboard or of the window.
  TSwitchItems* SwitchItems() override { return &FSwitchItems; }

  /// Shares the bar's width among the cells.
  void Resize() override;
  void Loaded() override;

  /// Raised after the bar shows other words.
  TNotifyEvent OnChange;

 private:
  TSuggestionTarget* Target();
  // Follows what the bar reads: the keyboard, and the target it gives.
  void Follow();
  void Changed();
  void LookTimer(TObject* sender);
  void SaveTimer(TObject* sender);
  void Look(bool force);
  void Show(const std::vector<std::string>& words);
  void Clear();
  // The word as typed, then the suggestions; "" leaves a cell empty.
  void ShowCells(const std::vector<std::string>& words);
  void PlaceCells();
  void LoadLanguage();
  void LoadCheckTimer(TObject* sender);
  // Takes the words read (waiting for them) and shows the bar with them.
  void FinishLoad();
  void UseLanguage(std::shared_ptr<const TLanguageData> data);
  void LearnEnded(const std::string& before);
  void Learned();
  bool CapitalStart() const;

  TTracked<TTastora> FKeyboard;
  std::string FLanguage;
  bool FLearning = true;
  bool FAutoShift = false;
  bool FLoadInBackground = false;
  std::unique_ptr<TLanguageLoad> FLoad;
  TSuggestionTarget* FTarget = nullptr;
  TControlSuggestionTarget FLinkedTarget;
  std::unique_ptr<TWordPredictor> FPredictor;
  std::string FLearnedFile;
  std::vector<TSuggestionCell*> FCells;
  TSuggestionSwitchItems FSwitchItems{*this};
  TWatcher FKeyboardWatch{[this] { Changed(); }};
  TWatcher FTargetWatch{[this] { Changed(); }};
  TTimer* FLook;
  TTimer* FSave;
  // Looks, while words are read, whether they are there.
  TTimer* FLoadCheck;
  // What the bar last saw before the caret (UTF-8), and what it made of it.
  std::string FBefore;
  bool FSeen = false;
  bool FSeenShift = false;
  bool FSeenCaps = false;
  TTypingContext FContext;
  // The text before the caret right after a tap typed a word and a space.
  std::string FAfterTap;
  // The text before the caret where the bar latched Shift.
  std::string FShiftedAt;
  bool FShiftLatchedOff = false;
};

/// Publishes TTastoraSuggestions and registers its class. Part of
/// RegisterRunClasses.
void RegisterSuggestionClasses();

}  // namespace tastora

TASTORA_API_END
