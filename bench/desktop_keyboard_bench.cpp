// Click to key event: the desktop keyboard (`tastora keyboard`) and its
// installed peers (xvkbd, matchbox-keyboard) in one run. A small window of
// this program's own has the focus; the pointer is put on the keyboard's
// "a" key, a press and a release go out through XTest, and the clock stops
// when the window gets the key event. Then the idle keyboard's share of a
// core and its resident memory, beside the peers'. Run it under a display:
//   bash scripts/with-display.sh --virtual build/release/bin/desktop_keyboard_bench [CLICKS]
// Without a display nothing is measured.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/XProbe.h"

namespace {

using namespace tastora::bench;
using Clock = std::chrono::steady_clock;

// Measures one keyboard at a time: it is started, its "a" key is located on the screen, Measure
// clicks there, Idle samples the process afterwards, and it is stopped before the next one starts.
// Clicks leave on one X connection and key events arrive on the other, so each click travels
// through the server and the keyboard before it comes back here. OpenTarget has to run before
// Focus, Drain or NextCharacter, which all work on the window it creates. The results are compared
// only once every keyboard has had its turn.
Display* gX = nullptr;       // the clicks
Display* gTarget = nullptr;  // the focused window's own connection
Window gTargetWindow = 0;

void OpenTarget() {
  gTarget = XOpenDisplay(nullptr);
  int screen = DefaultScreen(gTarget);
  gTargetWindow = XCreateSimpleWindow(gTarget, RootWindow(gTarget, screen), 600, 20, 300, 150, 0,
                                      BlackPixel(gTarget, screen), WhitePixel(gTarget, screen));
  // StructureNotifyMask brings the MapNotify that the loop below waits for; without it the loop
  // would never end. The wait matters because X refuses the input focus to a window that is not
  // viewable yet.
  XSelectInput(gTarget, gTargetWindow, KeyPressMask | StructureNotifyMask);
  XMapRaised(gTarget, gTargetWindow);
  for (;;) {
    XEvent e;
    XNextEvent(gTarget, &e);
    if (e.type == MapNotify) break;
  }
}

void Focus() {
  XSetInputFocus(gTarget, gTargetWindow, RevertToParent, CurrentTime);
  // The click goes out on the other connection, and the server keeps no order between two
  // connections. The round trip makes sure the focus has been set before the click is sent.
  XSync(gTarget, False);
}

// Empties the queue so that a late key press from an earlier click is not taken for the answer to
// the next one. Changes of the keyboard map are still applied, or XLookupString would go on
// translating keycodes by the old map.
void Drain() {
  while (XPending(gTarget) > 0) {
    XEvent e;
    XNextEvent(gTarget, &e);
    if (e.type == MappingNotify) XRefreshKeyboardMapping(&e.xmapping);
  }
}

// The character of the next key press at the target, within timeoutMs.
std::optional<char> NextCharacter(int timeoutMs) {
  auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Xlib may already hold events in its own queue, where poll on the socket would not see them,
    // so the queue is emptied before each wait.
    while (XPending(gTarget) > 0) {
      XEvent e;
      XNextEvent(gTarget, &e);
      if (e.type == MappingNotify) XRefreshKeyboardMapping(&e.xmapping);
      if (e.type != KeyPress) continue;
      char text[8];
      KeySym sym;
      // A key press that gives no text, such as Shift alone, is passed over and the wait goes on
      // with the time that is left.
      if (XLookupString(&e.xkey, text, sizeof text, &sym, nullptr) > 0) return text[0];
    }
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (left <= 0) return std::nullopt;
    pollfd fd{ConnectionNumber(gTarget), POLLIN, 0};
    poll(&fd, 1, left);
  }
}

struct TSubject {
  std::string Name;
  pid_t Pid = -1;
  int X = 0, Y = 0;  // where "a" is on the screen
};

