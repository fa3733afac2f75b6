#include "tastora/runtime/suggest/TastoraSuggestions.h"

#include <set>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/layouts/LayoutNames.h"
#include "tastora/runtime/suggest/SuggestLanguages.h"

namespace tastora {

namespace {

// How soon after a change the bar looks (after the character typed is
// drawn), and how long a press forgets.
constexpr uint32_t kLookInterval = 20;
constexpr uint32_t kHoldInterval = 600;
// Learned words are written this long after the last one.
constexpr uint32_t kSaveDelay = 2000;
// How often the loop looks whether words read in the background are there:
// a fraction of their reading time, and only while they are read.
constexpr uint32_t kLoadCheckInterval = 15;

// Punctuation that goes right after the word, before the space a tap added.
bool IsClosingPunctuation(char ch) {
  return ch == '.' || ch == ',' || ch == ';' || ch == ':' || ch == '!' || ch == '?';
}

// Each reason is logged once while the program runs.
void LogOnce(const std::string& message) {
  static std::set<std::string> told;
  if (told.insert(message).second) SuggestLog(message);
}

}  // namespace

TSuggestionCell::TSuggestionCell(TTastoraSuggestions& bar) : TSpeedButton(&bar), FBar(bar), FHold(new TTimer(this)) {
  SetParent(&bar);
  SetFlat(true);
  // Words read at a glance, as the captions of keys do.
  Font().SetHeight(-18);
  FHold->SetEnabled(false);
  FHold->SetInterval(kHoldInterval);
  FHold->OnTimer = TNotifyEvent(this, &TSuggestionCell::HoldTimer);
}

void TSuggestionCell::Show(const std::string& word, bool asTyped) {
  FWord = word;
  FAsTyped = asTyped;
  std::string caption = word.empty() || !asTyped ? word : "\u201C" + word + "\u201D";
  SetText(Utf8ToAnsi(caption));
  SetEnabled(!word.empty());
}

void TSuggestionCell::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  FHeld = false;
  TSpeedButton::MouseDown(button, shift, x, y);
  if (button == mbLeft && !FWord.empty()) FHold->SetEnabled(true);
}

void TSuggestionCell::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  FHold->SetEnabled(false);
  TSpeedButton::MouseUp(button, shift, x, y);
}

void TSuggestionCell::Click() {
  // The release after a long press types nothing: the word was forgotten.
  if (FHeld || FWord.empty()) return;
  FBar.Accept(*this);
}

void TSuggestionCell::HoldTimer(TObject*) {
  FHold->SetEnabled(false);
  FHeld = true;
  FBar.Forget(*this);
}

TTastoraSuggestions::TTastoraSuggestions(TComponent* owner)
    : TCustomPanel(owner), FLook(new TTimer(this)), FSave(new TTimer(this)), FLoadCheck(new TTimer(this)) {
  SetBevelOuter(bvNone);
  SetHeight(40);
  SetWidth(400);
  for (int i = 0; i <= kSuggestionCount; ++i) FCells.push_back(new TSuggestionCell(*this));
  FLook->SetEnabled(false);
  FLook->SetInterval(kLookInterval);
  FLook->OnTimer = TNotifyEvent(this, &TTastoraSuggestions::LookTimer);
  FSave->SetEnabled(false);
  FSave->SetInterval(kSaveDelay);
  FSave->OnTimer = TNotifyEvent(this, &TTastoraSuggestions::SaveTimer);
  FLoadCheck->SetEnabled(false);
  FLoadCheck->SetInterval(kLoadCheckInterval);
  FLoadCheck->OnTimer = TNotifyEvent(this, &TTastoraSuggestions::LoadCheckTimer);
  PlaceCells();
  Clear();
}

// A load still under way ends before the bar goes (FLoad waits for it).
TTastoraSuggestions::~TTastoraSuggestions() { SaveLearned(); }

TSuggestionCell* TSuggestionSwitchItems::CellAt(int index) const {
  for (int i = 0; i < FBar.CellCount(); ++i)
    if (!FBar.Cell(i).Word().empty() && index-- == 0) return &FBar.Cell(i);
  return nullptr;
}

