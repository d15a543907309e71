// Another program on the same X display turning the player away from the
// game, as a plain X server with no window manager lets any client do:
//   focus_taker focus SECONDS   opens a window of its own and takes the
//                               keyboard focus for that long
//   focus_taker unmap TITLE     takes the window of that title off the
//                               screen, as minimising does
// Exits 0 when it did what was asked, 1 with the reason otherwise.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "x11_find_window.h"

namespace {

int TakeFocus(Display* d, double seconds) {
  const int screen = DefaultScreen(d);
  Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 64, 64, 0, BlackPixel(d, screen),
                                 WhitePixel(d, screen));
  XSelectInput(d, w, StructureNotifyMask | FocusChangeMask);
  XMapRaised(d, w);
  XEvent e;
  do XNextEvent(d, &e);
  while (e.type != MapNotify);
  XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
  XSync(d, False);
  Window focused;
  int revert;
  XGetInputFocus(d, &focused, &revert);
  if (focused != w) {
    std::fprintf(stderr, "focus_taker: the focus did not move to the new window\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  XDestroyWindow(d, w);
  XSync(d, False);
  return 0;
}

int Unmap(Display* d, const char* title) {
  Window w = sf_test::FindByTitle(d, DefaultRootWindow(d), title);
  if (!w) {
    std::fprintf(stderr, "focus_taker: no window titled \"%s\"\n", title);
    return 1;
  }
  XUnmapWindow(d, w);
  XSync(d, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "focus") != 0 && std::strcmp(argv[1], "unmap") != 0)) {
    std::fprintf(stderr, "usage: focus_taker focus SECONDS | unmap TITLE\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "focus_taker: cannot open the display\n");
    return 1;
  }
  const int code =
      std::strcmp(argv[1], "focus") == 0 ? TakeFocus(d, std::atof(argv[2])) : Unmap(d, argv[2]);
  XCloseDisplay(d);
  return code;
}