std::optional<TSubject> StartTastora(const std::string& tool, std::string& why) {
  TSubject s{"tastora keyboard"};
  // Taken before the program starts, so that NewWindow can tell its window from those already
  // there.
  std::set<Window> before = ViewableTopLevels(gX);
  int out = -1;
  s.Pid = Spawn({tool, "keyboard", "--quiet", "--list-keys", "--dock", "bottom"}, &out);
  std::optional<std::pair<int, int>> a;
  for (const TKeyPlace& key : ReadKeyPlaces(out))
    if (!a && key.Caption == "a") a = std::make_pair(key.X + key.W / 2, key.Y + key.H / 2);
  std::optional<TBox> window = NewWindow(gX, before, 500);
  if (!a || !window) {
    why = !a ? "no key \"a\" listed" : "no window showed";
    Stop(s.Pid);
    return std::nullopt;
  }
  // Key places are relative to the window, so its origin is added: a key at 40 that is 30 wide has
  // its centre at 55, and in a window at 100 the click goes to 155.
  s.X = window->X + a->first;
  s.Y = window->Y + a->second;
  return s;
}

// A peer says nothing of where its keys are: a first probe finds where a
// click types "a".
std::optional<TSubject> StartPeer(const std::string& name, const std::vector<std::string>& argv, std::string& why) {
  if (!OnPath(argv[0])) {
    why = argv[0] + " is not installed";
    return std::nullopt;
  }
  TSubject s{name};
  std::set<Window> before = ViewableTopLevels(gX);
  s.Pid = Spawn(argv);
  std::optional<TBox> window = NewWindow(gX, before, 500);
  if (!window) {
    why = "no window showed";
    Stop(s.Pid);
    return std::nullopt;
  }
  // The row of a s d f: try the points of the keyboard's middle rows.
  for (int row = 30; row <= 80; row += 5)
    for (int column = 5; column <= 40; column += 3) {
      // Row and column are percentages of the window's size. In a 700 by 250 window at (0, 600),
      // row 30 and column 5 give the point (35, 675). The scan has 11 rows of 12 points and waits
      // up to 150 ms at each, so a fruitless one takes about 20 seconds.
      int x = window->X + window->W * column / 100, y = window->Y + window->H * row / 100;
      Focus();
      Drain();
      MovePointer(gX, x, y);
      PressRelease(gX);
      std::optional<char> got = NextCharacter(150);
      if (got && *got == 'a') {
        s.X = x;
        s.Y = y;
        return s;
      }
    }
  why = "no click on it typed \"a\"";
  Stop(s.Pid);
  return std::nullopt;
}

struct TTimes {
  std::vector<double> Ms;
  int Missed = 0;
};

TTimes Measure(const TSubject& s, int clicks) {
  TTimes t;
  MovePointer(gX, s.X, s.Y);
  for (int i = 0; i < clicks; ++i) {
    Focus();
    Drain();
    Sleep(5);
    auto start = Clock::now();
    PressRelease(gX);
    std::optional<char> got = NextCharacter(1000);
    // Only answered clicks enter the percentiles; one without a character within a second is
    // counted in Missed instead.
    if (got) t.Ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    else ++t.Missed;
    Sleep(10);
  }
  return t;
}

// Clock ticks of CPU that the process used so far.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // The program's name stands in parentheses and may itself hold spaces or a ")", so fields are
  // counted from the last one. What follows starts at field 3, hence i = 3; fields 14 and 15 are
  // the user and system time.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

struct TIdle {
  double CorePercent = 0;
  double Mb = 0;
};

TIdle Idle(pid_t pid, int seconds) {
  // Lets the work left over from the clicks settle before the first sample.
  Sleep(1000);
  long before = CpuTicks(pid);
  Sleep(seconds * 1000);
  long used = CpuTicks(pid) - before;
  // With 100 ticks a second, 5 ticks used over 5 seconds make 1% of a core.
  return {100.0 * static_cast<double>(used) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds, ResidentMb(pid)};
}

struct TResult {
  std::string Name;
  TTimes Times;
  TIdle Idle;
};

}  // namespace

