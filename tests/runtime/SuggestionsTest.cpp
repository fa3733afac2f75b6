// The suggestion bar above a keyboard, typed on through the input dispatch:
// what it offers, what a tap on it types, what it learns and keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "support/TempDir.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/NewControl.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/keyboard/KeyTaps.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"
#include "tastora/runtime/suggest/SuggestLanguages.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"
#include "tastora/runtime/suggest/TypedHistory.h"

namespace tastora {
namespace {

using Words = std::vector<std::string>;

// A form with a memo, the bar and a US keyboard; learned words and the
// words' cache go to a fresh folder, the clock is the test's and the log is kept.
class SuggestionBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_DATA_HOME", data.Path.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", data.Path.c_str(), 1);
    oldClock = TTimer::SetClock([this] { return now; });
    oldLog = SetSuggestLogSink([this](const std::string& message) { log.push_back(message); });
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 800, 400);
    memo = NewControl<TMemo>(*form, alTop);
    bar = NewControl<TTastoraSuggestions>(*form, alTop);
    keyboard = NewControl<TTastora>(*form, alClient);
    LoadShippedLayout(*keyboard, "us-qwerty");
    keyboard->SetLinkedControl(memo);
    bar->SetKeyboard(keyboard);
    bar->SetLanguage("en");
    form->Show();
  }
  void TearDown() override {
    form.reset();
    ::unsetenv("XDG_CACHE_HOME");
    SetSuggestLogSink(oldLog);
    TTimer::SetClock(oldClock);
  }

  // Taps each character's key (Shift first for a capital), letting the
  // bar's timer look after each, as it does between a person's taps.
  void Type(const std::string& text) {
    for (char c : text) {
      if (c >= 'A' && c <= 'Z') {
        TapKey(*keyboard, "Shift");
        c = static_cast<char>(c - 'A' + 'a');
      }
      TapKey(*keyboard, std::string(1, c));
      Wait(25);
    }
  }
  void Wait(int ms) {
    now += ms;
    TTimer::FireDue(now);
  }
  // Taps the cell that shows word (the word as typed is cell 0).
  void TapWord(const std::string& word) {
    for (int i = 0; i < bar->CellCount(); ++i)
      if (bar->Cell(i).Word() == word) {
        ASSERT_TRUE(Tap(bar->Cell(i)));
        Wait(50);
        return;
      }
    FAIL() << "no cell shows " << word;
  }
  std::string Text() const { return AnsiToUtf8(memo->Text()); }
  std::string LearnedFile() const { return data.File("tastora/words-en.txt"); }

  test::TTempDir data;
  int64_t now = 1000;
  TTimer::TClock oldClock;
  TSuggestLogSink oldLog;
  std::vector<std::string> log;
  std::unique_ptr<TForm> form;
  TMemo* memo = nullptr;
  TTastoraSuggestions* bar = nullptr;
  TTastora* keyboard = nullptr;
};

TEST_F(SuggestionBar, CompletesTheWordAtTheCaretAndATapReplacesIt) {
  Type("I would like to meet yo");
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_EQ(bar->Suggestions().front(), "you");
  EXPECT_EQ(bar->TypedWord(), "yo");
  TapWord("you");
  EXPECT_EQ(Text(), "I would like to meet you ");
  EXPECT_EQ(memo->CaretPosition(), memo->GetTextLen());
  // After the space the next word is predicted.
  EXPECT_EQ(bar->TypedWord(), "");
  EXPECT_EQ(bar->Suggestions().size(), 3u);
}

TEST_F(SuggestionBar, TheCharacterIsInTheMemoBeforeTheBarLooks) {
  Type("th");
  Words before = bar->Suggestions();
  TapKey(*keyboard, "e");
  EXPECT_EQ(Text(), "the");
  EXPECT_EQ(bar->Suggestions(), before);  // the bar looks a moment later
  Wait(50);
  EXPECT_EQ(bar->TypedWord(), "the");
}

