// Finds a top-level or nested X window by its title, for the test tools that
// act on the game's window from outside (tests/focus, tests/xdrive).
#pragma once

#include <X11/Xlib.h>

#include <cstring>

namespace sf_test {

inline Window FindByTitle(Display* d, Window w, const char* title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    if (same) return w;
  }
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = FindByTitle(d, children[i], title);
  if (children) XFree(children);
  return found;
}

}  // namespace sf_test
