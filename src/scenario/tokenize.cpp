/*
 * Scans a line once from left to right, storing each word's unescaped text together with the
 * offset where it began. The two rest-of-line functions cut the line at those offsets, so they
 * must be given the same line the words came from.
 */
#include "scenario/tokenize.h"

#include <stdexcept>

namespace scenario {

namespace {
bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
}  // namespace

std::vector<Word> Tokenize(std::string_view line) {
  std::vector<Word> out;
  size_t i = 0;
  while (i < line.size()) {
    if (Blank(line[i])) {
      ++i;
      continue;
    }
    Word w;
    w.begin = i;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash before any other character is kept as it stands, so \n in a script remains
        // two characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          w.text += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w.text += c;
        }
      }
      if (!closed) throw std::runtime_error("a text in double quotes is not closed");
      if (i < line.size() && !Blank(line[i]))
        throw std::runtime_error("a blank must follow the closing double quote");
    } else {
      int depth = 0;
      // Blanks end a word only at depth 0, so @T[name=A B] stays whole. A stray ']' never takes
      // the depth below 0.
      while (i < line.size() && (depth > 0 || !Blank(line[i]))) {
        if (line[i] == '[') ++depth;
        if (line[i] == ']' && depth > 0) --depth;
        w.text += line[i++];
      }
      if (depth > 0) throw std::runtime_error("a '[' is not closed by ']'");
    }
    out.push_back(std::move(w));
  }
  return out;
}

std::string RestOfLine(std::string_view line, const std::vector<Word>& words, size_t i) {
  // Unwraps a quoted word only when it is the last; "a" b keeps its quotes.
  if (i + 1 == words.size() && words[i].quoted) return words[i].text;
  return RawRest(line, words, i);
}

std::string RawRest(std::string_view line, const std::vector<Word>& words, size_t i) {
  if (i >= words.size()) return "";
  std::string_view rest = line.substr(words[i].begin);
  while (!rest.empty() && Blank(rest.back())) rest.remove_suffix(1);
  return std::string(rest);
}

}  // namespace scenario