TEST_F(SuggestionBar, LooksOnlyAfterAChangeOfTheTextTheCaretTheLinkOrAModifier) {
  Type("meet yo");
  Wait(50);
  EXPECT_FALSE(bar->LookPending());  // idle: no timer runs for the bar
  auto* edit = NewControl<TEdit>(*form, alTop);
  edit->SetText("the quick br");
  struct TCase {
    const char* What;
    std::function<void()> Change;
    std::string Typed;
  };
  const TCase cases[] = {
      {"a caret move", [&] { memo->SetSelStart(6); }, "y"},
      {"a text change", [&] { memo->SetText("hello wor"); }, "wor"},
      {"another linked control", [&] { keyboard->SetLinkedControl(edit); }, "br"},
      {"a changed text there", [&] { edit->SetText("so"); }, "so"},
  };
  for (const TCase& c : cases) {
    c.Change();
    EXPECT_TRUE(bar->LookPending()) << c.What;
    Wait(50);
    EXPECT_EQ(bar->TypedWord(), c.Typed) << c.What;
    EXPECT_FALSE(bar->LookPending()) << c.What;
  }
  // The old control is no longer followed.
  memo->SetText("nothing");
  EXPECT_FALSE(bar->LookPending());
  // Shift latched for the next word: the words take a capital.
  edit->SetText("so ");
  Wait(50);
  TapKey(*keyboard, "Shift");
  EXPECT_TRUE(bar->LookPending());
  Wait(50);
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_TRUE(StartsUpper(bar->Suggestions().front())) << bar->Suggestions().front();
}

TEST_F(SuggestionBar, OffersTheNearestWordForATypo) {
  Type("teh");
  Words words = bar->Suggestions();
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "the");
  // A tap on the word as typed keeps it, adds the space and learns it.
  TapWord("teh");
  EXPECT_EQ(Text(), "teh ");
  EXPECT_EQ(bar->Predictor()->Learned().Count("teh"), 1u);
}

TEST_F(SuggestionBar, CorrectsOneTypoAnywhereInAWord) {
  // Each kind of typo, early, late and in long words, on the layout's keys;
  // the German words are forms that only the dictionary knows (its counts
  // have none), in the case typed.
  struct TCase {
    const char* Language;
    const char* Layout;
    const char* Typed;
    const char* Meant;
  };
  const TCase cases[] = {
      {"en", "us-qwerty", "teh", "the"},
      {"en", "us-qwerty", "wprld", "world"},
      {"en", "us-qwerty", "helllo", "hello"},
      {"en", "us-qwerty", "recieve", "receive"},
      {"en", "us-qwerty", "responsibilties", "responsibilities"},
      {"en", "us-qwerty", "misrepresentatoin", "misrepresentation"},
      {"de", "de-qwertz", "Hasue", "Hause"},
      {"de", "de-qwertz", "Versionenn", "Versionen"},
  };
  for (const TCase& c : cases) {
    LoadShippedLayout(*keyboard, c.Layout);
    bar->SetLanguage(c.Language);
    std::vector<TSuggestion> list = bar->Predictor()->Suggest(TTypingContext::Of(c.Typed), 3);
    Words words;
    for (const TSuggestion& suggestion : list) words.push_back(suggestion.Word);
    EXPECT_NE(std::find(words.begin(), words.end(), c.Meant), words.end())
        << c.Typed << " offers " << testing::PrintToString(words);
  }
}

TEST_F(SuggestionBar, CommonWordsComeBeforeRareOnesAndTheirFormsAreWords) {
  // English from a list of common words of the test's own ("coda" common,
  // "code" not), built afresh rather than from the cache.
  test::TTempDir lists, cache;
  ::setenv("XDG_CACHE_HOME", cache.Path.c_str(), 1);
  ::setenv("TASTORA_WORD_LIST_PATH", lists.Path.c_str(), 1);
  auto english = [] {
    auto data = std::make_shared<const TLanguageData>(*FindSuggestLanguage("en"));
    return std::make_pair(data, TWordPredictor(data).Suggest(TTypingContext::Of("the cod"), 3));
  };
  auto [without, plain] = english();
  test::WriteFileBytes(lists.File("american-english-small"), "coda\nconveying\n");
  auto [with, common] = english();
  ::unsetenv("TASTORA_WORD_LIST_PATH");
  ::unsetenv("XDG_CACHE_HOME");
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(common.empty());
  EXPECT_NE(plain.front().Word, "coda");
  EXPECT_EQ(common.front().Word, "coda");
  // A form the dictionary has only as a stem and an affix.
  EXPECT_EQ(without->Model().Find("conveying"), TWordModel::kNoWord);
  EXPECT_NE(with->Model().Find("conveying"), TWordModel::kNoWord);
  EXPECT_NE(with->Sources().find("american-english-small"), std::string::npos) << with->Sources();
}

