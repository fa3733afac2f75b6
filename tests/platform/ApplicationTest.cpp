// The event loop without a display: timers on a clock the test sets, an
// event source that the test scripts, errors that leave handlers, and the
// popup list that a live user answers popup menus with.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Application.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/forms/PopupList.h"
#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"

using namespace tastora;

namespace {

// A clock that stands still until the test moves it.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { FOld = TTimer::SetClock([this] { return FNow; }); }
  void TearDown() override { TTimer::SetClock(FOld); }
  void Advance(int64_t ms) { FNow += ms; }
  int64_t FNow = 1000;
  TTimer::TClock FOld;
};

TEST_F(TimerTest, FiresOncePerIntervalFromWhenItWasStarted) {
  TTimer timer(nullptr);
  timer.SetInterval(100);
  int fired = 0;
  timer.OnTimer = TNotifyEvent::Function([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++fired;
  });
  Advance(99);
  TTimer::FireDue(FNow);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(TTimer::TimeToNext(FNow), 1);
  Advance(1);
  TTimer::FireDue(FNow);
  EXPECT_EQ(fired, 1);
  // A late loop fires once, not once for every interval it missed.
  Advance(1000);
  TTimer::FireDue(FNow);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(TTimer::TimeToNext(FNow), 100);
}

TEST_F(TimerTest, OnlyRunningTimersFireOrWakeTheLoop) {
  TTimer timer(nullptr);
  timer.SetInterval(50);
  int fired = 0;
  // Without a handler a timer does not run.
  EXPECT_EQ(TTimer::TimeToNext(FNow), -1);
  timer.OnTimer = TNotifyEvent::Function([&](TObject*) { ++fired; });
  timer.SetEnabled(false);
  Advance(100);
  TTimer::FireDue(FNow);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(TTimer::TimeToNext(FNow), -1);
  // Enabling starts the count from now.
  timer.SetEnabled(true);
  EXPECT_EQ(TTimer::TimeToNext(FNow), 50);
  timer.SetInterval(0);
  EXPECT_EQ(TTimer::TimeToNext(FNow), -1);
}

TEST_F(TimerTest, AHandlerMayFreeATimerThatIsDueInTheSameTurn) {
  auto* first = new TTimer(nullptr);
  auto* second = new TTimer(nullptr);
  int secondFired = 0;
  first->OnTimer = TNotifyEvent::Function([&](TObject*) {
    delete second;
    second = nullptr;
  });
  second->OnTimer = TNotifyEvent::Function([&](TObject*) { ++secondFired; });
  Advance(1000);
  TTimer::FireDue(FNow);
  EXPECT_EQ(secondFired, 0);
  EXPECT_EQ(second, nullptr);
  delete first;
}

// Events the test lines up; each is a function run as the event.
class TScriptedSource : public TEventSource {
 public:
  void Update() override { ++Updates; }
  void WaitAndHandle(int timeoutMs) override {
    Timeouts.push_back(timeoutMs);
    if (Events.empty()) {
      // Nothing more will come: the loop is to end.
      Application().Terminate();
      return;
    }
    auto event = std::move(Events.front());
    Events.pop_front();
    event();
  }
  std::deque<std::function<void()>> Events;
  std::vector<int> Timeouts;
  int Updates = 0;
};

class ApplicationTest : public TimerTest {
 protected:
  void SetUp() override {
    TimerTest::SetUp();
    FOldSource = Application().SetEventSource(&FSource);
    Application().ResetTerminated();
  }
  void TearDown() override {
    Application().SetEventSource(FOldSource);
    Application().SetMainForm(nullptr);
    Application().OnException = {};
    Application().ResetTerminated();
    TimerTest::TearDown();
  }
  TScriptedSource FSource;
  TEventSource* FOldSource = nullptr;
};

TEST_F(ApplicationTest, RunEndsWhenTheMainFormCloses) {
  TForm form(nullptr);
  Application().SetMainForm(&form);
  FSource.Events.push_back([] {});
  FSource.Events.push_back([&form] { form.Close(); });
  FSource.Events.push_back([] { ADD_FAILURE() << "the loop went on after the main form closed"; });
  Application().Run();
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(Application().Terminated());
  // The screen was brought up to date before each wait, and once at the end.
  EXPECT_EQ(FSource.Updates, 3);
  // No timer: the loop sleeps until an event comes.
  EXPECT_EQ(FSource.Timeouts, (std::vector<int>{-1, -1}));
}

TEST_F(ApplicationTest, TheWaitEndsWhenTheNextTimerIsDue) {
  TTimer timer(nullptr);
  timer.SetInterval(250);
  int fired = 0;
  timer.OnTimer = TNotifyEvent::Function([&](TObject*) { ++fired; });
  FSource.Events.push_back([this] { Advance(250); });
  FSource.Events.push_back([] {});
  Application().RunUntil([&] { return fired == 1; });
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(FSource.Timeouts, (std::vector<int>{250}));
}

