/*
 * Runs a table of addresses through IsWebLink, which must accept only http or https, in either
 * letter case, followed by a host.
 */
#include "runtime/web_backend/web_links.h"

#include <gtest/gtest.h>

namespace {

TEST(WebLinks, OnlyWebAddressesWithAHostOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The refused entries cover other schemes, a missing scheme or host, a leading blank, a blank or
  // tab inside, and the empty string.
  const Case cases[] = {
      {"https://example.com/game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/?share=1", true},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0Aalert(1)", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"//example.com/no-scheme", false},
      {"https:///no-host", false},
      {"https://", false},
      {" https://example.com", false},
      {"java\tscript:alert(1)", false},
      {"https://exa mple.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::web::IsWebLink(c.url), c.opens) << c.url;
}

}  // namespace
