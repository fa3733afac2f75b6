/*
 * Starts programs, finds their windows on an X display, and drives them with synthetic pointer
 * input. NewWindow recognises a window by its absence from an earlier ViewableTopLevels set, so
 * that set must be taken before Spawn. Key positions come as text lines through the pipe that
 * Spawn hands out, and Stop ends and reaps the child.
 */
#include "bench/XProbe.h"

#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tastora::bench {

void Sleep(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

pid_t Spawn(const std::vector<std::string>& argv, int* out) {
  int fds[2] = {-1, -1};
  if (out != nullptr && pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 2);
    dup2(out != nullptr ? fds[1] : null, 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // A program that can't be started shows up as exit code 127, not as a failed Spawn. _exit
    // leaves the stdio buffers copied from the parent unflushed, so nothing is printed twice.
    _exit(127);
  }
  if (out != nullptr) {
    // While the parent held the write end, a reader would never see the end of the child's output.
    close(fds[1]);
    *out = fds[0];
  }
  return pid;
}

void Stop(pid_t pid) {
  // Also covers the -1 of a failed Spawn, since kill with 0 or -1 would signal many processes.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Waits about two seconds (200 times 10 ms) for a normal exit before killing.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    Sleep(10);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The kernel gives the value in kB, so 204800 becomes 200. A process that is gone gives 0.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}


std::set<Window> ViewableTopLevels(Display* x) {
  std::set<Window> result;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &n) == 0) return result;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(x, children[i], &a) != 0 && a.map_state == IsViewable && a.width > 40 && a.height > 40)
      result.insert(children[i]);
  }
  if (children != nullptr) XFree(children);
  return result;
}

TBox BoxOf(Display* x, Window w) {
  XWindowAttributes a;
  XGetWindowAttributes(x, w, &a);
  int left = 0, top = 0;
  Window child = 0;
  // The attributes hold a position relative to the parent, which may be a window manager's frame,
  // so the origin is translated to root coordinates.
  XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &left, &top, &child);
  return {left, top, a.width, a.height};
}

// Polls for about ten seconds and takes the largest new window. Its box is read again after
// settleMs, since it may still move or resize.
std::optional<TBox> NewWindow(Display* x, const std::set<Window>& before, int settleMs) {
  for (int i = 0; i < 1000; ++i) {
    Sleep(10);
    std::optional<Window> best;
    int bestArea = 0;
    for (Window w : ViewableTopLevels(x)) {
      if (before.count(w) != 0) continue;
      TBox b = BoxOf(x, w);
      if (b.W * b.H > bestArea) best = w, bestArea = b.W * b.H;
    }
    if (best) {
      Sleep(settleMs);
      return BoxOf(x, *best);
    }
  }
  return std::nullopt;
}

void MovePointer(Display* x, int screenX, int screenY) {
  XTestFakeMotionEvent(x, -1, screenX, screenY, CurrentTime);
  // Waits until the server has handled the motion, so a following press lands at the new place.
  XSync(x, False);
}

void PressRelease(Display* x) {
  XTestFakeButtonEvent(x, 1, True, CurrentTime);
  XTestFakeButtonEvent(x, 1, False, CurrentTime);
  XFlush(x);
}

std::vector<TKeyPlace> ReadKeyPlaces(int out, std::optional<TBox>* memo) {
  std::vector<TKeyPlace> keys;
  // The pipe stays open: the tool lists its keys again when it is resized,
  // and a closed pipe would end it.
  FILE* in = fdopen(out, "r");
  if (in == nullptr) return keys;
  char line[512];
  while (std::fgets(line, sizeof line, in) != nullptr && std::strncmp(line, "end", 3) != 0) {
    TBox box;
    if (memo != nullptr && std::sscanf(line, "memo %d %d %d %d", &box.X, &box.Y, &box.W, &box.H) == 4) *memo = box;
    int index = 0;
    TKeyPlace key;
    char caption[64] = "";
    // Five numbers are enough, so a key without a caption is kept with an empty one. The caption
    // stops at whitespace or 63 bytes, leaving room for the terminator.
    if (std::sscanf(line, "key %d %d %d %d %d %63s", &index, &key.X, &key.Y, &key.W, &key.H, caption) < 5) continue;
    key.Caption = caption;
    keys.push_back(key);
  }
  return keys;
}

}  // namespace tastora::bench
