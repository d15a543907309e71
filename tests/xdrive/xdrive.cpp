// Plays the game's window by hand or from a script: pointer, buttons, wheel
// and keys sent through the X server as device input (the XTest extension),
// so the game reads them exactly as it reads a real mouse and keyboard, and
// screenshots of the display to look at between moves.
//
//   xdrive [--window TITLE] COMMAND [ARGS]... [COMMAND [ARGS]...]...
//   xdrive [--window TITLE] -          commands from standard input, one a line
//
// The commands run in order; see usage() for the list. Exits 0 when every
// command did what it was asked, 1 with the command and the reason otherwise,
// 2 on a command line it cannot read. What is held at the end stays held
// (`xdrive key-down w`, then later `xdrive key-up w`), except after a failed
// command, which lets go of what that run pressed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "x11_find_window.h"

namespace {

const char* const kUsage =
    "usage: xdrive [--window TITLE] COMMAND [ARGS]... | xdrive [--window TITLE] -\n"
    "  wait-window SECONDS   wait until the window is on the screen\n"
    "  move X Y              pointer to X,Y inside the window (pixels from its top left)\n"
    "  move-by DX DY         pointer moved by DX,DY (relative motion, as mouse look reads it)\n"
    "  glide DX DY MS        the same motion spread evenly over MS milliseconds\n"
    "  down B | up B | click B   mouse button B: left, middle, right or a number\n"
    "  wheel N               N notches of the wheel: up when positive, down when negative\n"
    "  key-down K | key-up K | tap K   key K by its X name: w, space, Escape, Shift_L, Return\n"
    "  hold K MS             key K held for MS milliseconds\n"
    "  wait MS               nothing for MS milliseconds\n"
    "  shot FILE.png         the whole display to a PNG\n"
    "  where                 print the window's place and size: X Y WIDTH HEIGHT\n"
    "The window is found by its title (default \"Strike Force\").\n";

// A failed command: the caller prints it with the command's name.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Sleep(double ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

double Number(const std::string& s) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end) throw Failure("\"" + s + "\" is not a number");
  return v;
}

struct Place {
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
};

class Driver {
 public:
  Driver(Display* d, std::string title) : d_(d), title_(std::move(title)) {}

  // Runs one command with its arguments; throws Failure when it cannot.
  void Run(const std::string& verb, const std::vector<std::string>& a) {
    if (verb == "wait-window") {
      Args(a, 1);
      WaitWindow(Number(a[0]));
    } else if (verb == "move") {
      Args(a, 2);
      const Place p = WindowPlace();
      XTestFakeMotionEvent(d_, DefaultScreen(d_), p.x + int(Number(a[0])), p.y + int(Number(a[1])),
                           CurrentTime);
      Flush();
    } else if (verb == "move-by") {
      Args(a, 2);
      XTestFakeRelativeMotionEvent(d_, int(Number(a[0])), int(Number(a[1])), CurrentTime);
      Flush();
    } else if (verb == "glide") {
      Args(a, 3);
      Glide(Number(a[0]), Number(a[1]), Number(a[2]));
    } else if (verb == "down" || verb == "up" || verb == "click") {
      Args(a, 1);
      const unsigned b = Button(a[0]);
      if (verb != "up") Press(b, true);
      if (verb == "click") Sleep(40);
      if (verb != "down") Press(b, false);
    } else if (verb == "wheel") {
      Args(a, 1);
      const int n = int(Number(a[0]));
      for (int i = 0; i < std::abs(n); ++i) {
        Press(n > 0 ? 4 : 5, true);
        Press(n > 0 ? 4 : 5, false);
        Sleep(30);
      }
    } else if (verb == "key-down" || verb == "key-up" || verb == "tap") {
      Args(a, 1);
      const unsigned k = Key(a[0]);
      if (verb != "key-up") Type(k, true);
      if (verb == "tap") Sleep(60);
      if (verb != "key-down") Type(k, false);
    } else if (verb == "hold") {
      Args(a, 2);
      const unsigned k = Key(a[0]);
      Type(k, true);
      Sleep(Number(a[1]));
      Type(k, false);
    } else if (verb == "wait") {
      Args(a, 1);
      Sleep(Number(a[0]));
    } else if (verb == "shot") {
      Args(a, 1);
      Shot(a[0]);
    } else if (verb == "where") {
      Args(a, 0);
      const Place p = WindowPlace();
      std::printf("%d %d %u %u\n", p.x, p.y, p.width, p.height);
      std::fflush(stdout);
    } else {
      throw Failure("no such command");
    }
  }

