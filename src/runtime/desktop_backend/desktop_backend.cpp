/*
 * Runs the game in a real window. The constructor opens the window, then the renderer, then the
 * sound; if the window fails it stops there, so the later members stay null and most methods test
 * for that. Pump turns the events into a FrameInput, and Present draws a frame, saves a requested
 * screenshot, swaps, and then waits on a fence left by the frame before. Sounds are loaded at
 * their first play and found by descriptor afterwards.
 */
#include "runtime/desktop_backend/desktop_backend.h"

#include <GLES3/gl3.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <string>

#include "platform/app.h"
#include "runtime/assets/catalogue.h"
#include "runtime/desktop/desktop_events.h"
#include "runtime/desktop/desktop_window.h"
#include "runtime/desktop/device_vibration.h"
#include "runtime/desktop/gl_renderer.h"
#include "runtime/desktop/screenshot.h"
#include "runtime/desktop/sdl_audio.h"
#include "runtime/desktop/software_rasterizer.h"
#include "runtime/desktop/thread_placement.h"

namespace eng {

std::string FindProgram(const std::string& name, const char* path) {
  if (!path) path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  // The last entry has no colon after it, so end becomes the string's size and start then passes
  // it, which ends the loop.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // By convention an empty entry means the current folder; here it is skipped.
    if (!dir.empty()) {
      std::string file = dir + "/" + name;
      if (access(file.c_str(), X_OK) == 0) return file;
    }
    start = end + 1;
  }
  return "";
}

DesktopBackend::DesktopBackend(const DesktopOptions& options, AssetCatalogue& assets)
    : assets_(assets), events_(std::make_unique<desktop::InputFrameEvents>()) {
  desktop::WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.vsync = options.vsync;
  wo.fullscreen = options.fullscreen;
  wo.hidden = options.hidden;
  window_ = std::make_unique<desktop::DesktopWindow>(wo);
  if (!window_->Ok()) return;
  desktop::RendererOptions renderer = desktop::DeviceRendererOptions();
  if (!options.quality.empty()) {
    // A named quality starts from the plain defaults, dropping what was chosen for the device. Any
    // name other than "high" gets no shadows and the fast textures.
    renderer = {};
    renderer.shadows = options.quality == "high";
    renderer.fastTextures = options.quality != "high";
  }
  renderer_ = std::make_unique<desktop::GlRenderer>(renderer);
  audio_ = std::make_unique<desktop::SdlAudio>();
  if (!audio_->Open()) app::LogWarning("no sound device: the game runs silent");
  // After the sound device's thread is made, so that it does not inherit
  // the main thread's placement.
  if (renderer_->Ok() && desktop::SoftwareRasterizer()) desktop::PlaceRasterThreads();
  // Starts the clock last, so the first FrameSeconds does not count the time spent opening things.
  lastCounter_ = SDL_GetPerformanceCounter();
}

void DesktopBackend::WarmUpRenderer() {
  if (Ok()) renderer_->WarmUpNow();
}

DesktopBackend::~DesktopBackend() {
  // The fence is a GL object, so it is deleted while the renderer and window still stand. The
  // window goes last because the renderer draws into it.
  if (lastFrameFence_) glDeleteSync(static_cast<GLsync>(lastFrameFence_));
  audio_.reset();
  renderer_.reset();
  window_.reset();
}

bool DesktopBackend::Ok() const {
  return window_ && window_->Ok() && renderer_ && renderer_->Ok();
}

std::string DesktopBackend::Error() const {
  // The window is asked first: without a working one the renderer was never made and has no error
  // to give.
  if (!window_ || !window_->Ok()) return window_ ? window_->Error() : "no window";
  return renderer_ ? renderer_->Error() : "no renderer";
}

