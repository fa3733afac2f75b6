// Tap to pixels, measured from outside through the X server only, as a user
// sees it: the pointer is put on a key, a press and a release are sent with
// XTest, and the clock stops when the pixels of the typed character change
// on the screen (read back with XGetImage). The same method runs in one run
// for the demo (`tastora demo`, typing into its memo), for the peers that
// are installed (matchbox-keyboard, xvkbd; they type into a small window of
// this program's own, which draws a block for each key it gets) and for the
// method's floor: a bare Xlib window that draws a block on each release.
// Run it under a display (bash scripts/with-display.sh --virtual ...):
//   tap_to_pixels_bench [TAPS]
// (TASTORA_TOOL=PATH measures another build of the tool in place of this one's.)
// Without a display nothing is measured.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

Display* gX = nullptr;

struct TPointXY {
  int X = 0, Y = 0;
};

// A program under test: its process, its window on the screen, where a tap
// types a character and where that character's pixels show.
struct TSubject {
  std::string Name;
  pid_t Pid = -1;
  TBox Window;
  TPointXY Tap;
  TBox Watch;
  // The demo's memo does not wrap: a new line is begun (with the Return
  // key, untimed) before the line is full, and the band watched follows
  // the line that the last character went to, within this box.
  std::optional<TBox> Text;
};

struct TTimes {
  std::vector<double> Ms;
  int Missed = 0;
};

// The width of the box watched on the demo's memo.
constexpr int kWatchWidth = 40;

struct TPicture {
  std::vector<char> Bytes;
  int BytesPerLine = 0;
};

TPicture Grab(const TBox& b) {
  TPicture p;
  XImage* image = XGetImage(gX, DefaultRootWindow(gX), b.X, b.Y, static_cast<unsigned>(b.W),
                            static_cast<unsigned>(b.H), AllPlanes, ZPixmap);
  if (image == nullptr) return p;
  p.BytesPerLine = image->bytes_per_line;
  p.Bytes.assign(image->data, image->data + static_cast<size_t>(image->bytes_per_line) * b.H);
  XDestroyImage(image);
  return p;
}

