// The stacking order of an X server's top-level windows, for tests of raising a window.
// Usage: xstack top            prints the id of the topmost mapped top-level window
//        xstack cover          maps a window over the whole screen, prints its id, stays until stdin closes
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

int top(Display* d) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 1;
  Window found = 0;
  for (unsigned int i = 0; i < n; ++i) { // bottom to top
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) found = children[i];
  }
  if (children) XFree(children);
  std::printf("%lu\n", static_cast<unsigned long>(found));
  return 0;
}

int cover(Display* d) {
  const int s = DefaultScreen(d);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, DisplayWidth(d, s), DisplayHeight(d, s), 0,
                                       BlackPixel(d, s), WhitePixel(d, s));
  XMapRaised(d, w);
  XSync(d, False);
  std::printf("%lu\n", static_cast<unsigned long>(w));
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xstack top|cover\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const int rc = std::strcmp(argv[1], "top") == 0 ? top(d) : std::strcmp(argv[1], "cover") == 0 ? cover(d) : 2;
  XCloseDisplay(d);
  return rc;
}