TEST_F(ApplicationTest, AnErrorFromAHandlerIsShownAndTheLoopGoesOn) {
  std::vector<std::string> shown;
  Application().OnException =
      TExceptionEvent::Function([&](TObject*, const std::exception& e) { shown.push_back(e.what()); });
  bool after = false;
  FSource.Events.push_back([] { throw EInvalidOperation("Cannot focus a disabled or invisible window"); });
  FSource.Events.push_back([&after] { after = true; });
  Application().RunUntil([&after] { return after; });
  EXPECT_TRUE(after);
  EXPECT_EQ(shown, (std::vector<std::string>{"Cannot focus a disabled or invisible window"}));
}

TEST_F(ApplicationTest, ProcessMessagesDoesNotWait) {
  FSource.Events.push_back([] {});
  Application().ProcessMessages();
  EXPECT_EQ(FSource.Timeouts, (std::vector<int>{0}));
}

// A menu with a disabled item between two enabled ones.
struct TMenuFixture {
  TMenuFixture() {
    for (const char* caption : {"&Delete", "Hidden", "Disabled", "&Properties"}) {
      auto* item = new TMenuItem(&Owner);
      item->SetCaption(caption);
      item->OnClick = TNotifyEvent::Function([this, caption](TObject*) { Clicked.push_back(caption); });
      Menu->Items().Add(item);
    }
    Menu->Items().Items(1)->SetVisible(false);
    Menu->Items().Items(2)->SetEnabled(false);
  }
  TComponent Owner{nullptr};
  TPopupMenu* Menu = new TPopupMenu(&Owner);
  std::vector<std::string> Clicked;
};

TEST_F(ApplicationTest, APopupListChoosesTheItemClickedAndNothingElse) {
  TMenuFixture f;
  f.Menu->Popup(200, 100);  // with the headless chooser: nothing happens
  EXPECT_TRUE(f.Clicked.empty());
  TPopupChooser old = SetPopupChooser([](TPopupMenu& menu) { return ChooseFromPopupList(menu); });
  auto rowCentre = [](int row) {
    TPopupList* list = static_cast<TPopupList*>(Screen().ModalRoot());
    TRect r = list->ItemRect(row);
    return list->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  // The release of the press that opened the menu chooses nothing; a
  // click on the disabled item neither; the click on Properties does.
  FSource.Events.push_back([&] {
    ASSERT_TRUE(Is<TPopupList>(Screen().ModalRoot()));
    EXPECT_EQ(static_cast<TPopupList*>(Screen().ModalRoot())->ItemCount(), 3);
    Release(rowCentre(0), mbRight);
  });
  FSource.Events.push_back([&] { Tap(*Screen().ControlAtPos(rowCentre(1))); });
  FSource.Events.push_back([&] {
    TPoint p = rowCentre(2);
    Press(p);
    Release(p);
  });
  f.Menu->Popup(200, 100);
  SetPopupChooser(old);
  EXPECT_EQ(f.Clicked, (std::vector<std::string>{"&Properties"}));
  EXPECT_EQ(Screen().ModalRoot(), nullptr);
  EXPECT_TRUE(FSource.Events.empty());
}

TEST_F(ApplicationTest, AnItemFreedWhileTheListIsOpenChoosesNothing) {
  TMenuFixture f;
  TPopupChooser old = SetPopupChooser([](TPopupMenu& menu) { return ChooseFromPopupList(menu); });
  TPopupList* list = nullptr;
  FSource.Events.push_back([&] {
    list = static_cast<TPopupList*>(Screen().ModalRoot());
    delete f.Menu->Items().Items(3);
    EXPECT_EQ(list->Items(2), nullptr);
    TRect r = list->ItemRect(2);
    TPoint p = list->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Press(p);
    Release(p);
    EXPECT_FALSE(list->Done());
    list->Dismiss();
  });
  f.Menu->Popup(10, 10);
  SetPopupChooser(old);
  EXPECT_TRUE(f.Clicked.empty());
}

TEST_F(ApplicationTest, ADismissedPopupListChoosesNothing) {
  TMenuFixture f;
  TPopupChooser old = SetPopupChooser([](TPopupMenu& menu) { return ChooseFromPopupList(menu); });
  FSource.Events.push_back([] { static_cast<TPopupList*>(Screen().ModalRoot())->Dismiss(); });
  f.Menu->Popup(10, 10);
  SetPopupChooser(old);
  EXPECT_TRUE(f.Clicked.empty());
  EXPECT_EQ(Screen().ModalRoot(), nullptr);
}

}  // namespace

namespace {

TEST(TimerTypeInfo, AFormFileGivesATimerItsIntervalAndState) {
  std::unique_ptr<TComponent> read(
      ReadComponentFromBytes("object CaretTimer: TTimer\n  Enabled = False\n  Interval = 250\nend\n"));
  auto* timer = As<TTimer>(read.get());
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Name(), "CaretTimer");
  EXPECT_EQ(timer->Interval(), 250u);
  EXPECT_FALSE(timer->Enabled());
}

}  // namespace