bool Changed(const TBox& b, const TPicture& before) {
  XImage* image = XGetImage(gX, DefaultRootWindow(gX), b.X, b.Y, static_cast<unsigned>(b.W),
                            static_cast<unsigned>(b.H), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool changed = before.Bytes.size() != static_cast<size_t>(image->bytes_per_line) * b.H ||
                 std::memcmp(before.Bytes.data(), image->data, before.Bytes.size()) != 0;
  XDestroyImage(image);
  return changed;
}

// The part of within (inside b) whose pixels differ between two pictures of
// b, in screen coordinates; nothing when none do.
std::optional<TBox> Difference(const TBox& b, const TPicture& x, const TPicture& y, const TBox& within) {
  int left = b.W, top = b.H, right = -1, bottom = -1;
  for (int row = within.Y - b.Y; row < within.Y - b.Y + within.H; ++row)
    for (int col = within.X - b.X; col < within.X - b.X + within.W; ++col) {
      size_t at = static_cast<size_t>(row) * x.BytesPerLine + static_cast<size_t>(col) * 4;
      if (std::memcmp(&x.Bytes[at], &y.Bytes[at], 4) == 0) continue;
      left = std::min(left, col), right = std::max(right, col);
      top = std::min(top, row), bottom = std::max(bottom, row);
    }
  if (right < 0) return std::nullopt;
  return TBox{b.X + left, b.Y + top, right - left + 1, bottom - top + 1};
}

std::optional<TBox> Difference(const TBox& b, const TPicture& x, const TPicture& y) {
  return Difference(b, x, y, b);
}

// Presses and releases at the pointer; returns the milliseconds until the
// watched pixels change, or nothing after a second.
std::optional<double> TimedTap(const TSubject& s) {
  MovePointer(gX, s.Tap.X, s.Tap.Y);
  Sleep(5);
  TPicture before = Grab(s.Watch);
  auto start = Clock::now();
  PressRelease(gX);
  while (!Changed(s.Watch, before)) {
    if (Clock::now() - start > std::chrono::seconds(1)) return std::nullopt;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Where the demo's next character will show: on the line that the last
// change went to (its lowest rows, as high as a line), right after the
// caret. The box watched is as small as the floor's, so that reading it
// back costs the same.
void FollowCaret(TSubject& s, const TPicture& before) {
  Sleep(10);
  TPicture after = Grab(*s.Text);
  std::optional<TBox> changed = Difference(*s.Text, before, after);
  if (!changed) return;
  int bottom = changed->Y + changed->H;
  int top = std::max(changed->Y, bottom - s.Watch.H);
  TBox line{s.Text->X, top, s.Text->W, bottom - top};
  std::optional<TBox> caret = Difference(*s.Text, before, after, line);
  if (!caret) return;
  int left = std::clamp(caret->X + caret->W - 12, s.Text->X, s.Text->X + s.Text->W - kWatchWidth);
  s.Watch = {left, line.Y, kWatchWidth, line.H};
}

TTimes Measure(TSubject s, int taps) {
  TTimes t;
  for (int i = 0; i < taps; ++i) {
    TPicture text = s.Text ? Grab(*s.Text) : TPicture{};
    if (std::optional<double> ms = TimedTap(s)) t.Ms.push_back(*ms);
    else ++t.Missed;
    if (s.Text && i % 50 == 49) {
      text = Grab(*s.Text);
      KeyCode enter = XKeysymToKeycode(gX, XK_Return);
      XTestFakeKeyEvent(gX, enter, True, CurrentTime);
      XTestFakeKeyEvent(gX, enter, False, CurrentTime);
      XSync(gX, False);
      Sleep(30);
    }
    if (s.Text) FollowCaret(s, text);
    // The program settles (its frame, the peer's key picture) before the
    // next tap.
    Sleep(15);
  }
  return t;
}

// A window of this program's own, in a child process with its own
// connection: on each event it is told of (a release for the floor, a key
// with a character for the peers' target) it draws a block in the other of
// two colours. The target takes the keyboard's focus, so that the peers'
// XTest keys come to it, and writes each character it gets to report.
pid_t StartBlockWindow(bool onKey, TBox at, int report) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) _exit(1);
  int screen = DefaultScreen(d);
  Window w = XCreateSimpleWindow(d, RootWindow(d, screen), at.X, at.Y, static_cast<unsigned>(at.W),
                                 static_cast<unsigned>(at.H), 0, BlackPixel(d, screen), WhitePixel(d, screen));
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  XChangeWindowAttributes(d, w, CWOverrideRedirect, &attributes);
  XSelectInput(d, w, ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask);
  XMapWindow(d, w);
  GC gc = XCreateGC(d, w, 0, nullptr);
  bool dark = false;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    bool draw = false;
    if (e.type == MapNotify && onKey) XSetInputFocus(d, w, RevertToParent, CurrentTime);
    if (e.type == ButtonRelease && !onKey) draw = true;
    if (e.type == KeyPress && onKey) {
      char text[8];
      KeySym sym;
      int n = XLookupString(&e.xkey, text, sizeof text, &sym, nullptr);
      if (n > 0) {
        draw = true;
        if (report >= 0 && write(report, text, 1) < 0) _exit(1);
      }
    }
    if (!draw) continue;
    dark = !dark;
    XSetForeground(d, gc, dark ? BlackPixel(d, screen) : WhitePixel(d, screen));
    XFillRectangle(d, w, gc, 10, 10, 40, 40);
    XFlush(d);
  }
}

constexpr TBox kBlock{10, 10, 40, 40};

TBox Inside(const TBox& window, const TBox& part) {
  return {window.X + part.X, window.Y + part.Y, part.W, part.H};
}

std::optional<TSubject> StartFloor() {
  TSubject s;
  s.Name = "floor";
  TBox at{100, 100, 300, 200};
  s.Pid = StartBlockWindow(false, at, -1);
  Sleep(300);
  s.Window = at;
  s.Tap = {at.X + 150, at.Y + 100};
  s.Watch = Inside(at, kBlock);
  return s;
}