int TSuggestionSwitchItems::ScanItemCount() const {
  if (FBar.LookPending()) FBar.Refresh();
  int count = 0;
  for (int i = 0; i < FBar.CellCount(); ++i)
    if (!FBar.Cell(i).Word().empty()) ++count;
  return count;
}

TRect TSuggestionSwitchItems::ScanItemRect(int index) {
  TSuggestionCell* cell = CellAt(index);
  if (cell == nullptr) return {};
  TRect r = cell->BoundsRect();
  TRect client = FBar.ClientRect();
  return {r.Left + client.Left, r.Top + client.Top, r.Right + client.Left, r.Bottom + client.Top};
}

void TSuggestionSwitchItems::ScanPickItem(int index) {
  if (TSuggestionCell* cell = CellAt(index)) FBar.Accept(*cell);
}

void TTastoraSuggestions::SetKeyboard(TTastora* value) {
  // The keyboard scans the words of the bar that serves it.
  if (FKeyboard && FKeyboard->ScanBar() == this) FKeyboard->SetScanBar(nullptr);
  if (value != nullptr) value->SetScanBar(this);
  FKeyboard = value;
  FSeen = false;
  Follow();
  Changed();
  if (FPredictor && value != nullptr) FPredictor->SetKeyCloseness(TKeyCloseness(*value->Keys()));
}

void TTastoraSuggestions::SetLanguage(const std::string& value) {
  if (value == FLanguage && (FPredictor || FLoad || value.empty())) {
    if (FPredictor && FKeyboard) FPredictor->SetKeyCloseness(TKeyCloseness(*FKeyboard->Keys()));
    return;
  }
  FLanguage = value;
  if (!ComponentState().Contains(csLoading)) LoadLanguage();
}

void TTastoraSuggestions::SetLayoutName(const std::string& layoutName) {
  std::string language = LayoutLanguage(layoutName);
  if (const TSuggestLanguage* known = FindSuggestLanguage(language)) language = known->Code;
  if (language.empty()) LogOnce("The layout " + layoutName + " names no language: no word suggestions");
  SetLanguage(language);
}

void TTastoraSuggestions::SetLearning(bool value) {
  if (!value) SaveLearned();
  FLearning = value;
}

void TTastoraSuggestions::Loaded() {
  TCustomPanel::Loaded();
  LoadLanguage();
}

void TTastoraSuggestions::LoadLanguage() {
  SaveLearned();
  FPredictor.reset();
  FLoad.reset();
  FLoadCheck->SetEnabled(false);
  FSeen = false;
  if (FLanguage.empty()) {
    UseLanguage(nullptr);
    return;
  }
  try {
    // Words held already or kept in the cache are there at once; only a
    // build goes to a thread.
    if (std::shared_ptr<const TLanguageData> data = FLoadInBackground ? TLanguageData::OfCached(FLanguage)
                                                                      : TLanguageData::Of(FLanguage)) {
      UseLanguage(std::move(data));
      return;
    }
  } catch (const ESuggestError& e) {
    LogOnce(e.Message() + ": no word suggestions");
    UseLanguage(nullptr);
    return;
  }
  FLoad = std::make_unique<TLanguageLoad>(FLanguage);
  FLoadCheck->SetEnabled(true);
  // The bar keeps its place while it waits, so that the keys do not move
  // when the words come.
  SetVisible(true);
  Clear();
}

void TTastoraSuggestions::LoadCheckTimer(TObject*) {
  if (FLoad && FLoad->Ready()) FinishLoad();
}

void TTastoraSuggestions::WaitForWords() {
  if (FLoad) FinishLoad();
}

void TTastoraSuggestions::FinishLoad() {
  FLoadCheck->SetEnabled(false);
  std::unique_ptr<TLanguageLoad> load = std::move(FLoad);
  std::shared_ptr<const TLanguageData> data;
  try {
    data = load->Take();
  } catch (const ESuggestError& e) {
    LogOnce(e.Message() + ": no word suggestions");
  }
  UseLanguage(std::move(data));
}

void TTastoraSuggestions::UseLanguage(std::shared_ptr<const TLanguageData> data) {
  if (data) {
    FPredictor = std::make_unique<TWordPredictor>(std::move(data));
    FLearnedFile = TLearnedWords::FileOf(FPredictor->Data().Language().Code);
    FPredictor->Learned().Load(FLearnedFile);
    if (FKeyboard) FPredictor->SetKeyCloseness(TKeyCloseness(*FKeyboard->Keys()));
  }
  // Without words there is no bar: the keyboard takes its place.
  SetVisible(FPredictor != nullptr);
  Look(true);
}

