#include "runtime/web_backend/web_links.h"

#include <algorithm>
#include <cctype>

namespace eng::web {

bool IsWebLink(const std::string& url) {
  // Browsers drop leading blanks and tabs inside a scheme, which would let
  // "java\tscript:" through a check that reads the raw text; such text is
  // refused outright.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  std::string rest = url.substr(colon + 3);
  return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

}  // namespace eng::web
