// Splits a script line into words: blanks separate words, "double quotes"
// make one word of a text (\" and \\ escape), and [...] keeps a target's
// filter together even when it holds blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Word {
  std::string text;  // unquoted
  bool quoted = false;
  size_t begin = 0;  // offset in the line where the word starts
};

// Throws std::runtime_error on an unterminated quote or bracket.
std::vector<Word> Tokenize(std::string_view line);

// The text from word `i` to the end of the line: one quoted word as its
// content, otherwise the raw rest of the line without trailing blanks.
std::string RestOfLine(std::string_view line, const std::vector<Word>& words, size_t i);
// The raw rest of the line from word `i`, quotes kept (values in JSON form).
std::string RawRest(std::string_view line, const std::vector<Word>& words, size_t i);

}  // namespace scenario
