// Scene files: every field checked against the component's declaration, a
// bad file refused whole with file, object and field named, and templates.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "runtime/scene/scene_loader.h"
#include "test_world.h"

namespace {

// Builds scenes from JSON held in memory and checks either the objects that result or the words of
// the refusal. SceneProbe declares a whole number, a decimal, a text and an object reference, so
// that a scene can set each by name and a test can read it back. The refusal tests give a faulty
// document to SceneLoader::BuildFrom, search the exception's message for the expected parts and
// then count the objects in the world. Where a scene should succeed, its roots go through Adopt,
// or the world loads it by name, before objects are looked up by path.
class SceneProbe : public eng::Component {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  // Scene files give this as a path, absolute or relative to the object that holds the probe, as
  // in "../Level1".
  eng::GameObject* partner = nullptr;
  // The names given here are the keys the JSON must use and the words the refusal tests search
  // for. "colour" is refused below because it is not among them.
  static void Describe(eng::TypeBuilder<SceneProbe>& t) {
    t.Field("count", &SceneProbe::count)
        .Field("speed", &SceneProbe::speed)
        .Field("label", &SceneProbe::label)
        .Field("partner", &SceneProbe::partner);
  }
};
SF_COMPONENT(SceneProbe);

using nlohmann::json;

// Puts the given probe on /Root/Child, after a sound object called Good. A fault in the probe is
// therefore met behind something valid, which shows whether a refusal drops the whole file. A
// sound probe yields three objects: Good, Root and Child.
json Scene(json probe) {
  return {{"objects",
           {{{"name", "Good"}, {"components", {{{"type", "SceneProbe"}, {"count", 1}}}}},
            {{"name", "Root"},
             {"children", {{{"name", "Child"}, {"components", {std::move(probe)}}}}}}}}};
}

TEST(SceneFile, BadFieldIsRefusedWithFileObjectAndFieldAndNothingIsLoaded) {
  struct Case {
    const char* what;
    json probe;
    const char* field;
  };
  // The numbers fail at different limits: 1e300 fits a double but not a float, 10000000000 is
  // above the 2147483647 a 32-bit int holds, and 1e999 is too large even for a double. "${.}" has
  // a decimal point without a digit.
  const Case cases[] = {
      {"wrong type", {{"type", "SceneProbe"}, {"count", "three"}}, "count"},
      {"unknown field", {{"type", "SceneProbe"}, {"colour", 2}}, "colour"},
      {"dangling reference", {{"type", "SceneProbe"}, {"partner", "/Nowhere"}}, "partner"},
      {"decimal out of range", {{"type", "SceneProbe"}, {"speed", 1e300}}, "speed"},
      {"whole number out of range", {{"type", "SceneProbe"}, {"count", 10000000000LL}}, "count"},
      {"overflowing expression", {{"type", "SceneProbe"}, {"count", "${1e999}"}}, "count"},
      {"expression that is no number", {{"type", "SceneProbe"}, {"count", "${.}"}}, "count"},
  };
  for (const Case& c : cases) {
    sftest::TestWorld t;
    // With one object already present, the count of 1 after the refusal shows both that nothing
    // was added and that nothing was taken away.
    t.world.Create("AlreadyThere", nullptr);
    try {
      eng::SceneLoader::BuildFrom(t.world, Scene(c.probe), "levels/bad.json");
      // ADD_FAILURE records the fault without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("levels/bad.json"), std::string::npos) << c.what << ": " << msg;
      EXPECT_NE(msg.find("/Root/Child"), std::string::npos) << c.what << ": " << msg;
      EXPECT_NE(msg.find(c.field), std::string::npos) << c.what << ": " << msg;
    }
    EXPECT_EQ(t.ObjectCount(), 1) << c.what;
    EXPECT_EQ(t.world.FindByPath("/Good"), nullptr) << c.what;
  }
}

// Templates and repeats a damaged file may hold: each is refused at once,
// with the file, the object's place and what is wrong, in the loader's words.
TEST(SceneFile, RepeatsAndNestingBeyondTheLimitsAreRefusedWithTheirPlace) {
  auto child = [](json repeat) {
    json row = {{"name", "Row"},
                {"repeat", std::move(repeat)},
                {"components", {{{"type", "SceneProbe"}, {"count", "${n}"}}}}};
    return json{{"objects", {{{"name", "Root"}, {"children", {std::move(row)}}}}}};
  };
  // Expanding "loop" gives another use of "loop", so without a check the expansion would never
  // end.
  json selfUse = {{"templates", {{"loop", {{"use", "loop"}}}}},
                  {"objects", {{{"name", "Root"}, {"children", {{{"use", "loop"}}}}}}}};
  json deep = {{"name", "Leaf"}};
  // Each round wraps the previous result in one more parent, which leaves Leaf beneath seventy
  // objects called Level.
  for (int i = 0; i < 70; ++i) deep = {{"name", "Level"}, {"children", {deep}}};
  struct Case {
    const char* what;
    json doc;
    const char* says;
  };
  // Near 1e17 neighbouring doubles are 16 apart, so 1e17 + 2 rounds back to 1e17 and a counter of
  // that size would not move when 1 is added. Such a start has to be refused before any counting
  // begins.
  const Case cases[] = {
      {"a billion copies", child({{"var", "n"}, {"from", 1}, {"to", 1e9}}), "at most 10000"},
      {"a start beyond counting", child({{"var", "n"}, {"from", 1e17}, {"to", 1e17 + 2}}),
       "whole number"},
      {"a fraction", child({{"var", "n"}, {"from", 1.5}, {"to", 3}}), "whole number"},
      {"a text", child({{"var", "n"}, {"from", "abc"}, {"to", 3}}), "\"from\""},
      {"a template that uses itself", selfUse, "a template uses itself"},
      {"children seventy deep", json{{"objects", {{{"name", "Root"}, {"children", {deep}}}}}},
       "levels of children"},
  };
  for (const Case& c : cases) {
    sftest::TestWorld t;
    try {
      eng::SceneLoader::BuildFrom(t.world, c.doc, "levels/bad.json");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("levels/bad.json"), std::string::npos) << c.what << ": " << msg;
      EXPECT_NE(msg.find("/Root"), std::string::npos) << c.what << ": " << msg;
      EXPECT_NE(msg.find(c.says), std::string::npos) << c.what << ": " << msg;
      // The JSON library begins its own messages with "[json.exception", so finding that text
      // would mean its wording had been passed on in place of the loader's.
      EXPECT_EQ(msg.find("json.exception"), std::string::npos) << c.what << ": " << msg;
    }
    EXPECT_EQ(t.ObjectCount(), 0) << c.what;
  }
}

