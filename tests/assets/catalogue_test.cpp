/*
 * Checks how picture and sound descriptions are merged from JSON documents, and that a refused
 * document leaves the catalogue as it was. CatalogueTest loads base.json before each test, and the
 * RefusedLoad cases build on it by comparing names and addresses before and after a failed load.
 * CatalogueFiles starts from an empty catalogue and a cleared folder instead, to cover loading by
 * single file, by batch and by folder. Refusals are expected as std::runtime_error with the file
 * named in the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/assets/catalogue.h"

namespace eng {
namespace {

using nlohmann::json;

// A catalogue that already holds one file, so every failing load can be
// checked for leaving it exactly as it was.
class CatalogueTest : public ::testing::Test {
 protected:
  // The entries form a chain, tpl_btn to btn to btn_hover, so inheritance is tested over two
  // steps. The name "base.json" returns in the message expected for a duplicate.
  void SetUp() override {
    cat.LoadJson(json::parse(R"({
      "templates": { "tpl_btn": { "width": 200, "height": 60, "cornerRadius": 0.2,
                                  "fill": "#334455", "labelColor": [1, 1, 1] } },
      "pictures": {
        "btn": { "base": "tpl_btn", "border": "#ff8800", "borderWidth": 0.05,
                 "shapes": [ { "kind": "rect", "points": [0, 0, 1, 0.5], "color": "#ffffff20" } ] },
        "btn_hover": { "base": "btn", "fill": "#556677" },
        "btn_locked": { "base": "btn", "addShapes": [ { "kind": "circle", "points": [0.5, 0.5, 0.2],
                                                        "color": "#000000" } ] }
      },
      "sounds": {
        "click": { "recipe": "click", "seconds": 0.05, "frequency": 1800 },
        "shot": { "recipe": "shot", "seconds": 0.3, "params": { "body": 90, "tail": 0.2 } }
      }
    })"),
                 "base.json");
  }
  AssetCatalogue cat;
};

TEST_F(CatalogueTest, VariantsInheritFromTheirBaseAndOverrideWhatTheySay) {
  const PictureDesc* btn = cat.Picture("btn");
  const PictureDesc* hover = cat.Picture("btn_hover");
  ASSERT_TRUE(btn && hover);
  // Neither btn_hover nor btn sets a width; 200 comes from tpl_btn, two steps up.
  EXPECT_EQ(hover->width, 200);
  EXPECT_FLOAT_EQ(hover->cornerRadius, 0.2f);
  EXPECT_FLOAT_EQ(hover->borderWidth, 0.05f);
  // Hex pairs are scaled to 0 .. 1: 0x55 is 85, so 85 / 255 is about 0.333, and btn keeps 0x33, or
  // 0.2. The variant's own fill must not leak back into its base.
  EXPECT_NEAR(hover->fill.r, 0x55 / 255.f, 1e-4);
  EXPECT_NEAR(btn->fill.r, 0x33 / 255.f, 1e-4);
  ASSERT_EQ(hover->shapes.size(), 1u);
  // A fourth hex pair is the alpha: 0x20 is 32, and 32 / 255 is about 0.125.
  EXPECT_NEAR(hover->shapes[0].color.a, 0x20 / 255.f, 1e-4);
  // The name is the entry's own and is not inherited.
  EXPECT_EQ(hover->name, "btn_hover");

  const PictureDesc* locked = cat.Picture("btn_locked");
  ASSERT_TRUE(locked);
  ASSERT_EQ(locked->shapes.size(), 2u);  // addShapes draws on top of the base's
  EXPECT_EQ(locked->shapes[1].kind, PictureShape::Kind::Circle);
}

TEST_F(CatalogueTest, TemplatesServeAsBasesButAreNotPictures) {
  EXPECT_FALSE(cat.HasPicture("tpl_btn"));
  // Compared in order, so the names must come back sorted as well as complete.
  EXPECT_EQ(cat.PictureNames(), (std::vector<std::string>{"btn", "btn_hover", "btn_locked"}));
}

TEST_F(CatalogueTest, LaterFilesBuildOnEarlierOnesAndPointersStayPut) {
  const PictureDesc* before = cat.Picture("btn");
  cat.LoadJson(json::parse(R"({"pictures": {"btn_play": {"base": "btn_hover", "label": "PLAY"},
                                            "other": {"base": "tpl_btn"}}})"),
               "menu.json");
  // Code that keeps a PictureDesc pointer depends on this: a later load must not move entries that
  // are already there.
  EXPECT_EQ(cat.Picture("btn"), before);
  const PictureDesc* play = cat.Picture("btn_play");
  ASSERT_TRUE(play);
  EXPECT_EQ(play->label, "PLAY");
  // The colour was set on btn_hover in the first file, so a base is found across files with what
  // it inherited or overrode.
  EXPECT_NEAR(play->fill.r, 0x55 / 255.f, 1e-4);
  EXPECT_TRUE(cat.HasPicture("other"));
}

// "a" comes before its base "z" in the document and in name order, so bases cannot be resolved in
// a single pass that expects them first.
TEST_F(CatalogueTest, BasesMayComeLaterInTheSameFile) {
  cat.LoadJson(json::parse(R"({"pictures": {"a": {"base": "z", "label": "A"},
                                            "z": {"width": 7}}})"),
               "order.json");
  ASSERT_TRUE(cat.Picture("a"));
  EXPECT_EQ(cat.Picture("a")->width, 7);
}

// Params merge key by key instead of being replaced as a block: body stays 90 from the base, while
// tail changes from 0.2 to 0.5.
TEST_F(CatalogueTest, SoundVariantsMergeParams) {
  cat.LoadJson(json::parse(R"({"sounds": {"shot2": {"base": "shot", "params": {"tail": 0.5}}}})"),
               "more.json");
  const SoundDesc* s = cat.SoundInfo("shot2");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->recipe, "shot");
  EXPECT_FLOAT_EQ(s->params.at("body"), 90);
  EXPECT_FLOAT_EQ(s->params.at("tail"), 0.5f);
}

TEST_F(CatalogueTest, ClipsAreMadeOnceAndKept) {
  const SoundClip* a = cat.Clip("click");
  ASSERT_TRUE(a);
  // The same address means that the second request did not make the clip again.
  EXPECT_EQ(a, cat.Clip("click"));
  // 0.05 seconds at 22050 samples a second are 1102.5, and adding 0.5 before the cut gives 1103
  // samples.
  EXPECT_EQ(a->samples.size(), size_t(0.05 * 22050 + 0.5));
  // Asking for an unknown name is not an error: each lookup answers with a null pointer, which
  // callers have to check.
  EXPECT_EQ(cat.Clip("nothing"), nullptr);
  EXPECT_EQ(cat.SoundInfo("nothing"), nullptr);
  EXPECT_EQ(cat.Picture("nothing"), nullptr);
}

struct BadCase {
  const char* name;
  const char* doc;
  // Fragments that must all occur in the message, in any order, so the exact wording around them
  // may change.
  std::vector<std::string> mustSay;
};
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CatalogueTest.
class RefusedLoad : public CatalogueTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RefusedLoad, NamesFileAndPlaceAndKeepsEarlierContent) {
  // A copy of the list, taken before the load so that it cannot change along with the catalogue.
  const auto before = cat.PictureNames();
  const PictureDesc* btn = cat.Picture("btn");
  std::string message;
  try {
    cat.LoadJson(json::parse(GetParam().doc), "extra.json");
    // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("extra.json"), std::string::npos) << message;
  for (const auto& part : GetParam().mustSay)
    EXPECT_NE(message.find(part), std::string::npos) << "missing '" << part << "' in: " << message;
  EXPECT_EQ(cat.PictureNames(), before);
  // The same address shows that btn was neither replaced nor rebuilt, which the list of names
  // alone would miss.
  EXPECT_EQ(cat.Picture("btn"), btn);
  // Each document has its "fresh" entry under either pictures or sounds, so checking both covers
  // every row.
  EXPECT_FALSE(cat.HasPicture("fresh"));
  EXPECT_FALSE(cat.HasSound("fresh"));
}

// Every document also carries a valid "fresh" entry, which must not get in.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, RefusedLoad,
    ::testing::Values(
        BadCase{"unknown_field",
                R"({"pictures": {"fresh": {}, "p": {"colour": "#ffffff"}}})",
                {"pictures.p.colour", "unknown field"}},
        BadCase{"wrong_type",
                R"({"pictures": {"fresh": {}, "p": {"borderWidth": "wide"}}})",
                {"pictures.p.borderWidth", "expected a number"}},
        BadCase{"unknown_base",
                R"({"pictures": {"fresh": {}, "p": {"base": "nope"}}})",
                {"pictures.p.base", "unknown base \"nope\""}},
        BadCase{"shape_kind",
                R"({"pictures": {"fresh": {}, "p": {"shapes": [
                    {"kind": "rect", "points": [0, 0, 1, 1]}, {"kind": "circel"}]}}})",
                {"pictures.p.shapes[1].kind", "circel"}},
        BadCase{
            "shape_points",
            R"({"pictures": {"fresh": {}, "p": {"shapes": [{"kind": "triangle", "points": [0, 0, 1]}]}}})",
            {"pictures.p.shapes[0].points", "6 numbers"}},
        BadCase{"bad_hex",
                R"({"pictures": {"fresh": {}, "p": {"fill": "#12345"}}})",
                {"pictures.p.fill", "#12345"}},
        BadCase{"colour_range",
                R"({"pictures": {"fresh": {}, "p": {"fill": [255, 0, 0]}}})",
                {"pictures.p.fill[0]", "0 .. 1"}},
        BadCase{"base_cycle",
                R"({"pictures": {"fresh": {}, "a": {"base": "b"}, "b": {"base": "a"}}})",
                {"base", "leads back"}},
        BadCase{"duplicate",
                R"({"pictures": {"fresh": {}, "btn": {}}})",
                {"pictures.btn", "already defined in base.json"}},
        BadCase{"unknown_section",
                R"({"pictures": {"fresh": {}}, "picture": {}})",
                {"picture", "unknown section"}},
        BadCase{"unknown_recipe",
                R"({"sounds": {"fresh": {"recipe": "tone"}, "s": {"recipe": "kaboom"}}})",
                {"sounds.s.recipe", "kaboom"}},
        BadCase{"unknown_param",
                R"({"sounds": {"fresh": {"recipe": "tone"},
                               "s": {"recipe": "shot", "params": {"tial": 1}}}})",
                {"sounds.s.params.tial", "no param"}},
        BadCase{"bad_seconds",
                R"({"sounds": {"fresh": {"recipe": "tone"}, "s": {"seconds": -1}}})",
                {"sounds.s.seconds", "outside"}}),
    [](const auto& info) { return std::string(info.param.name); });

class CatalogueFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name so that tests do not share files, and it is emptied first
    // because an earlier run may have left some behind.
    dir =
        std::filesystem::path(::testing::TempDir()) /
        ("assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  std::string Write(const std::string& name, const std::string& text) {
    auto p = dir / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(p) << text;
    return p.string();
  }
  std::filesystem::path dir;
  AssetCatalogue cat;
};

TEST_F(CatalogueFiles, MissingAndMalformedFilesAreRefusedByName) {
  std::string missing = (dir / "absent.json").string();
  try {
    cat.LoadFile(missing);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("absent.json"), std::string::npos);
  }
  // Broken twice over: a comma with nothing after it, and an outer brace that is never closed.
  std::string broken = Write("broken.json", R"({"pictures": {"a": {},})");
  try {
    cat.LoadFile(broken);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
  }
}

// The good file comes first in the list, yet its picture must not be there afterwards: a batch
// goes in whole or not at all.
TEST_F(CatalogueFiles, OneBadFileStopsTheWholeBatch) {
  std::string good = Write("a.json", R"({"pictures": {"a": {}}})");
  std::string bad = Write("b.json", R"({"pictures": {"b": {"base": "missing"}}})");
  EXPECT_THROW(cat.LoadFiles({good, bad}), std::runtime_error);
  EXPECT_FALSE(cat.HasPicture("a"));
}

TEST_F(CatalogueFiles, FolderLoadTakesOurFilesAcrossEachOtherAndSkipsOthers) {
  // The base is in ui.json, which sorts after this file, so the folder has to be resolved as one
  // set and not file by file.
  Write("hud.json", R"({"pictures": {"hud_x": {"base": "common_btn", "label": "X"}}})");
  Write("ui.json", R"({"pictures": {"common_btn": {"width": 99}}})");
  // Its only section, "clips", is not one of the catalogue's. LoadJson refuses an unknown section,
  // whereas a folder load has to pass over such a file without failing.
  Write("animations.json", R"({"clips": {"bounce": []}})");
  cat.LoadFolder(dir.string());
  ASSERT_TRUE(cat.HasPicture("hud_x"));
  EXPECT_EQ(cat.Picture("hud_x")->width, 99);
}

}  // namespace
}  // namespace eng
