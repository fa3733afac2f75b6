/*
 * Checks the base layer that the controls build on: run-time class tests and casts, component
 * ownership and notifications, method references, lists, the gap buffer, string formatting and
 * code pages. The component tests mostly destroy things in a chosen order and then look at what
 * the survivors still know. Expected failures are checked by exception type, and by message where
 * the wording matters. The beep hook and the ANSI code page outlive a single test, so the tests
 * that change them put the old value back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/GapBuffer.h"
#include "tastora/platform/core/List.h"
#include "tastora/platform/core/Method.h"
#include "tastora/platform/core/StringList.h"
#include "tastora/platform/core/SysUtils.h"

using namespace tastora;

namespace {

// A component that records what it is told.
class TListener : public TComponent {
  TASTORA_CLASS(TListener, TComponent)
 public:
  using TComponent::TComponent;
  // Holds the addresses of components that are being destroyed, so they may be compared but never
  // dereferenced.
  std::vector<const TComponent*> Removed;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // Insertions are reported through the same method, so without this test they could be mistaken
    // for removals.
    if (operation == opRemove) Removed.push_back(component);
  }
};

TEST(Object, ClassNamesTestsAndCasts) {
  TListener listener(nullptr);
  TObject* obj = &listener;
  EXPECT_EQ(obj->ClassName(), "TListener");
  EXPECT_TRUE(Is<TComponent>(obj));
  EXPECT_TRUE(Is<TPersistent>(obj));
  EXPECT_FALSE(Is<TStringList>(obj));
  // A null pointer is of no class, yet casting it is no error: As hands back null and throws only
  // for an object of another class.
  EXPECT_FALSE(Is<TComponent>(nullptr));
  EXPECT_EQ(As<TComponent>(obj), &listener);
  EXPECT_EQ(As<TComponent>(static_cast<TObject*>(nullptr)), nullptr);
  try {
    As<TStringList>(obj);
    // Reached only if the cast returned, as a wrong cast has to throw.
    FAIL() << "cast must fail";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Invalid class typecast");
  }
}

TEST(Component, OwnerFreesWhatItOwnsLastFirst) {
  std::vector<std::string> order;
  // Writes its tag to the log from the destructor, so the log shows the order of destruction. It
  // keeps a reference to the log, which must therefore outlive the component.
  class TNoisy : public TComponent {
   public:
    TNoisy(TComponent* owner, std::vector<std::string>& log, std::string name)
        : TComponent(owner), FLog(log), FTag(std::move(name)) {}
    ~TNoisy() override { FLog.push_back(FTag); }
    std::vector<std::string>& FLog;
    std::string FTag;
  };
  {
    // The inner block ends the owner's life before the order is checked.
    TComponent owner(nullptr);
    new TNoisy(&owner, order, "a");
    new TNoisy(&owner, order, "b");
    EXPECT_EQ(owner.ComponentCount(), 2);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

TEST(Component, RemoveComponentHandsOwnershipBack) {
  TComponent owner(nullptr);
  auto* child = new TComponent(&owner);
  // From here on the owner no longer frees the child, so the test has to delete it.
  owner.RemoveComponent(child);
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(child->Owner(), nullptr);
  delete child;
}

TEST(Component, ADestroyedComponentLeavesItsOwnersList) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
  // The index follows the list: b moves up from 1 to 0 once a has gone.
  EXPECT_EQ(b->ComponentIndex(), 0);
}

TEST(Component, FreeNotificationReachesAcrossOwners) {
  TListener listener(nullptr);
  auto* other = new TComponent(nullptr);
  // Neither component owns the other, so the listener hears of the deletion only because of this
  // request.
  listener.FreeNotification(other);
  delete other;
  EXPECT_EQ(listener.Removed, std::vector<const TComponent*>{other});

  // Either side may go first.
  auto* watcher = new TListener(nullptr);
  TComponent watched(nullptr);
  watcher->FreeNotification(&watched);
  // The watched component dies later, at the end of the test, and by then must have forgotten the
  // watcher, or it would notify a destroyed object.
  delete watcher;
}

TEST(Component, OwnerIsToldOfComponentsThatLeave) {
  TListener owner(nullptr);
  auto* child = new TComponent(&owner);
  // An owner is told without having asked through FreeNotification.
  delete child;
  EXPECT_EQ(owner.Removed, std::vector<const TComponent*>{child});
}

TEST(Component, NamesAreUniqueAmongSiblingsAndValid) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Edit1");
  // Names are compared without regard to case, so EDIT1 clashes with Edit1. The next two fail for
  // their form: a leading digit and a space.
  EXPECT_THROW(b->SetName("EDIT1"), EComponentError);
  EXPECT_THROW(b->SetName("1Edit"), EComponentError);
  EXPECT_THROW(b->SetName("Ed it"), EComponentError);
  b->SetName("Edit2");
  EXPECT_EQ(owner.FindComponent("edit2"), b);
  EXPECT_EQ(owner.FindComponent("Nothing"), nullptr);
}

TEST(Component, StateFlagsForLoadingAndDesigning) {
  TComponent owner(nullptr);
  auto* child = new TComponent(&owner);
  // The child already exists when the flag is set, so the owner has to pass it on.
  owner.SetDesigning(true);
  EXPECT_TRUE(child->IsDesigning());
  owner.BeginLoading();
  EXPECT_TRUE(owner.IsLoading());
  owner.Loaded();
  EXPECT_FALSE(owner.IsLoading());
}

// What a method reference binds is shared by its copies: renaming one copy,
// rebinding or clearing another, or a handler that clears the very event it
// is raised through, must leave every other copy as it was.
using TEvent = TMethod<TObject*>;

// Two methods of the same signature on one object let the tests tell a comparison of the object
// alone from one of object and method.
struct TCounter : TObject {
  int Calls = 0;
  void Count(TObject*) { ++Calls; }
  void Other(TObject*) {}
};

TEST(Method, CopiesShareTheBindingButKeepTheirOwnName) {
  TCounter counter;
  TEvent named(&counter, &TCounter::Count, "Count");
  TEvent copy = named;
  // Only the binding is shared. The name belongs to each copy, so this must not reach the
  // reference it was copied from.
  copy.SetName("Renamed");
  EXPECT_STREQ(named.Name(), "Count");
  EXPECT_STREQ(copy.Name(), "Renamed");
  EXPECT_TRUE(copy == named) << "names do not count";
  EXPECT_EQ(copy.Object(), &counter);
  copy.Raise(nullptr);
  named.Raise(nullptr);
  EXPECT_EQ(counter.Calls, 2);
  // Assigning an empty reference unbinds this copy alone, and two unbound references count as
  // equal.
  copy = {};
  EXPECT_FALSE(copy.Assigned());
  EXPECT_TRUE(named.Assigned());
  EXPECT_TRUE(TEvent() == copy);
  EXPECT_TRUE(named == TEvent(&counter, &TCounter::Count, "")) << "bound anew, the same method";
  EXPECT_FALSE(named == TEvent(&counter, &TCounter::Other)) << "another method of the same object";
  TEvent empty;
  // A name may be given without a binding, and doesn't make the event count as assigned.
  empty.SetName("Later");
  EXPECT_STREQ(empty.Name(), "Later");
  EXPECT_FALSE(empty.Assigned());
}

TEST(Method, AHandlerMayClearOrRebindTheEventItIsRaisedThrough) {
  TEvent event;
  int first = 0, second = 0;
  std::string kept = "still alive";
  // The string is captured by value and so lives inside the handler. Reading it after the event
  // has been rebound shows that the running handler is still there.
  event = [&, kept](TObject*) {
    ++first;
    event = [&](TObject*) { ++second; };  // frees the handler that runs
    EXPECT_EQ(kept, "still alive");
  };
  // Taken before the first raise, this copy keeps the first handler. The first raise counts in
  // first and rebinds the event, the second counts in second, and raising the copy runs the first
  // handler again: 2 and 1.
  TEvent other = event;
  event.Raise(nullptr);
  event.Raise(nullptr);
  other.Raise(nullptr);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST(List, IndexErrorsNameTheIndex) {
  TList<int> list;
  int a = 1, b = 2;
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&b), 1);
  struct TCase {
    int Index;
    const char* Message;
  };
  // With two items the valid indexes are 0 and 1, so these lie just outside on either side.
  for (const TCase& c : {TCase{-1, "List index out of bounds (-1)"}, TCase{2, "List index out of bounds (2)"}}) {
    try {
      list.Get(c.Index);
      FAIL();
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A refused Delete must leave the list as it was; the steps below still find both items in
    // place.
    EXPECT_THROW(list.Delete(c.Index), EListError);
  }
  list.Delete(0);
  // The list stores pointers, so the second item moves up to index 0 and is recognised by its
  // address.
  EXPECT_EQ(list.Get(0), &b);
  EXPECT_EQ(list.IndexOf(&a), -1);
}

// The line searches read the text on both sides of the hole: every text is
// tried with the hole at every place, against a plain search of the text.
TEST(GapBuffer, LineSearchesSeeTheTextWhereverTheHoleIs) {
  std::string longLine(300, 'x');
  longLine[280] = '\r';  // a CR before the first LF, in the LF's block
  longLine[290] = '\n';
  // Covers empty text, text without a break, CR and LF alone and paired, breaks at either end, and
  // runs long enough to cross an internal block.
  const std::vector<std::string> texts = {
      "", "abc", "\r\n", "ab\r\ncd\r\n", "a\rb\nc\r\r\nd", "\n\nx", std::string(600, 'y') + "\r" + "z", longLine,
  };
  // CR and LF each count as a break of their own, so a CR LF pair is two breaks with an empty
  // stretch between them.
  auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  for (const std::string& text : texts)
    for (size_t hole = 0; hole <= text.size(); ++hole) {
      TGapBuffer buffer;
      // Leaves out the character at the hole's place, to be inserted next. For "ab\r\ncd\r\n" and
      // place 2 the buffer first gets "ab\ncd\r\n", then the CR goes in at 2 and the hole ends up
      // at 3. At the end of the text nothing is left out.
      buffer.Assign(text.substr(0, hole) + text.substr(hole + (hole < text.size() ? 1 : 0)));
      if (hole < text.size()) buffer.Insert(hole, text.substr(hole, 1));  // leaves the hole after it
      ASSERT_TRUE(buffer == text);
      for (size_t pos = 0; pos <= text.size(); ++pos) {
        // The plain search that FindBreak must match: the first break at or after the position, or
        // the length of the text if there is none.
        size_t end = pos;
        while (end < text.size() && !isBreak(text[end])) ++end;
        // Walks back to just after the previous break. In "ab\r\ncd" position 3, the LF, is its
        // own line start because a CR stands before it.
        size_t start = pos;
        while (start > 0 && !isBreak(text[start - 1])) --start;
        EXPECT_EQ(buffer.FindBreak(pos), end) << "text of " << text.size() << ", hole " << hole << ", at " << pos;
        EXPECT_EQ(buffer.FindLineStart(pos), start) << "text of " << text.size() << ", hole " << hole << ", at " << pos;
      }
      std::string runs;
      // The range may arrive in several pieces, as the hole can split it, so the pieces are joined
      // before comparing.
      buffer.VisitRuns(1, text.size(), [&runs](const char* bytes, size_t count) { runs.append(bytes, count); });
      // The limit matters for the empty text, where substr(1) would throw.
      EXPECT_EQ(runs, text.substr(std::min<size_t>(1, text.size())));
    }
}

TEST(StringList, TextAndIndexes) {
  TStringList list;
  list.SetText("one\r\ntwo\nthree");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[2], "three");
  EXPECT_EQ(list.IndexOf("two"), 1);
  // Reading accepts LF as well as CR LF, but writing ends each line with CR LF, the last one
  // included.
  EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\n");
  EXPECT_THROW(list.Strings(3), EStringListError);
}

TEST(SysUtils, FormatLikeThePlatform) {
  struct TCase {
    std::string Got, Want;
  };
  // Width pads on the left, or on the right with a minus sign; a precision on a hexadecimal number
  // pads with zeros, so 10 becomes 000a.
  const TCase cases[] = {
      {Format("File %s not found!", "a b.kly"), "File a b.kly not found!"},
      {Format("A \"Delta\" value of %d is invalid", -3), "A \"Delta\" value of -3 is invalid"},
      {Format("%d%%", 50), "50%"},
      {Format("%5d|%-4s|", 42, "ab"), "   42|ab  |"},
      {Format("%x %X %.4x", 255, 255, 10), "ff FF 000a"},
      {Format("%.2f", 2.5), "2.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Got, c.Want);
  // Too few arguments and an argument of the wrong type both raise an error instead of printing
  // something odd.
  EXPECT_THROW(Format("%d"), EConvertError);
  EXPECT_THROW(Format("%d", "text"), EConvertError);
}

TEST(SysUtils, CaseConversionTouchesOnlyAsciiLetters) {
  // The hyphen also ends the hex escape before it; a hex digit there would be read as part of the
  // escape.
  EXPECT_EQ(UpperCase("abz\xE4\xDF-1"), "ABZ\xE4\xDF-1");
  EXPECT_EQ(LowerCase("ABZ\xC4-1"), "abz\xC4-1");
}

TEST(SysUtils, IntegersAndRounding) {
  EXPECT_EQ(IntToStr(-200), "-200");
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToInt("-17"), -17);
  // The whole text has to be a number; the leading 12 is not accepted on its own.
  EXPECT_THROW(StrToInt("12a"), EConvertError);
  EXPECT_EQ(Trunc(-13.6), -13);
  EXPECT_EQ(Trunc(6.4), 6);
  // Halves go to the even neighbour, so 2.5 gives 2 while 7.5 gives 8. Trunc simply drops the
  // fraction, towards zero.
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(7.5), 8);
  EXPECT_EQ(Round(-2.5), -2);
}

TEST(SysUtils, FileExistsAndBeepHook) {
  std::string name = ::testing::TempDir() + "tastora_exists.txt";
  // Clears away what an earlier, broken-off run may have left.
  std::remove(name.c_str());
  EXPECT_FALSE(FileExists(name));
  std::FILE* f = std::fopen(name.c_str(), "w");
  std::fclose(f);
  EXPECT_TRUE(FileExists(name));
  EXPECT_FALSE(FileExists(::testing::TempDir()));  // a folder is no file
  std::remove(name.c_str());

  int beeps = 0;
  TBeepHook old = SetBeepHook([&] { ++beeps; });
  Beep();
  Beep();
  // The hook refers to a local variable, so it must be gone before the test returns.
  SetBeepHook(old);
  EXPECT_EQ(beeps, 2);
}

TEST(CodePage, Windows1252ByDefault) {
  EXPECT_EQ(AnsiToUtf8("a\x80\xE4\xFC"), "a\xE2\x82\xAC\xC3\xA4\xC3\xBC");  // a € ä ü
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC\xC3\xA4"), "\x80\xE4");
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // no such character in the code page
  // Takes in the bytes to which Windows-1252 assigns no character, such as 0x81: these too must
  // survive the trip to UTF-8 and back.
  for (int c = 0; c < 256; ++c) {
    std::string byte(1, static_cast<char>(c));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(byte)), byte) << c;
  }
}

TEST(CodePage, AnotherCodePageByName) {
  // The code page is shared by the whole process, so later tests depend on its being restored at
  // the end.
  std::string old = AnsiCodePage();
  SetAnsiCodePage("CP1251");
  EXPECT_EQ(AnsiToUtf8("\xC0"), "\xD0\x90");  // Cyrillic A
  EXPECT_EQ(Utf8ToAnsi("\xD0\x90"), "\xC0");
  SetAnsiCodePage(old);
}

}  // namespace