void DesktopBackend::Pump(FrameInput& in) {
  desktop::PumpEvents(*window_, *events_);
  const auto& ev = *events_;
  for (const auto& p : ev.pointers) {
    // A captured mouse looks around; its clicks are the game's desktop
    // controls' business, not a finger at the hidden cursor.
    if (p.id == desktop::kMouseId && window_->PointerCaptured()) continue;
    PointerEvent e;
    // The number is cast straight across, so both Phase enums must keep their values in the same
    // order.
    e.phase = PointerEvent::Phase(int(p.phase));
    e.id = p.id;
    e.x = p.x;
    e.y = p.y;
    in.pointers.push_back(e);
  }
  for (const auto& [key, down] : ev.keys) {
    // The key is still passed on to the game after the toggle.
    if (key == "f11" && down) window_->ToggleFullscreen();
    in.keys.emplace_back(key, down);
  }
  in.wheel = ev.wheel;
  in.mouse = {ev.mouseX, ev.mouseY};
  in.mouseDelta = {ev.mouseDX, ev.mouseDY};
  in.mouseLeft = ev.mouseLeft;
  in.mouseRight = ev.mouseRight;
  in.quit = ev.quit;
  const auto& pad = ev.pad;
  in.pad.connected = pad.connected;
  // Both sticks change the sign of y: a raw leftY of 0.5 reaches the game as -0.5. Readers of
  // events() see the raw sign.
  in.pad.leftStick = {pad.leftX, -pad.leftY};
  in.pad.rightStick = {pad.rightX, -pad.rightY};
  in.pad.leftTrigger = pad.leftTrigger;
  in.pad.rightTrigger = pad.rightTrigger;
  in.pad.a = pad.a, in.pad.b = pad.b, in.pad.x = pad.x, in.pad.y = pad.y;
  in.pad.leftShoulder = pad.leftShoulder, in.pad.rightShoulder = pad.rightShoulder;
  in.pad.start = pad.start, in.pad.back = pad.back;
  in.gyro.present = ev.gyroPresent;
  in.gyro.rate = {ev.gyro[0], ev.gyro[1], ev.gyro[2]};
  in.focusLost = ev.focusLost;
  in.focusGained = ev.focusGained;
  // The input carries what happened in this pump, while focusLost_ remembers the state between
  // pumps. If both events came in one pump, the gain wins.
  if (ev.focusLost) focusLost_ = true;
  if (ev.focusGained) focusLost_ = false;
  // Read after the events, so that a resize or a toggle among them can already show in this
  // frame's size.
  in.width = window_->PixelWidth();
  in.height = window_->PixelHeight();
}

double DesktopBackend::FrameSeconds() {
  uint64_t now = SDL_GetPerformanceCounter();
  double s = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return s;
}

namespace {
float MsBetween(uint64_t from, uint64_t to) {
  // The ticks are subtracted as integers before the conversion, which keeps them exact. They are
  // unsigned, so `to` must not be earlier than `from`.
  return float(double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency()));
}
}  // namespace

void DesktopBackend::Present(const RenderFrame& frame) {
  const uint64_t start = SDL_GetPerformanceCounter();
  renderer_->Render(frame);
  const uint64_t rendered = SDL_GetPerformanceCounter();
  // The pixels are read before the swap, since the back buffer's contents are undefined after it.
  // The path is cleared even when writing fails, so a bad one is not tried again each frame.
  if (!pendingScreenshot_.empty()) {
    std::string error;
    if (!desktop::WritePng(renderer_->ReadPixels(), pendingScreenshot_, &error))
      app::LogWarning(error);
    else
      app::Log("screenshot written to " + pendingScreenshot_);
    pendingScreenshot_.clear();
  }
  window_->SwapWindow();
  const uint64_t swapped = SDL_GetPerformanceCounter();
  LimitFramesInFlight();
  present_.renderMs = MsBetween(start, rendered);
  present_.swapMs = MsBetween(rendered, swapped);
  present_.waitMs = MsBetween(swapped, SDL_GetPerformanceCounter());
  present_.drawn = renderer_->LastNotes();
}

