// Watches a program start on an X display from outside: starts it, notes when its first
// top-level window is mapped and when that window is first drawn (the X server's DAMAGE
// extension reports the first change of its contents), reads the program's peak resident
// memory at that moment, and ends it. Prints "map_ms=<ms> paint_ms=<ms> peak_kb=<kB>".
//
// Usage: xwatch [--timeout SECONDS] -- PROGRAM [ARGS...]   (DISPLAY names the display)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Windows of the program come and go while it starts (and their damage with them): requests
// on one that is gone fail harmlessly.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  double timeout = 30;
  int first = 1;
  for (; first < argc; ++first) {
    if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc) {
      timeout = std::atof(argv[++first]);
    } else if (std::strcmp(argv[first], "--") == 0) {
      ++first;
      break;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: xwatch [--timeout S] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "xwatch: no display\n");
    return 2;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    std::fprintf(stderr, "xwatch: the display has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);

  const Clock::time_point t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(dpy));
    execvp(argv[first], argv + first);
    _exit(127);
  }
  std::set<Window> watched;
  Window mapped = 0;
  double mapMs = -1, paintMs = -1;
  const int fd = ConnectionNumber(dpy);
  while (paintMs < 0) {
    if (XPending(dpy) == 0) {
      if (MsSince(t0) > timeout * 1000 || waitpid(pid, nullptr, WNOHANG) == pid) break;
      fd_set set;
      FD_ZERO(&set);
      FD_SET(fd, &set);
      timeval tv{0, 50000};
      select(fd + 1, &set, nullptr, nullptr, &tv);
      continue;
    }
    XEvent ev;
    XNextEvent(dpy, &ev);
    if (ev.type == CreateNotify && ev.xcreatewindow.parent == root &&
        !ev.xcreatewindow.override_redirect) {
      // Every new top-level window: its own map events and its damage (before it can draw).
      const Window w = ev.xcreatewindow.window;
      XSelectInput(dpy, w, StructureNotifyMask);
      XDamageCreate(dpy, w, XDamageReportNonEmpty);
      watched.insert(w);
      XFlush(dpy);
    } else if (ev.type == MapNotify && mapped == 0 && watched.count(ev.xmap.window)) {
      mapped = ev.xmap.window;
      mapMs = MsSince(t0);
    } else if (ev.type == damageEvent + XDamageNotify) {
      auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
      if (mapped != 0 && d->drawable == mapped) paintMs = MsSince(t0);
      XDamageSubtract(dpy, d->damage, None, None);
    }
  }
  const long peak = PeakKb(pid);
  End(pid);
  XCloseDisplay(dpy);
  if (paintMs < 0) {
    std::fprintf(stderr, "xwatch: no window was mapped and drawn\n");
    return 1;
  }
  std::printf("map_ms=%.1f paint_ms=%.1f peak_kb=%ld\n", mapMs, paintMs, peak);
  return 0;
}
