// What the render checks look for in a screenshot.
#pragma once

#include <string>

#include "runtime/assets/assets.h"

namespace render_check {

// Throws std::runtime_error naming the file when it is missing or not a PNG.
eng::Image LoadPng(const std::string& path);

// Distinct RGB values in the picture: a blank or single-colour frame has one
// or two, a drawn screen with text and pictures has hundreds.
int DistinctColours(const eng::Image& image);

// Share (0..1) of pixels whose colour differs by more than `tolerance` in
// any channel; pictures of different sizes differ everywhere.
double DifferingShare(const eng::Image& a, const eng::Image& b, int tolerance = 8);

// Distinct colours inside a rectangle given in reference-canvas units
// (1280 x 800, origin top-left), scaled to the picture's size.
int DistinctColoursIn(const eng::Image& image, float x, float y, float w, float h);

// The same share inside a rectangle in reference-canvas units.
double DifferingShareIn(const eng::Image& a, const eng::Image& b, float x, float y, float w,
                        float h, int tolerance = 8);

}  // namespace render_check