TEST(SceneFile, TextNestedTooDeepIsRefusedBeforeParsing) {
  // The brackets balance, so depth is the only ground for refusing this text.
  const std::string text = std::string(1000000, '[') + std::string(1000000, ']');
  try {
    eng::ParseJsonText("levels/deep.json", text);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("levels/deep.json: nests deeper than"), std::string::npos)
        << e.what();
  }
}

TEST(SceneFile, RefusedSceneLeavesTheRunningSceneInPlace) {
  sftest::TestWorld t;
  std::map<std::string, json> files = {
      {"First", Scene({{"type", "SceneProbe"}, {"count", 7}})},
      {"Broken", Scene({{"type", "SceneProbe"}, {"count", true}})}};
  t.world.SetCatalogue({"First", "Broken"});
  t.world.SetSceneBuilder([&](eng::World& w, const std::string& name) {
    return eng::SceneLoader::BuildFrom(w, files.at(name), name + ".json");
  });
  t.world.LoadNow("First");
  t.Frames(1);
  // The request is carried out during the next frame. A refusal there does not throw out of the
  // frame; its message waits until TakeLoadError fetches it.
  t.world.RequestLoad("Broken");
  t.Frames(1);
  EXPECT_EQ(t.world.activeScene(), "First");
  EXPECT_NE(t.world.TakeLoadError().find("Broken.json"), std::string::npos);
  eng::GameObject* child = t.world.FindByPath("/Root/Child");
  ASSERT_NE(child, nullptr);
  // Both files hold a /Root/Child, so finding the path proves little; the 7 shows that it is the
  // child from First.
  EXPECT_EQ(child->GetComponent<SceneProbe>()->count, 7);
  EXPECT_EQ(t.ObjectCount(), 3);
}

