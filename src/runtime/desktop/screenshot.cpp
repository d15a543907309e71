/*
 * Moves RGBA pixels between an Image and a PNG file through libpng's simplified png_image
 * interface. The two functions share no state; each fills its own control structure and turns
 * libpng's message into the caller's error text.
 */
#include "runtime/desktop/screenshot.h"

#include <png.h>

#include <cstring>

namespace eng::desktop {

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  // libpng takes a bare pointer and reads width * height * 4 bytes from it, so a 2 x 3 image must
  // hold exactly 24.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
    if (error) *error = path + ": the image is empty or its pixel count does not match its size";
    return false;
  }
  png_image out;
  std::memset(&out, 0, sizeof out);
  out.version = PNG_IMAGE_VERSION;
  out.width = png_uint_32(image.width);
  out.height = png_uint_32(image.height);
  out.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&out, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    if (error) *error = path + ": " + out.message;
    png_image_free(&out);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Image* image, std::string* error) {
  png_image in;
  std::memset(&in, 0, sizeof in);
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&in, path.c_str())) {
    if (error) *error = path + ": " + in.message;
    return false;
  }
  in.format = PNG_FORMAT_RGBA;
  // Decoding goes into a local, so a failed read leaves the caller's image as it was.
  Image result;
  result.width = int(in.width);
  result.height = int(in.height);
  result.rgba.resize(PNG_IMAGE_SIZE(in));
  if (!png_image_finish_read(&in, nullptr, result.rgba.data(), 0, nullptr)) {
    if (error) *error = path + ": " + in.message;
    png_image_free(&in);
    return false;
  }
  *image = std::move(result);
  return true;
}

}  // namespace eng::desktop