// The demo prints where its memo and keys stand; the tap goes to the
// centre of "a", and the watched band is the rows where the first tap's
// character shows, across the memo.
std::optional<TSubject> StartTastora(std::string& why) {
  TSubject s;
  s.Name = "tastora";
  std::set<Window> before = ViewableTopLevels(gX);
  int out = -1;
  // TASTORA_TOOL measures another build of the tool.
  const char* tool = std::getenv("TASTORA_TOOL") != nullptr ? std::getenv("TASTORA_TOOL") : TASTORA_TOOL_PATH;
  s.Pid = Spawn({tool, "demo", "--steady-caret", "--list-keys"}, &out);
  std::optional<TPointXY> a;
  std::optional<TBox> memo;
  for (const TKeyPlace& key : ReadKeyPlaces(out, &memo))
    if (!a && key.Caption == "a") a = TPointXY{key.X + key.W / 2, key.Y + key.H / 2};
  std::optional<TBox> window = NewWindow(gX, before, 300);
  if (!a || !memo || !window) {
    why = !a ? "the demo listed no key \"a\"" : !memo ? "the demo did not say where its memo is" : "the demo's window did not show";
    Stop(s.Pid);
    return std::nullopt;
  }
  s.Window = *window;
  s.Tap = {window->X + a->X, window->Y + a->Y};
  // Only the memo is watched: what else a tap changes above the keys (the
  // suggestion bar) is not the typed character.
  TBox above{window->X + memo->X, window->Y + memo->Y, memo->W, memo->H};
  MovePointer(gX, s.Tap.X, s.Tap.Y);
  Sleep(50);
  TPicture x = Grab(above);
  XTestFakeButtonEvent(gX, 1, True, CurrentTime);
  XTestFakeButtonEvent(gX, 1, False, CurrentTime);
  XSync(gX, False);
  Sleep(300);
  TPicture y = Grab(above);
  std::optional<TBox> typed = Difference(above, x, y);
  if (!typed) {
    why = "a tap on \"a\" changed nothing above the keyboard";
    Stop(s.Pid);
    return std::nullopt;
  }
  s.Text = TBox{above.X, typed->Y, above.W, above.Y + above.H - typed->Y};
  s.Watch = {typed->X + typed->W - 12, typed->Y, kWatchWidth, typed->H};
  return s;
}

// A peer types into the target window; the tap goes where a first probe
// typed a letter (the peers do not say where their keys are).
std::optional<TSubject> StartPeer(const std::string& name, const std::vector<std::string>& argv, int& target,
                                  int& report, std::string& why) {
  if (!OnPath(argv[0])) {
    why = argv[0] + " is not installed";
    return std::nullopt;
  }
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  TBox targetAt{0, 0, 200, 60};
  target = StartBlockWindow(true, targetAt, fds[1]);
  close(fds[1]);
  report = fds[0];
  fcntl(report, F_SETFL, O_NONBLOCK);
  Sleep(300);
  TSubject s;
  s.Name = name;
  std::set<Window> before = ViewableTopLevels(gX);
  s.Pid = Spawn(argv);
  std::optional<TBox> window = NewWindow(gX, before, 300);
  if (!window) {
    why = name + "'s window did not show";
    return std::nullopt;
  }
  s.Window = *window;
  s.Watch = Inside(targetAt, kBlock);
  for (double fy : {0.5, 0.6, 0.4, 0.7, 0.3})
    for (double fx : {0.3, 0.2, 0.4, 0.5, 0.6}) {
      TPointXY p{window->X + static_cast<int>(fx * window->W), window->Y + static_cast<int>(fy * window->H)};
      MovePointer(gX, p.X, p.Y);
      Sleep(20);
      XTestFakeButtonEvent(gX, 1, True, CurrentTime);
      XTestFakeButtonEvent(gX, 1, False, CurrentTime);
      XSync(gX, False);
      Sleep(200);
      char got[64];
      ssize_t n = read(report, got, sizeof got);
      if (n > 0 && std::isalpha(static_cast<unsigned char>(got[n - 1]))) {
        s.Tap = p;
        return s;
      }
    }
  why = "no tap on " + name + " typed a letter";
  return s;
}

