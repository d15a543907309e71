// Form escaping of texts put into web addresses: every byte value against
// the rule, spelt out here independently of the implementation.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/app.h"

namespace {

// Bytes that pass unchanged: letters, digits and ( ) * - . _ ~
bool Kept(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
         std::string("()*-._~").find(char(b)) != std::string::npos;
}

TEST(EscapeURL, EveryByteValue) {
  for (int b = 0; b < 256; ++b) {
    std::string in(1, char(b));
    std::string want;
    if (b == ' ') {
      want = "+";
    } else if (b != 0 && Kept(static_cast<unsigned char>(b))) {
      want = in;
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02x", b);
      want = buf;
    }
    EXPECT_EQ(eng::app::EscapeURL(in), want) << "byte 0x" << std::hex << b;
  }
}

struct EscapeCase {
  const char* in;
  const char* out;
};

TEST(EscapeURL, Texts) {
  const EscapeCase cases[] = {
      {"", ""},
      {"Hey Friends Check out This Awesome Android Game :  ",
       "Hey+Friends+Check+out+This+Awesome+Android+Game+%3a++"},
      {"en", "en"},
      {"a+b=c&d", "a%2bb%3dc%26d"},
      {"100% sure?", "100%25+sure%3f"},
      {"caf\xc3\xa9", "caf%c3%a9"},  // UTF-8 bytes, lower-case hex
      {"tab\there\nline", "tab%09here%0aline"},
      {"https://x.y/p?q", "https%3a%2f%2fx.y%2fp%3fq"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::app::EscapeURL(c.in), c.out) << c.in;
}

}  // namespace