int main(int argc, char** argv) {
  int clicks = argc > 1 ? std::atoi(argv[1]) : 1000;
  signal(SIGPIPE, SIG_IGN);
  gX = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (gX == nullptr || !XTestQueryExtension(gX, &event, &error, &major, &minor)) {
    std::printf("click to key not measured: no X display with XTest\n");
    return 0;
  }
  OpenTarget();
  const char* tool = std::getenv("TASTORA_TOOL") != nullptr ? std::getenv("TASTORA_TOOL") : TASTORA_TOOL_PATH;
  std::vector<TResult> results;
  // why is a reference to the string that the Start function fills in the same call. The body
  // reads it only after all arguments are evaluated, so their order does not matter.
  auto run = [&](std::optional<TSubject> s, const std::string& name, const std::string& why) {
    if (!s) {
      std::printf("%-20s skipped: %s\n", name.c_str(), why.c_str());
      return;
    }
    // Braces evaluate from left to right, so the idle figures are taken after the clicks.
    TResult r{name, Measure(*s, clicks), Idle(s->Pid, 5)};
    std::printf("%-20s median %6.3f ms  p99 %6.3f ms  (%zu clicks, %d missed); idle %.2f%% of a core, %.1f MB\n",
                name.c_str(), Percentile(r.Times.Ms, 0.5), Percentile(r.Times.Ms, 0.99), r.Times.Ms.size(),
                r.Times.Missed, r.Idle.CorePercent, r.Idle.Mb);
    std::fflush(stdout);
    results.push_back(r);
    Stop(s->Pid);
    Sleep(300);
  };
  std::string why;
  run(StartTastora(tool, why), "tastora keyboard", why);
  for (const auto& [name, peerArgv] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"xvkbd", {"xvkbd", "-geometry", "700x250+0+600"}},
           {"matchbox-keyboard", {"matchbox-keyboard"}}}) {
    why.clear();
    run(StartPeer(name, peerArgv, why), name, why);
  }

  // The first result is ours only if our keyboard was not skipped; otherwise a peer stands there.
  const TResult* ours = results.empty() || results[0].Name != "tastora keyboard" ? nullptr : &results[0];
  if (ours == nullptr || ours->Times.Ms.empty()) {
    std::printf("click to key not measured for tastora keyboard\n");
    return 1;
  }
  // The fastest peer is chosen by its 99th percentile alone, and the median is then compared with
  // that same peer, even if another has a lower median.
  const TResult* fastest = nullptr;
  for (const TResult& r : results)
    if (&r != ours && !r.Times.Ms.empty() &&
        (fastest == nullptr || Percentile(r.Times.Ms, 0.99) < Percentile(fastest->Times.Ms, 0.99)))
      fastest = &r;
  using tastora::bench::ReportFigure;
  double p99 = Percentile(ours->Times.Ms, 0.99);
  if (fastest != nullptr) {
    std::printf("the fastest peer at the 99th percentile: %s\n", fastest->Name.c_str());
    ReportFigure("click_to_key_p99_vs_fastest_peer", p99 / Percentile(fastest->Times.Ms, 0.99), "x", "<=", 1.0);
    ReportFigure("click_to_key_median_vs_fastest_peer",
                 Percentile(ours->Times.Ms, 0.5) / Percentile(fastest->Times.Ms, 0.5), "x", "<=", 1.0);
  } else {
    std::printf("no peer measured: the figures against the fastest peer are not reported\n");
  }
  ReportFigure("click_to_key_p99", p99, "ms", "<=", 5.0);
  ReportFigure("idle_core_share", ours->Idle.CorePercent, "%", "<=", 1.0);
  ReportFigure("idle_resident_memory", ours->Idle.Mb, "MB", "<=", 40.0);
  if (ours->Times.Missed > 0) std::printf("tastora keyboard missed %d clicks\n", ours->Times.Missed);
  tastora::bench::PrintFigures();
  return 0;
}
