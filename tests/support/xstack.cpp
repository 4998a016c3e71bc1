// The stacking order of an X server's top-level windows, for tests of raising a window.
// Usage: xstack top            prints the id of the topmost mapped top-level window
//        xstack cover          maps a window over the whole screen, prints its id, stays until stdin closes
//        xstack shot ID FILE   writes the window's picture as a binary PPM (without grabbing the server)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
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

int shot(Display* d, const char* id, const char* file) {
  const Window w = std::strtoul(id, nullptr, 0);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return 1;
  FILE* out = std::fopen(file, "wb");
  if (!out) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", a.width, a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>((p & img->red_mask) >> 16),
                                    static_cast<unsigned char>((p & img->green_mask) >> 8),
                                    static_cast<unsigned char>(p & img->blue_mask)};
      std::fwrite(rgb, 1, 3, out);
    }
  std::fclose(out);
  XDestroyImage(img);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: xstack top|cover|shot ID FILE\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  int rc = 2;
  if (std::strcmp(argv[1], "top") == 0) rc = top(d);
  else if (std::strcmp(argv[1], "cover") == 0) rc = cover(d);
  else if (std::strcmp(argv[1], "shot") == 0 && argc == 4) rc = shot(d, argv[2], argv[3]);
  XCloseDisplay(d);
  return rc;
}
