/*
 * Writes a tiny image to a PNG in the temporary folder and reads it back to compare its size and
 * bytes, then drives both calls into failure and looks for the path in the error the writer gives.
 */
#include "runtime/desktop/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace eng::desktop {
namespace {

TEST(Screenshot, WritesAPngThatReadsBackTheSame) {
  Image img;
  img.width = 3;
  img.height = 2;
  // Four bytes a pixel, so 3 x 2 x 4 = 24 values. The last two pixels have alpha below 255, so
  // losing alpha on the way would show.
  img.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0, 0, 255, 255,
              10,  20, 30, 255, 40, 50,  60, 128, 0, 0, 0,   0};
  const auto path = std::filesystem::temp_directory_path() / "sf_desktop_screenshot_test.png";
  std::string error;
  ASSERT_TRUE(WritePng(img, path.string(), &error)) << error;
  Image back;
  ASSERT_TRUE(ReadPng(path.string(), &back, &error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, img.rgba);  // first row first: top to bottom
  std::filesystem::remove(path);
}

TEST(Screenshot, RefusesWithTheFileNamed) {
  Image img;
  img.width = 2;
  img.height = 2;
  img.rgba.assign(2 * 2 * 4, 255);
  std::string error;
  EXPECT_FALSE(WritePng(img, "/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;

  // 5 bytes where 2 x 2 x 4 = 16 are needed.
  img.rgba.resize(5);  // pixel count does not match the size
  EXPECT_FALSE(WritePng(img, "short.png", &error));
  EXPECT_NE(error.find("short.png"), std::string::npos);

  Image none;
  EXPECT_FALSE(ReadPng("/nonexistent-folder/shot.png", &none, &error));
}

}  // namespace
}  // namespace eng::desktop