struct TResult {
  std::string Name;
  TTimes Times;
};

void Print(const TResult& r) {
  std::printf("%-18s median %6.3f ms  p99 %6.3f ms  (%zu taps, %d missed)\n", r.Name.c_str(),
              Percentile(r.Times.Ms, 0.5), Percentile(r.Times.Ms, 0.99), r.Times.Ms.size(), r.Times.Missed);
}

}  // namespace

int main(int argc, char** argv) {
  int taps = argc > 1 ? std::atoi(argv[1]) : 300;
  signal(SIGPIPE, SIG_IGN);
  std::vector<TResult> results;
  gX = XOpenDisplay(nullptr);
  if (gX == nullptr) {
    std::printf("tap to pixels not measured: no X display\n");
    return 0;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(gX, &event, &error, &major, &minor)) {
    std::printf("tap to pixels not measured: the X server has no XTest\n");
    return 0;
  }

  auto run = [&](const std::string& name, std::optional<TSubject> s, const std::string& why) {
    if (!s) {
      std::printf("%-18s skipped: %s\n", name.c_str(), why.c_str());
      return;
    }
    results.push_back({name, Measure(*s, taps)});
    Print(results.back());
    Stop(s->Pid);
    Sleep(200);
  };

  std::string why;
  run("floor (bare Xlib)", StartFloor(), why);
  why.clear();
  std::optional<TSubject> tastora = StartTastora(why);
  run("tastora demo", tastora, why);
  struct TPeer {
    std::string Name;
    std::vector<std::string> Argv;
  };
  for (const TPeer& peer : {TPeer{"matchbox-keyboard", {"matchbox-keyboard"}},
                            TPeer{"xvkbd", {"xvkbd", "-geometry", "700x250+0+300"}}}) {
    int target = -1, report = -1;
    why.clear();
    std::optional<TSubject> s = StartPeer(peer.Name, peer.Argv, target, report, why);
    if (s && s->Tap.X == 0 && s->Tap.Y == 0) {
      Stop(s->Pid);
      s.reset();
    }
    run(peer.Name, s, why);
    Stop(target);
    if (report >= 0) close(report);
  }

  auto find = [&](const std::string& name) -> const TResult* {
    for (const TResult& r : results)
      if (r.Name.rfind(name, 0) == 0 && !r.Times.Ms.empty()) return &r;
    return nullptr;
  };
  const TResult* floor = find("floor");
  const TResult* ours = find("tastora");
  if (floor == nullptr || ours == nullptr) {
    std::printf("tap to pixels not measured: %s\n", floor == nullptr ? "the floor did not run" : why.c_str());
    return 1;
  }
  using tastora::bench::ReportFigure;
  double median = Percentile(ours->Times.Ms, 0.5), p99 = Percentile(ours->Times.Ms, 0.99);
  ReportFigure("tap_to_pixels_median_vs_floor", median / Percentile(floor->Times.Ms, 0.5), "x", "<=", 2.5);
  ReportFigure("tap_to_pixels_p99_vs_floor", p99 / Percentile(floor->Times.Ms, 0.99), "x", "<=", 2.5);
  const TResult* fastest = nullptr;
  for (const char* peer : {"matchbox-keyboard", "xvkbd"})
    if (const TResult* r = find(peer); r != nullptr)
      if (fastest == nullptr || Percentile(r->Times.Ms, 0.5) < Percentile(fastest->Times.Ms, 0.5)) fastest = r;
  if (fastest != nullptr) {
    std::printf("the fastest peer: %s\n", fastest->Name.c_str());
    ReportFigure("tap_to_pixels_median_vs_fastest_peer", median / Percentile(fastest->Times.Ms, 0.5), "x", "<=",
                 1.0);
  } else
    std::printf("no peer measured: the median against the fastest peer is not reported\n");
  if (ours->Times.Missed > 0) std::printf("tastora missed %d taps\n", ours->Times.Missed);
  tastora::bench::PrintFigures();
  return 0;
}