TEST(SceneFile, TemplatesRepeatWithArithmeticAndReferencesResolve) {
  sftest::TestWorld t;
  // For n = 12 the position is 12*60 - 30 = 690 and (12-1)%5 = 1, the count is 12*12 = 144 and the
  // label "L12". The partner path climbs from the button to Panel and down to Level1, so each copy
  // refers to the first one, and Level1 to itself.
  json doc = json::parse(R"({
    "templates": {
      "Button": {"name": "Level${n}", "position": ["${n*60 - 30}", "${(n-1)%5}", 0],
                 "components": [{"type": "SceneProbe", "count": "${n*n}", "label": "L${n}",
                                 "partner": "../Level1"}]}
    },
    "objects": [
      {"name": "Panel", "children": [
        {"use": "Button", "repeat": {"var": "n", "from": 1, "to": 20}}
      ]}
    ]})");
  auto roots = eng::SceneLoader::BuildFrom(t.world, doc, "panel.json");
  // BuildFrom only returns the roots; the look-ups by path below rely on Adopt having put them
  // into the world.
  t.world.Adopt(roots);
  eng::GameObject* panel = t.world.FindByPath("/Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->children().size(), 20u);
  eng::GameObject* twelfth = t.world.FindByPath("/Panel/Level12");
  ASSERT_NE(twelfth, nullptr);
  auto* probe = twelfth->GetComponent<SceneProbe>();
  EXPECT_EQ(probe->count, 144);
  EXPECT_EQ(probe->label, "L12");
  EXPECT_EQ(probe->partner, t.world.FindByPath("/Panel/Level1"));
  EXPECT_FLOAT_EQ(twelfth->transform().localPosition().x, 690);
  EXPECT_FLOAT_EQ(twelfth->transform().localPosition().y, 1);
}

// Level pieces take their size and look as arguments: a list argument feeds
// several fields at once, a text argument lands as text, and a template's own
// args are defaults that the user's args override, also through a template
// built on another.
TEST(SceneFile, TemplateArgumentsCarryListsAndTextsAndTheTemplatesArgsAreDefaults) {
  sftest::TestWorld t;
  json doc = json::parse(R"({
    "templates": {
      "Piece": {"name": "Piece", "position": "${at}", "args": {"look": "plain", "n": 2},
                "components": [{"type": "SceneProbe", "count": "${n*10}", "label": "${look}-${n}"}]},
      "Crate": {"use": "Piece", "args": {"look": "crate"}}
    },
    "objects": [
      {"use": "Piece", "name": "Plain", "args": {"at": [1, 2, 3]}},
      {"use": "Piece", "name": "Given", "args": {"at": [0, 0, 0], "look": "wood", "n": 3}},
      {"use": "Crate", "name": "Crate", "args": {"at": [0, 0, 0]}},
      {"use": "Crate", "name": "Painted", "args": {"at": [0, 0, 0], "look": "red"}}
    ]})");
  t.world.Adopt(eng::SceneLoader::BuildFrom(t.world, doc, "pieces.json"));
  struct Case {
    const char* path;
    int count;
    const char* label;
  };
  // Plain takes both defaults of Piece: n = 2 gives 2*10 = 20 and "plain-2". Crate replaces only
  // the look, so n is still 2. For Painted the look is set three times, and the object's "red"
  // wins over Crate's "crate" and Piece's "plain".
  const Case cases[] = {{"/Plain", 20, "plain-2"},
                        {"/Given", 30, "wood-3"},
                        {"/Crate", 20, "crate-2"},
                        {"/Painted", 20, "red-2"}};
  for (const Case& c : cases) {
    eng::GameObject* o = t.world.FindByPath(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    EXPECT_EQ(o->GetComponent<SceneProbe>()->count, c.count) << c.path;
    EXPECT_EQ(o->GetComponent<SceneProbe>()->label, c.label) << c.path;
  }
  // The third number of the list reached z, so "${at}" was passed on as a whole list and not as
  // text.
  EXPECT_FLOAT_EQ(t.world.FindByPath("/Plain")->transform().localPosition().z, 3);
}

TEST(SceneFile, ATextArgumentInArithmeticIsRefusedWithItsName) {
  sftest::TestWorld t;
  // The args stand on the object itself here, without a template. The same kind of argument is
  // accepted inside a label; it is the multiplication that needs a number.
  json doc = json::parse(R"({"objects": [
      {"name": "Box", "args": {"look": "wood"},
       "components": [{"type": "SceneProbe", "count": "${look*2}"}]}]})");
  try {
    eng::SceneLoader::BuildFrom(t.world, doc, "bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("bad.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"look\" is not a number"), std::string::npos) << msg;
  }
  EXPECT_EQ(t.ObjectCount(), 0);
}

}  // namespace
