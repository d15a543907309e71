#include "runtime/web_backend/web_backend.h"

#include <emscripten/html5.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/app.h"
#include "runtime/desktop/gyroscope.h"
#include "runtime/web_backend/page.h"
#include "runtime/web_backend/web_links.h"

namespace eng {

WebBackend::WebBackend(const DesktopOptions& options, AssetCatalogue& assets)
    : DesktopBackend(options, assets), touchFirst_(web::CoarsePointer()) {}

namespace {
// The page's device-motion events: the latest rotation rates, in degrees a
// second about the device's axes (beta about x, gamma about y, alpha about z).
struct PageGyroscope {
  bool present = false;
  float device[3] = {0, 0, 0};
} gPageGyro;

EM_BOOL OnDeviceMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  // A browser without a gyroscope leaves the rates out, and they arrive as
  // NaN. The rates are checked themselves: the toolchain's event glue fills
  // them but not always `supportedFields` (it stays 0 with Debian's).
  if (!std::isfinite(e->rotationRateAlpha) || !std::isfinite(e->rotationRateBeta) ||
      !std::isfinite(e->rotationRateGamma))
    return EM_FALSE;
  gPageGyro.present = true;
  gPageGyro.device[0] = float(e->rotationRateBeta);
  gPageGyro.device[1] = float(e->rotationRateGamma);
  gPageGyro.device[2] = float(e->rotationRateAlpha);
  return EM_FALSE;
}

desktop::HeldAs PageHeldAs() {
  EmscriptenOrientationChangeEvent o{};
  if (emscripten_get_orientation_status(&o) != EMSCRIPTEN_RESULT_SUCCESS)
    return desktop::HeldAs::Landscape;
  switch (((o.orientationAngle % 360) + 360) % 360) {
    case 90:
      return desktop::HeldAs::Landscape;
    case 180:
      return desktop::HeldAs::PortraitFlipped;
    case 270:
      return desktop::HeldAs::LandscapeFlipped;
    default:
      return desktop::HeldAs::Portrait;
  }
}
}  // namespace

void WebBackend::Pump(FrameInput& in) {
  DesktopBackend::Pump(in);
  if (!listening_) {
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnDeviceMotion);
    listening_ = true;
  }
  if (gPageGyro.present) {
    float rate[3];
    desktop::ToScreenAxes(gPageGyro.device, PageHeldAs(), rate);
    in.gyro.present = true;
    in.gyro.rate = glm::radians(Vec3(rate[0], rate[1], rate[2]));
  }
  if (backDown_) {
    in.keys.emplace_back("back", false);
    backDown_ = false;
  } else if (backQueued_) {
    in.keys.emplace_back("back", true);
    backQueued_ = false;
    backDown_ = true;
  }
}

bool WebBackend::OpenURL(const std::string& url) {
  if (!web::IsWebLink(url)) {
    app::LogWarning("link not opened: only http and https addresses open (" + url + ")");
    return false;
  }
  web::OpenInNewTab(url);
  return true;
}

}  // namespace eng