TEST_F(SuggestionBar, PunctuationAfterATappedSpaceGoesRightAfterTheWord) {
  for (const char* mark : {",", "."}) {
    memo->SetText("");
    Type("yo");
    TapWord("you");
    TapKey(*keyboard, mark);
    Wait(50);
    EXPECT_EQ(Text(), std::string("you") + mark + " ") << mark;
  }
  // A space typed by the user stays where it is.
  memo->SetText("");
  Type("you ,");
  EXPECT_EQ(Text(), "you ,");
}

TEST_F(SuggestionBar, SentenceStartsAreCapitalisedAndSuggestionsFollowTheTypedCase) {
  Wait(50);
  for (const std::string& word : bar->Suggestions()) EXPECT_TRUE(StartsUpper(word)) << word;
  Type("Yo");
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_EQ(bar->Suggestions().front(), "You");
  memo->SetText("it is ");
  Type("YO");
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_EQ(bar->Suggestions().front(), "YOU");
  // After a full stop the next word starts a sentence.
  memo->SetText("it is late. ");
  Wait(50);
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_TRUE(StartsUpper(bar->Suggestions().front()));
  TapWord(bar->Suggestions().front());
  EXPECT_TRUE(StartsUpper(Text().substr(12)));
}

TEST_F(SuggestionBar, AutoShiftLatchesShiftAtASentenceStartUnlessTheUserLatchesItOff) {
  bar->SetAutoShift(true);
  memo->SetText("done. ");
  Wait(50);
  EXPECT_TRUE(keyboard->ShiftState());
  TapKey(*keyboard, "Shift");  // off, by the user
  Wait(50);
  EXPECT_FALSE(keyboard->ShiftState());
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_EQ(bar->Suggestions().front(), "the");
  Type("i");
  EXPECT_EQ(Text(), "done. i");
}

TEST_F(SuggestionBar, NothingTypedIntoAPasswordEditIsShownLearnedOrSaved) {
  auto* password = NewControl<TEdit>(*form, alTop);
  password->SetPasswordChar('*');
  keyboard->SetLinkedControl(password);
  Type("secret the ");
  EXPECT_EQ(password->Text(), "secret the ");
  for (int i = 0; i < bar->CellCount(); ++i) EXPECT_EQ(bar->Cell(i).Word(), "") << i;
  EXPECT_EQ(bar->Predictor()->Learned().Count("secret"), 0u);
  EXPECT_EQ(bar->Predictor()->Learned().Count("the"), 0u);
  Wait(5000);
  bar->SaveLearned();
  EXPECT_FALSE(std::filesystem::exists(LearnedFile()));
}