void TTastoraSuggestions::SetTarget(TSuggestionTarget* target) {
  FTarget = target;
  FSeen = false;
  Look(true);
}

TSuggestionTarget* TTastoraSuggestions::Target() {
  if (FTarget != nullptr) return FTarget;
  FLinkedTarget.SetControl(FKeyboard ? FKeyboard->LinkedControl() : nullptr);
  return &FLinkedTarget;
}

void TTastoraSuggestions::Follow() {
  FKeyboardWatch.Watch(FKeyboard ? &FKeyboard->Watchers() : nullptr);
  TSuggestionTarget* target = Target();
  FTargetWatch.Watch(target != nullptr ? target->Watchers() : nullptr);
}

void TTastoraSuggestions::Changed() {
  // Several changes in a row are looked at once.
  if (!FLook->Enabled()) FLook->SetEnabled(true);
}

bool TTastoraSuggestions::LookPending() const { return FLook->Enabled(); }

void TTastoraSuggestions::Refresh() { Look(false); }

void TTastoraSuggestions::LookTimer(TObject*) { Look(false); }

void TTastoraSuggestions::SaveTimer(TObject*) {
  FSave->SetEnabled(false);
  SaveLearned();
}

void TTastoraSuggestions::SaveLearned() {
  if (FPredictor && FPredictor->Learned().Modified()) FPredictor->Learned().Save(FLearnedFile);
}

void TTastoraSuggestions::Learned() {
  FSave->SetEnabled(true);
  FSave->Restart();
}

bool TTastoraSuggestions::CapitalStart() const {
  return FContext.SentenceStart && !(FAutoShift && FShiftLatchedOff);
}

void TTastoraSuggestions::Look(bool force) {
  FLook->SetEnabled(false);
  // The linked control may be another now, or gone.
  Follow();
  TSuggestionTarget* target = Target();
  if (!FPredictor || target == nullptr || !target->Available() || target->Secret()) {
    // Nothing of a secret text is kept, not even to compare.
    FSeen = false;
    FBefore.clear();
    FContext = TTypingContext();
    Clear();
    return;
  }
  std::string before = AnsiToUtf8(target->TextBeforeCaret(TTypingContext::kTextBytes));
  bool shiftChanged = FAutoShift && FKeyboard && !FShiftedAt.empty() && before == FShiftedAt &&
                      !FKeyboard->ShiftState() && !FShiftLatchedOff;
  // A Shift or Caps Lock latched since gives the words other letters.
  bool modifiersChanged =
      FKeyboard && (FKeyboard->ShiftState() != FSeenShift || FKeyboard->CapsState() != FSeenCaps);
  if (!force && !shiftChanged && !modifiersChanged && FSeen && before == FBefore) return;

  if (!FAfterTap.empty() && before.size() == FAfterTap.size() + 1 && before.compare(0, FAfterTap.size(), FAfterTap) == 0 &&
      IsClosingPunctuation(before.back())) {
    // "word ," becomes "word, ": the punctuation goes after the word.
    target->ReplaceBeforeCaret(2, std::string(1, before.back()) + " ");
    before = AnsiToUtf8(target->TextBeforeCaret(TTypingContext::kTextBytes));
    FSeen = false;
  }
  FAfterTap.clear();
  if (FSeen && FLearning) LearnEnded(before);
  FBefore = before;
  FSeen = true;
  FContext = TTypingContext::Of(before);

  if (FAutoShift && FKeyboard && FContext.Partial.empty() && FContext.SentenceStart) {
    if (before != FShiftedAt) {
      FShiftedAt = before;
      FShiftLatchedOff = false;
      if (!FKeyboard->ShiftState()) FKeyboard->SetShiftState();
    } else if (!FKeyboard->ShiftState()) {
      FShiftLatchedOff = true;
    }
  } else {
    FShiftedAt.clear();
    FShiftLatchedOff = false;
  }
  if (FContext.Partial.empty()) {
    FContext.Case = CapitalStart() ? tcCapitalised : tcAsStored;
    // Shift latched for the next word gives it a capital, Caps Lock all.
    if (FKeyboard && FKeyboard->CapsState()) FContext.Case = tcUpper;
    else if (FKeyboard && FKeyboard->ShiftState() && !(FAutoShift && FShiftLatchedOff)) FContext.Case = tcCapitalised;
  }

  if (FKeyboard) {
    FSeenShift = FKeyboard->ShiftState();
    FSeenCaps = FKeyboard->CapsState();
  }
  // A word begun soon asks the dictionary whether it is one: it is read
  // while the user types the next letter.
  if (!FContext.Partial.empty()) FPredictor->Data().PrepareSpeller();
  std::vector<std::string> words;
  for (const TSuggestion& suggestion : FPredictor->Suggest(FContext, kSuggestionCount)) words.push_back(suggestion.Word);
  Show(words);
}