void DesktopBackend::LimitFramesInFlight() {
  // At most one frame in flight: without a limit a driver that never blocks
  // on swap (software GL, the offscreen driver) queues thousands of frames,
  // the picture lags far behind the game and memory grows without end.
  if (lastFrameFence_) {
    // The flush bit makes sure the fence is submitted and can be reached. The wait is capped at
    // one second, in nanoseconds, so a stuck driver slows the game rather than hanging it.
    glClientWaitSync(static_cast<GLsync>(lastFrameFence_), GL_SYNC_FLUSH_COMMANDS_BIT,
                     GLuint64(1'000'000'000));
    glDeleteSync(static_cast<GLsync>(lastFrameFence_));
  }
  // Marks the frame just swapped; the next Present waits for it after its own swap.
  lastFrameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

float DesktopBackend::RenderScale() const {
  return renderer_ ? renderer_->RenderScaleNow() : 1.f;
}

// True means only that the request was taken, as the file is written during the next Present and a
// failure goes to the log. A second request before then replaces the first.
bool DesktopBackend::Screenshot(const std::string& path, std::string*) {
  pendingScreenshot_ = path;
  return true;
}

int DesktopBackend::ClipId(Sound sound) {
  auto it = clipIds_.find(sound.desc);
  if (it != clipIds_.end()) return it->second;
  const SoundClip* clip = assets_.Clip(sound.desc->name);
  int id = clip ? audio_->Load(*clip) : -1;
  // A failure is remembered as -1 too, so a missing clip is not looked up again at each play.
  clipIds_[sound.desc] = id;
  return id;
}

void DesktopBackend::PrepareSounds() {
  for (size_t i = 0; PrepareSound(i); ++i) {
  }
}

bool DesktopBackend::PrepareSound(size_t index) {
  const std::vector<std::string> names = assets_.SoundNames();
  if (index >= names.size()) return false;
  // A name without a clip, or a run without audio, still returns true, because false would end the
  // loop in PrepareSounds early.
  if (const SoundClip* clip = assets_.Clip(names[index]); clip && audio_) audio_->Prepare(*clip);
  return true;
}

void DesktopBackend::PlayOnce(Sound sound, float volume) {
  // An empty sound must be turned away before ClipId, which reads through its descriptor.
  if (!sound || !audio_) return;
  int id = ClipId(sound);
  if (id >= 0) audio_->PlayOnce(id, volume);
}

int DesktopBackend::StartLoop(Sound sound, float volume) {
  if (!sound || !audio_) return -1;
  int id = ClipId(sound);
  // The -1 handed out for a loop that could not start may be given to StopLoop, which ignores
  // negative handles.
  return id >= 0 ? audio_->StartLoop(id, volume) : -1;
}

void DesktopBackend::StopLoop(int handle) {
  if (audio_ && handle >= 0) audio_->StopLoop(handle);
}

void DesktopBackend::PauseAudio(bool paused) {
  if (audio_) audio_->PauseAll(paused);
}

bool DesktopBackend::OpenURL(const std::string& url) {
  // A desktop without the launcher has no way to a browser: say so rather
  // than fork a child that can only fail.
  if (FindProgram("xdg-open").empty()) {
    app::LogWarning("no browser could be opened for " + url + ": xdg-open is not installed");
    return false;
  }
  // Launched without a shell: the address is one argument, never a command.
  // The browser runs on its own (a grandchild); a failed exec reports its
  // error through a pipe that a successful one closes.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    eng::app::LogWarning("cannot open the browser: " + std::string(std::strerror(errno)));
    return false;
  }
  pid_t pid = fork();
  if (pid == 0) {
    // The middle process exits at once, so the waitpid below returns quickly and the browser is
    // left to the system to reap, with no zombie here.
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
      // Leaves without running the exit handlers and stdio flushes copied from the game's process.
      _exit(127);
    }
    _exit(0);
  }
  // The parent's own write end must be closed first, or the read below would never see the end of
  // the pipe and would block for good.
  close(report[1]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  int error = 0;
  // Waits until the exec has succeeded or failed: zero bytes mean it started, a whole int is the
  // errno of the failure.
  ssize_t got = pid > 0 ? read(report[0], &error, sizeof error) : 0;
  close(report[0]);
  if (pid < 0) error = errno;
  if (pid < 0 || got == sizeof error) {
    eng::app::LogWarning("cannot open the browser for \"" + url + "\": " + std::strerror(error));
    return false;
  }
  return true;
}

void DesktopBackend::SetPointerCaptured(bool captured) {
  window_->SetPointerCaptured(captured);
}

// The controller in the player's hands first: a phone with a controller
// attached is held by the controller.
bool DesktopBackend::CanVibrate() const {
  return desktop::PadCanRumble() || desktop::DeviceCanVibrate();
}

void DesktopBackend::Vibrate(float strength, float seconds) {
  // Rounds to the nearest millisecond: 0.0256 s gives 26, where plain truncation would give 25.
  const int ms = int(seconds * 1000.f + 0.5f);
  if (!desktop::RumblePad(strength, ms)) desktop::VibrateDevice(strength, ms);
}

}  // namespace eng
