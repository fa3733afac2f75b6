// Start-up and footprint, measured from outside through the X server: the
// time from starting a program to its first complete frame on the screen,
// and its resident memory once it is up. The demo (`tastora demo`) is
// measured beside a bare SDL window of the same size that fills itself once
// (bare_sdl_window), both started the same way in the same run, several
// times each; the medians count. Run it under a display:
//   bash scripts/with-display.sh --virtual build/release/bin/startup_bench [RUNS]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/XProbe.h"

namespace {

using namespace tastora::bench;
using Clock = std::chrono::steady_clock;

Display* gX = nullptr;

struct TStart {
  double FirstFrameMs = 0;
  double ResidentMb = 0;
};

std::set<Window> TopLevels() {
  std::set<Window> result;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (XQueryTree(gX, DefaultRootWindow(gX), &root, &parent, &children, &n) != 0)
    for (unsigned i = 0; i < n; ++i) result.insert(children[i]);
  if (children != nullptr) XFree(children);
  return result;
}

// Where a new window stands on the screen, once it is shown.
std::optional<TBox> Shown(Window w) {
  XWindowAttributes a;
  if (XGetWindowAttributes(gX, w, &a) == 0 || a.map_state != IsViewable || a.width < 100) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(gX, w, DefaultRootWindow(gX), 0, 0, &x, &y, &child);
  return TBox{x, y, a.width, a.height};
}

// A checksum of what the screen shows in b.
std::optional<uint64_t> Picture(const TBox& b) {
  XImage* image = XGetImage(gX, DefaultRootWindow(gX), b.X, b.Y, static_cast<unsigned>(b.W),
                            static_cast<unsigned>(b.H), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  uint64_t sum = 1469598103934665603ULL;
  const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
  size_t size = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(b.H);
  for (size_t i = 0; i < size; i += 4) sum = (sum ^ (bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16)) * 1099511628211ULL;
  XDestroyImage(image);
  return sum;
}

// Starts the program, follows its window's pictures for a second and a
// half, and takes as its first complete frame the first picture equal to
// the last one.
std::optional<TStart> Start(const std::vector<std::string>& argv) {
  std::set<Window> before = TopLevels();
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  std::vector<std::pair<double, uint64_t>> pictures;
  std::optional<TBox> window;
  while (Clock::now() - start < std::chrono::milliseconds(1500)) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!window) {
      for (Window w : TopLevels())
        if (before.count(w) == 0) window = Shown(w);
      if (!window) continue;
    }
    if (std::optional<uint64_t> p = Picture(*window)) pictures.emplace_back(ms, *p);
  }
  TStart result;
  result.ResidentMb = ResidentMb(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (pictures.empty()) return std::nullopt;
  for (const auto& [ms, sum] : pictures)
    if (sum == pictures.back().second) {
      result.FirstFrameMs = ms;
      break;
    }
  return result;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  gX = XOpenDisplay(nullptr);
  if (gX == nullptr) {
    std::printf("start-up not measured: no X display\n");
    return 0;
  }
  // Windows come and go while a program starts: a question about one that
  // went is no error here.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  struct TSubject {
    const char* Name;
    std::vector<std::string> Argv;
    std::vector<double> Ms, Mb;
  };
  TSubject subjects[] = {{"bare SDL window", {BARE_SDL_WINDOW_PATH}, {}, {}},
                         {"tastora demo", {TASTORA_TOOL_PATH, "demo", "--steady-caret"}, {}, {}}};
  for (int i = 0; i < runs; ++i)
    for (TSubject& s : subjects)
      if (std::optional<TStart> r = Start(s.Argv)) {
        s.Ms.push_back(r->FirstFrameMs);
        s.Mb.push_back(r->ResidentMb);
      }
  for (const TSubject& s : subjects)
    std::printf("%-16s first complete frame %6.1f ms, resident %5.1f MB (median of %zu)\n", s.Name, Median(s.Ms),
                Median(s.Mb), s.Ms.size());
  if (subjects[0].Ms.empty() || subjects[1].Ms.empty()) {
    std::printf("start-up not measured: a window did not show\n");
    return 1;
  }
  using tastora::bench::ReportFigure;
  double bareMs = Median(subjects[0].Ms), bareMb = Median(subjects[0].Mb);
  double ms = Median(subjects[1].Ms), mb = Median(subjects[1].Mb);
  ReportFigure("startup_first_frame_ms", ms, "ms", "<=", 60.0);
  ReportFigure("startup_first_frame_vs_bare_sdl_window", ms / bareMs, "x", "<=", 60.0 / bareMs);
  ReportFigure("startup_resident_mb", mb, "MB", "<=", 20.0);
  ReportFigure("startup_resident_vs_bare_sdl_window", mb / bareMb, "x", "<=", 20.0 / bareMb);
  tastora::bench::PrintFigures();
  return 0;
}