void TTastoraSuggestions::LearnEnded(const std::string& before) {
  // The word begun was ended by one more character that is no letter.
  if (FContext.Partial.empty() || before.size() != FBefore.size() + 1 || before.compare(0, FBefore.size(), FBefore) != 0)
    return;
  auto ender = static_cast<unsigned char>(before.back());
  if (ender >= 0x80 || std::isalpha(ender) || ender == '\'') return;
  // A word the dictionary lacks may be a typo: it is learned only when the
  // user taps it.
  if (!FPredictor->IsWord(FContext.Partial)) return;
  FPredictor->LearnWord(FContext.Previous, FContext.Partial);
  Learned();
}

void TTastoraSuggestions::Accept(const TSuggestionCell& cell) {
  TSuggestionTarget* target = Target();
  std::string word = cell.Word();
  if (word.empty() || !FPredictor || target == nullptr || !target->Available() || target->Secret()) return;
  int partialBytes = static_cast<int>(Utf8ToAnsi(FContext.Partial).size());
  std::string previous = FContext.Previous;
  target->ReplaceBeforeCaret(partialBytes, Utf8ToAnsi(word) + " ");
  if (FLearning) {
    FPredictor->LearnWord(previous, word);
    Learned();
  }
  // A Shift latched for this word is spent on it.
  if (FKeyboard && FKeyboard->ShiftState() && !FKeyboard->CapsState()) FKeyboard->ClearShiftState();
  FSeen = false;
  Look(true);
  FAfterTap = FBefore;
}

void TTastoraSuggestions::Forget(const TSuggestionCell& cell) {
  if (!FPredictor || cell.Word().empty()) return;
  FPredictor->Learned().Forget(cell.Word());
  Learned();
  Look(true);
}

std::vector<std::string> TTastoraSuggestions::Suggestions() const {
  std::vector<std::string> words;
  for (size_t i = 1; i < FCells.size(); ++i)
    if (!FCells[i]->Word().empty()) words.push_back(FCells[i]->Word());
  return words;
}

void TTastoraSuggestions::Show(const std::vector<std::string>& words) {
  std::vector<std::string> shown{FContext.Partial};
  for (size_t i = 0; i < kSuggestionCount; ++i) shown.push_back(i < words.size() ? words[i] : "");
  ShowCells(shown);
}

void TTastoraSuggestions::Clear() { ShowCells(std::vector<std::string>(FCells.size())); }

void TTastoraSuggestions::ShowCells(const std::vector<std::string>& words) {
  bool changed = false;
  for (size_t i = 0; i < FCells.size(); ++i) {
    changed = changed || FCells[i]->Word() != words[i];
    FCells[i]->Show(words[i], i == 0 && !words[i].empty());
  }
  // The best word stands out: it is the one most often tapped.
  FCells[1]->Font().SetStyle(TFontStyles{fsBold});
  if (changed) OnChange.Raise(this);
}

void TTastoraSuggestions::Resize() {
  TCustomPanel::Resize();
  PlaceCells();
}

void TTastoraSuggestions::PlaceCells() {
  int count = static_cast<int>(FCells.size());
  int width = ClientWidth(), height = ClientHeight();
  for (int i = 0; i < count; ++i) {
    int left = width * i / count, right = width * (i + 1) / count;
    FCells[static_cast<size_t>(i)]->SetBounds(left, 0, right - left, height);
  }
}

}  // namespace tastora