TEST_F(SuggestionBar, LearnsTypedWordsAndPairsSavesThemAndForgetsOnALongPress) {
  bar->SetLanguage("");
  EXPECT_FALSE(bar->Visible());
  bar->SetLanguage("en");
  Type("zebra quiche ");  // dictionary words ended by a space
  EXPECT_EQ(bar->Predictor()->Learned().Count("quiche"), 1u);
  EXPECT_EQ(bar->Predictor()->Learned().PairCount("zebra", "quiche"), 1u);
  Wait(3000);  // the save comes a little after the last word
  std::string saved = test::ReadFileBytes(LearnedFile());
  EXPECT_NE(saved.find("w\t1\tquiche\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("p\t1\tzebra\tquiche\n"), std::string::npos) << saved;

  // The learned pair now comes first after "zebra".
  memo->SetText("zebra ");
  Wait(50);
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_EQ(bar->Suggestions().front(), "quiche");

  // A long press forgets it: it is no longer offered, and that is saved.
  TSuggestionCell& cell = bar->Cell(1);
  ASSERT_EQ(cell.Word(), "quiche");
  TPoint centre{cell.Left() + cell.Width() / 2, cell.Top() + cell.Height() / 2};
  TPoint at = bar->ClientToScreen(centre);
  Press(at);
  Wait(700);
  Release(at);
  Wait(50);
  EXPECT_EQ(Text(), "zebra ");  // the release typed nothing
  for (const std::string& word : bar->Suggestions()) EXPECT_NE(word, "quiche");
  Wait(3000);
  saved = test::ReadFileBytes(LearnedFile());
  EXPECT_EQ(saved.find("w\t1\tquiche\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("f\tquiche\n"), std::string::npos) << saved;

  // A bar made afresh reads what was kept.
  TTastoraSuggestions again(nullptr);
  again.SetLanguage("en");
  EXPECT_TRUE(again.Predictor()->Learned().Forgotten("quiche"));
  EXPECT_EQ(again.Predictor()->Learned().Count("zebra"), 1u);
}

TEST_F(SuggestionBar, LearningOffLearnsAndSavesNothing) {
  bar->SetLearning(false);
  Type("zebra quiche ");
  Type("qu");
  TapWord(bar->Suggestions().front());
  Wait(5000);
  EXPECT_EQ(bar->Predictor()->Learned().Count("zebra"), 0u);
  EXPECT_FALSE(std::filesystem::exists(LearnedFile()));
}

TEST_F(SuggestionBar, ADamagedLearningFileIsSetAsideWithAMessage) {
  std::filesystem::create_directories(data.File("tastora"));
  test::WriteFileBytes(LearnedFile(), "tastora learned words 1\nw\t3\tzebra\nw\tmany\tquiche\n");
  bar->SetLanguage("");
  bar->SetLanguage("en");
  ASSERT_NE(bar->Predictor(), nullptr);
  EXPECT_EQ(bar->Predictor()->Learned().Count("zebra"), 0u);
  EXPECT_TRUE(std::filesystem::exists(LearnedFile() + ".damaged"));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find(LearnedFile() + " are damaged (line 3: \"many\" is no count)"), std::string::npos)
      << log.back();
  // The bar goes on and learns afresh.
  Type("zebra ");
  bar->SaveLearned();
  EXPECT_NE(test::ReadFileBytes(LearnedFile()).find("w\t1\tzebra\n"), std::string::npos);
}

TEST_F(SuggestionBar, TheLanguageFollowsTheLayout) {
  LoadShippedLayout(*keyboard, "de-qwertz");
  bar->SetLayoutName("de-qwertz");
  EXPECT_EQ(bar->Language(), "de");
  Type("gr");
  ASSERT_FALSE(bar->Suggestions().empty());
  for (const std::string& word : bar->Suggestions()) EXPECT_EQ(LowerWord(word).rfind("gr", 0), 0u) << word;
  bar->SetLayoutName("se");
  EXPECT_EQ(bar->Language(), "sv");
}

TEST_F(SuggestionBar, ALanguageWithoutADictionaryShowsNoBarAndSaysWhyOnce) {
  ::setenv("TASTORA_DICTIONARY_PATH", data.Path.c_str(), 1);
  bar->SetLanguage("sv");
  bar->SetLanguage("");
  bar->SetLanguage("sv");
  ::unsetenv("TASTORA_DICTIONARY_PATH");
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(bar->Predictor(), nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("No dictionary for Swedish"), std::string::npos) << log[0];
  bar->SetLanguage("en");
  EXPECT_TRUE(bar->Visible());
}

// Words read in the background come to the bar through its own timer, as
// the loop fires it; the thread takes what time it takes, so the test's
// clock moves on until they are there.
TEST_F(SuggestionBar, WordsReadInTheBackgroundComeWhenTheyAreThereAndTypingGoesOnMeanwhile) {
  LoadShippedLayout(*keyboard, "de-qwertz");
  bar->SetLoadInBackground(true);
  bar->SetLayoutName("de-qwertz");
  EXPECT_TRUE(bar->WordsLoading());
  // The bar keeps its place, empty, and the keys type as ever.
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->Predictor(), nullptr);
  EXPECT_TRUE(bar->Suggestions().empty());
  Type("gr");
  EXPECT_EQ(Text(), "gr");
  while (bar->WordsLoading()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Wait(15);
  }
  ASSERT_NE(bar->Predictor(), nullptr);
  EXPECT_EQ(bar->Predictor()->Data().Language().Code, "de");
  // The text typed meanwhile is looked at once the words are there.
  EXPECT_EQ(bar->TypedWord(), "gr");
  ASSERT_FALSE(bar->Suggestions().empty());
  for (const std::string& word : bar->Suggestions()) EXPECT_EQ(LowerWord(word).rfind("gr", 0), 0u) << word;
  EXPECT_FALSE(bar->LookPending());

  // Words held already (the fixture's English) come at once, from the cache
  // as well; WaitForWords then has nothing to wait for.
  LoadShippedLayout(*keyboard, "us-qwerty");
  bar->SetLanguage("en");
  EXPECT_FALSE(bar->WordsLoading());
  bar->SetLanguage("de");
  EXPECT_FALSE(bar->WordsLoading());
  ASSERT_NE(bar->Predictor(), nullptr);
  EXPECT_TRUE(bar->Predictor()->Data().FromCache());
  bar->SetLanguage("en");
  Type(" meet yo");
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_EQ(bar->Suggestions().front(), "you");
  bar->WaitForWords();  // nothing to wait for
  EXPECT_EQ(bar->Suggestions().front(), "you");
}

TEST_F(SuggestionBar, ABarSwitchedOrFreedWhileItsWordsAreReadLosesNothingAndLeaksNothing) {
  bar->SetLoadInBackground(true);
  // A language without a dictionary: the bar goes at once.
  ::setenv("TASTORA_DICTIONARY_PATH", data.Path.c_str(), 1);
  bar->SetLanguage("nb");
  EXPECT_FALSE(bar->WordsLoading());
  ::unsetenv("TASTORA_DICTIONARY_PATH");
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(bar->Predictor(), nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("No dictionary for Norwegian"), std::string::npos) << log[0];

  // Another language while one is read: the first is dropped.
  bar->SetLanguage("pt");
  bar->SetLanguage("fr");
  bar->SetLanguage("fr");  // the same again starts nothing new
  bar->WaitForWords();
  ASSERT_NE(bar->Predictor(), nullptr);
  EXPECT_EQ(bar->Predictor()->Data().Language().Code, "fr");

  // A word learned before the switch is saved, and a form closed while
  // words are read waits for the thread.
  Type("bonjour ");
  bar->SetLanguage("de");
  EXPECT_TRUE(bar->WordsLoading());
  EXPECT_NE(test::ReadFileBytes(data.File("tastora/words-fr.txt")).find("bonjour"), std::string::npos);
  form.reset();
}

// The strokes a keyboard hands on, as the desktop's output would get them.
class TRecordingOutput : public TKeyOutput {
 public:
  void Send(TTastora&, const TKeyStroke& stroke) override {
    Typed += stroke.Kind == ktBackspace ? std::string("<BS>") : stroke.Text;
  }
  std::string Typed;
};

TEST_F(SuggestionBar, OverTheDesktopTheBarGoesByWhatTheKeyboardTyped) {
  TRecordingOutput desktop;
  TTypedHistory history(desktop);
  keyboard->SetOutput(&history.Output());
  bar->SetTarget(&history);
  Type("meet yo");
  EXPECT_EQ(memo->Text(), "");  // the memo is not typed into
  ASSERT_FALSE(bar->Suggestions().empty());
  EXPECT_EQ(bar->Suggestions().front(), "you");
  TapWord("you");
  // Only the rest of the word goes out: the window keeps what it has.
  EXPECT_EQ(desktop.Typed, "meet you ");
  // A correction takes back what differs from the word, and no more.
  desktop.Typed.clear();
  Type("teh");
  TapWord("the");
  EXPECT_EQ(desktop.Typed, "teh<BS><BS>he ");
  // A caret move the history cannot follow leaves nothing to complete.
  Type("wo");
  EXPECT_EQ(bar->TypedWord(), "wo");
  history.Forget();
  Wait(50);
  EXPECT_EQ(bar->TypedWord(), "");
  // A password window: nothing is offered.
  history.SetSecret(true);
  Type("the");
  for (int i = 0; i < bar->CellCount(); ++i) EXPECT_EQ(bar->Cell(i).Word(), "") << i;
  keyboard->SetOutput(nullptr);
  bar->SetTarget(nullptr);
}

TEST_F(SuggestionBar, TheKeyboardsScanningOffersTheWordsAsARowBeforeItsKeys) {
  Type("I would like to meet yo");
  ASSERT_EQ(bar->Cell(1).Word(), "you");
  keyboard->SetScanMode(smStep);
  const TKeyScanner& scan = keyboard->Scanner();
  auto litKeys = [&] {
    int lit = 0;
    for (TKey* key : *keyboard->Keys()) lit += scan.Highlights(key);
    return lit;
  };
  // The bar is lit first, as a whole, and no key with it; the way it is
  // drawn is the frame around it.
  keyboard->ScanKeyDown(VK_RETURN);
  EXPECT_TRUE(scan.BarLit());
  EXPECT_EQ(scan.BarItem(), -1);
  EXPECT_EQ(scan.Row(), -1);
  EXPECT_EQ(litKeys(), 0);
  TRect frame;
  ASSERT_TRUE(ScanHighlightIn(*form, frame));
  EXPECT_EQ(frame.Width(), bar->Width());
  EXPECT_EQ(frame.Height(), bar->Height());
  TPoint barAt{frame.Left, frame.Top};
  // Into it: the word as typed, then the suggestions, then the bar once
  // more, the way back out to the rows of keys.
  keyboard->ScanKeyDown(VK_RETURN);
  EXPECT_EQ(scan.BarItem(), 0);
  keyboard->ScanKeyDown(VK_SPACE);
  EXPECT_EQ(scan.BarItem(), 1);
  ASSERT_TRUE(ScanHighlightIn(*form, frame));
  TRect cell = bar->Cell(1).BoundsRect();
  EXPECT_EQ(frame, (TRect{barAt.x + cell.Left, barAt.y + cell.Top, barAt.x + cell.Right, barAt.y + cell.Bottom}));
  EXPECT_GT(cell.Left, 0);
  for (int i = 0; i < 3; ++i) keyboard->ScanKeyDown(VK_SPACE);
  EXPECT_EQ(scan.BarItem(), 4);
  keyboard->ScanKeyDown(VK_RETURN);
  EXPECT_TRUE(scan.BarLit());
  EXPECT_EQ(scan.BarItem(), -1);
  keyboard->ScanKeyDown(VK_SPACE);
  EXPECT_EQ(scan.Row(), 0);
  EXPECT_FALSE(scan.BarLit());
  EXPECT_GT(litKeys(), 0);
  EXPECT_FALSE(ScanHighlightIn(*form, frame));
  // Round again to the bar and pick "you": it is typed as a tap types it.
  for (size_t rows = ScanRows(*keyboard->Keys()).size(); rows > 0; --rows) keyboard->ScanKeyDown(VK_SPACE);
  ASSERT_TRUE(scan.BarLit());
  keyboard->ScanKeyDown(VK_RETURN);
  keyboard->ScanKeyDown(VK_SPACE);
  keyboard->ScanKeyDown(VK_RETURN);
  EXPECT_EQ(Text(), "I would like to meet you ");
  // The scanning starts again with the words that follow now.
  EXPECT_TRUE(scan.BarLit());
  EXPECT_EQ(bar->TypedWord(), "");
}

TEST_F(SuggestionBar, ABarWithoutWordsIsNoStopOfTheScanning) {
  bar->SetLanguage("");
  keyboard->SetScanMode(smStep);
  keyboard->ScanKeyDown(VK_RETURN);
  EXPECT_FALSE(keyboard->Scanner().BarLit());
  EXPECT_EQ(keyboard->Scanner().Row(), 0);
  // A bar taken from the keyboard is not scanned either.
  keyboard->SetScanMode(smNone);
  bar->SetLanguage("en");
  Type("meet yo");
  ASSERT_FALSE(bar->Suggestions().empty());
  bar->SetKeyboard(nullptr);
  keyboard->SetScanMode(smStep);
  keyboard->ScanKeyDown(VK_RETURN);
  EXPECT_FALSE(keyboard->Scanner().BarLit());
}

}  // namespace
}  // namespace tastora
