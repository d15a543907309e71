// Which addresses the browser build opens: a page's links go to a new tab,
// and only to web addresses, never to a script or a local file.
#pragma once

#include <string>

namespace eng::web {

// True for an absolute http:// or https:// address with a host (the scheme
// in any case), false for javascript:, data:, file: and anything else.
bool IsWebLink(const std::string& url);

}  // namespace eng::web