  // Lets go of whatever this run pressed and did not release.
  void ReleaseAll() {
    for (unsigned b : heldButtons_) XTestFakeButtonEvent(d_, b, False, CurrentTime);
    for (unsigned k : heldKeys_) XTestFakeKeyEvent(d_, k, False, CurrentTime);
    heldButtons_.clear();
    heldKeys_.clear();
    Flush();
  }

  // How many arguments each command takes, for splitting a command line.
  static int Arity(const std::string& verb) {
    if (verb == "where") return 0;
    if (verb == "move" || verb == "move-by" || verb == "hold") return 2;
    if (verb == "glide") return 3;
    if (verb == "wait-window" || verb == "down" || verb == "up" || verb == "click" ||
        verb == "wheel" || verb == "key-down" || verb == "key-up" || verb == "tap" ||
        verb == "wait" || verb == "shot")
      return 1;
    return -1;
  }

 private:
  static void Args(const std::vector<std::string>& a, size_t n) {
    if (a.size() != n) throw Failure("expected " + std::to_string(n) + " argument(s)");
  }

  void Flush() { XSync(d_, False); }

  Place WindowPlace() {
    const Window w = sf_test::FindByTitle(d_, DefaultRootWindow(d_), title_.c_str());
    if (!w) throw Failure("no window titled \"" + title_ + "\"");
    XWindowAttributes at;
    if (!XGetWindowAttributes(d_, w, &at)) throw Failure("the window went away");
    Place p;
    Window child;
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &p.x, &p.y, &child);
    p.width = unsigned(at.width);
    p.height = unsigned(at.height);
    return p;
  }

  void WaitWindow(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      const Window w = sf_test::FindByTitle(d_, DefaultRootWindow(d_), title_.c_str());
      XWindowAttributes at;
      if (w && XGetWindowAttributes(d_, w, &at) && at.map_state == IsViewable) return;
      if (std::chrono::steady_clock::now() > until)
        throw Failure("no window titled \"" + title_ + "\" within " + std::to_string(seconds) +
                      " s");
      Sleep(100);
    }
  }

  // Relative motion in steps of about 10 ms, the rate of a real mouse's
  // reports, with the rounding carried so the whole distance arrives.
  void Glide(double dx, double dy, double ms) {
    const int steps = std::max(1, int(ms / 10));
    double sentX = 0, sentY = 0;
    for (int i = 1; i <= steps; ++i) {
      const int x = int(dx * i / steps - sentX), y = int(dy * i / steps - sentY);
      if (x || y) XTestFakeRelativeMotionEvent(d_, x, y, CurrentTime);
      sentX += x;
      sentY += y;
      Flush();
      Sleep(ms / steps);
    }
  }

  static unsigned Button(const std::string& name) {
    if (name == "left") return 1;
    if (name == "middle") return 2;
    if (name == "right") return 3;
    const double n = Number(name);
    if (n < 1 || n > 9 || n != int(n)) throw Failure("no mouse button \"" + name + "\"");
    return unsigned(n);
  }

  unsigned Key(const std::string& name) {
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) throw Failure("no key named \"" + name + "\"");
    const KeyCode code = XKeysymToKeycode(d_, sym);
    if (!code) throw Failure("the keyboard has no key for \"" + name + "\"");
    return code;
  }

  void Press(unsigned button, bool down) {
    XTestFakeButtonEvent(d_, button, down, CurrentTime);
    Flush();
    Track(heldButtons_, button, down);
  }

  void Type(unsigned key, bool down) {
    XTestFakeKeyEvent(d_, key, down, CurrentTime);
    Flush();
    Track(heldKeys_, key, down);
  }

  static void Track(std::vector<unsigned>& held, unsigned v, bool down) {
    std::erase(held, v);
    if (down) held.push_back(v);
  }

  void Shot(const std::string& file) {
    const Window root = DefaultRootWindow(d_);
    XWindowAttributes at;
    XGetWindowAttributes(d_, root, &at);
    XImage* img =
        XGetImage(d_, root, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes, ZPixmap);
    if (!img) throw Failure("could not read the display");
    std::vector<unsigned char> rgb(size_t(at.width) * size_t(at.height) * 3);
    const auto shift = [](unsigned long mask) {
      int s = 0;
      while (mask && !(mask & 1)) mask >>= 1, ++s;
      return s;
    };
    const int rs = shift(img->red_mask), gs = shift(img->green_mask), bs = shift(img->blue_mask);
    for (int y = 0; y < at.height; ++y)
      for (int x = 0; x < at.width; ++x) {
        const unsigned long p = XGetPixel(img, x, y);
        unsigned char* o = &rgb[(size_t(y) * size_t(at.width) + size_t(x)) * 3];
        o[0] = (unsigned char)((p & img->red_mask) >> rs);
        o[1] = (unsigned char)((p & img->green_mask) >> gs);
        o[2] = (unsigned char)((p & img->blue_mask) >> bs);
      }
    XDestroyImage(img);
    WritePng(file, unsigned(at.width), unsigned(at.height), rgb);
  }

  static void WritePng(const std::string& file, unsigned w, unsigned h,
                       const std::vector<unsigned char>& rgb) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) throw Failure("cannot write " + file + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      std::fclose(f);
      std::remove(file.c_str());
      throw Failure("could not encode " + file);
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < h; ++y)
      png_write_row(png, const_cast<png_bytep>(&rgb[size_t(y) * w * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) throw Failure("cannot finish " + file + ": " + std::strerror(errno));
  }

  Display* d_;
  std::string title_;
  std::vector<unsigned> heldButtons_, heldKeys_;
};

