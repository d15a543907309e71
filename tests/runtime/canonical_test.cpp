// The canonical form of scene files: scene objects on lines of their own,
// everything small on one line, what is too long opened one level at a time.
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/scene/canonical.h"

namespace {

using Json = nlohmann::ordered_json;

// Compares the whole text, so indentation, key order, spacing and the final newline are all part
// of what is checked.
TEST(CanonicalScene, WritesEachSceneObjectOnItsOwnLine) {
  struct Case {
    const char* what;
    const char* in;
    const char* out;
  };
  // In the first case B has no children and stays on one line, while A is opened although it would
  // be short, because its children are scene objects too.
  const Case cases[] = {
      {"objects and children open even when short; keys keep their order",
       R"({"objects": [{"name": "B", "position": [1, 2.5, -3]},
                       {"name": "A", "children": [{"name": "C"}]}]})",
       "{\n"
       "  \"objects\": [\n"
       "    {\"name\": \"B\", \"position\": [1, 2.5, -3]},\n"
       "    {\n"
       "      \"name\": \"A\",\n"
       "      \"children\": [\n"
       "        {\"name\": \"C\"}\n"
       "      ]\n"
       "    }\n"
       "  ]\n"
       "}\n"},
      {"each template on a line; empty lists stay closed",
       R"({"templates": {"T": {"name": "T", "components": []}}, "objects": []})",
       "{\n"
       "  \"templates\": {\n"
       "    \"T\": {\"name\": \"T\", \"components\": []}\n"
       "  },\n"
       "  \"objects\": []\n"
       "}\n"},
      {"texts keep their escapes and their letters",
       R"({"objects": [{"name": "Say \"hi\"\tthere", "tag": "Größe"}]})",
       "{\n"
       "  \"objects\": [\n"
       "    {\"name\": \"Say \\\"hi\\\"\\tthere\", \"tag\": \"Größe\"}\n"
       "  ]\n"
       "}\n"},
  };
  // Json is the ordered type, which keeps keys as they were parsed; a sorting one would put A's
  // children before its name.
  for (const Case& c : cases)
    EXPECT_EQ(eng::scene::CanonicalText(Json::parse(c.in)), c.out) << c.what;
}

TEST(CanonicalScene, OpensWhatIsTooLongAndFillsLongListsLineByLine) {
  Json paths = Json::array();
  // The paths have 19 or 20 characters; with quotes and separators the list would take 709 on a
  // single line.
  for (int i = 1; i <= 30; ++i) paths.push_back("/StartPoints/Start" + std::to_string(i));
  // A braced list becomes an object when all its elements are pairs that start with a string, and
  // an array otherwise. The extra braces therefore make objects and components arrays of one
  // object.
  Json doc = {{"objects",
               {{{"name", "Game"},
                 {"components", {{{"type", "GameController"}, {"StartPoint", paths}}}}}}}};
  std::string text = eng::scene::CanonicalText(doc);
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    // getline drops the newline, so the limit applies to the line's text without it.
    EXPECT_LE(line.size(), eng::scene::kCanonicalWidth) << line;
  }
  // Thirty paths filled into a few lines, not one line each.
  EXPECT_LT(count, 20) << text;
  EXPECT_NE(text.find("\"/StartPoints/Start1\", \"/StartPoints/Start2\""), std::string::npos)
      << text;
  // The line breaks must not cost any data: the text reads back as the same document.
  EXPECT_EQ(Json::parse(text), doc);
  // Writing is stable: a file already in canonical form comes out unchanged when it is loaded and
  // written again.
  EXPECT_EQ(eng::scene::CanonicalText(Json::parse(text)), text);
}

}  // namespace
