#include "runtime/web_backend/web_backend.h"

#include "platform/app.h"
#include "runtime/web_backend/page.h"
#include "runtime/web_backend/web_links.h"

namespace eng {

WebBackend::WebBackend(const DesktopOptions& options, AssetCatalogue& assets)
    : DesktopBackend(options, assets) {}

void WebBackend::Pump(FrameInput& in) {
  DesktopBackend::Pump(in);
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