// Runs one command, printing the reason when it fails.
bool RunOne(Driver& driver, const std::string& verb, const std::vector<std::string>& args,
            const std::string& where) {
  try {
    driver.Run(verb, args);
    return true;
  } catch (const Failure& f) {
    std::fprintf(stderr, "xdrive: %s%s: %s\n", where.c_str(), verb.c_str(), f.what());
    return false;
  }
}

// Commands from standard input, one a line; '#' starts a comment. A failed
// line is reported and the next one still runs, for a person at a terminal.
int RunLines(Driver& driver) {
  int code = 0, line = 0;
  std::string text;
  while (std::getline(std::cin, text)) {
    ++line;
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string verb, w;
    if (!(words >> verb)) continue;
    std::vector<std::string> args;
    while (words >> w) args.push_back(w);
    if (!RunOne(driver, verb, args, "line " + std::to_string(line) + ": ")) code = 1;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  std::string title = "Strike Force";
  if (words.size() >= 2 && words[0] == "--window") {
    title = words[1];
    words.erase(words.begin(), words.begin() + 2);
  }
  if (words.empty() || words[0] == "--help" || words[0] == "-h") {
    std::fputs(kUsage, words.empty() ? stderr : stdout);
    return words.empty() ? 2 : 0;
  }
  // Read the whole command line before sending anything, so a typo late in
  // it does not leave a key or button held down.
  struct Command {
    std::string verb;
    std::vector<std::string> args;
  };
  std::vector<Command> commands;
  const bool fromInput = words.size() == 1 && words[0] == "-";
  for (size_t i = 0; !fromInput && i < words.size();) {
    const int n = Driver::Arity(words[i]);
    if (n < 0 || i + 1 + size_t(n) > words.size()) {
      std::fprintf(stderr, "xdrive: %s \"%s\"\n%s",
                   n < 0 ? "no such command" : "too few arguments for", words[i].c_str(), kUsage);
      return 2;
    }
    commands.push_back({words[i], {words.begin() + long(i) + 1, words.begin() + long(i) + 1 + n}});
    i += 1 + size_t(n);
  }

  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xdrive: cannot open the display \"%s\"\n", XDisplayName(nullptr));
    return 1;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "xdrive: the X server has no XTest extension\n");
    XCloseDisplay(d);
    return 1;
  }
  Driver driver(d, title);
  int code = 0;
  if (fromInput) {
    code = RunLines(driver);
  } else {
    for (const Command& c : commands)
      if (!RunOne(driver, c.verb, c.args, "")) {
        // A key held by an earlier command would stay down in the game.
        driver.ReleaseAll();
        code = 1;
        break;
      }
  }
  XCloseDisplay(d);
  return code;
}
