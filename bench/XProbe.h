#pragma once
// What the benchmarks that measure programs from outside, through the X
// server, share: starting and stopping the program, finding its window
// once it shows, putting the pointer somewhere and clicking there with
// XTest, reading where the tool's keys stand, and the percentiles of the
// times taken.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tastora::bench {

/// A rectangle on the screen.
struct TBox {
  int X = 0, Y = 0, W = 0, H = 0;
};

void Sleep(int ms);
/// Starts argv with its standard output on a pipe (returned in out) when
/// out is given; its errors go nowhere.
pid_t Spawn(const std::vector<std::string>& argv, int* out = nullptr);
/// Ends the program (SIGTERM, then SIGKILL after two seconds).
void Stop(pid_t pid);
bool OnPath(const std::string& program);
/// Resident memory of the process, in MB.
double ResidentMb(pid_t pid);

/// The top-level windows that show, larger than 40 pixels each way.
std::set<Window> ViewableTopLevels(Display* x);
/// Where the window stands on the screen.
TBox BoxOf(Display* x, Window w);
/// The largest window that showed since before, once it has stood still
/// for settleMs; nothing after ten seconds.
std::optional<TBox> NewWindow(Display* x, const std::set<Window>& before, int settleMs);

/// Puts the pointer at a screen point and waits until the server has it.
void MovePointer(Display* x, int screenX, int screenY);
/// Presses and releases the left button where the pointer is, and sends
/// both at once.
void PressRelease(Display* x);

/// A key as the tool lists it with --list-keys: its place in its window.
struct TKeyPlace {
  int X = 0, Y = 0, W = 0, H = 0;
  std::string Caption;
};
/// Reads the tool's key places from its output up to the "end" line, and
/// where the demo's memo stands in its window when it says so.
std::vector<TKeyPlace> ReadKeyPlaces(int out, std::optional<TBox>* memo = nullptr);

}  // namespace tastora::bench
