// The picture layout handed to decode callbacks, and the conversions out of it.
//
// Layout: 16-byte prefix (int32 luma pitch == width, 12 zero bytes), Y plane
// w*h, V (Cr) plane (w/2)*(h/2), U (Cb) plane (w/2)*(h/2), packed.
#pragma once

#include <cstdint>
#include <vector>

struct AVFrame;
struct SwsContext;

namespace ombrel {

constexpr int kPicturePrefixBytes = 16;

inline int pictureBytes(int width, int height)
{
    return kPicturePrefixBytes + width * height + 2 * (width / 2) * (height / 2);
}

// Packs a decoded frame into out (resized as needed) and gives the delivered
// size (even, cropped by one column/row when the stream's is odd). Frames in
// another pixel format than 4:2:0 8-bit are converted through *scaler, which
// is created or replaced as needed and owned by the caller.
// False when the frame cannot be converted.
bool packPicture(const AVFrame *frame,
                 std::vector<uint8_t> &out,
                 int &width,
                 int &height,
                 SwsContext **scaler);

// RGB888 (R, G, B per pixel, top row first) from a packed picture.
bool pictureToRgb(const uint8_t *picture, int width, int height, uint8_t *rgbOut);

enum class ImageFormat { Jpeg, Bmp };

// Encodes a packed picture as a JPEG or BMP file at path.
// Returns 0 or a negative OM_ERR_* code.
int writePictureFile(
        const uint8_t *picture, int width, int height, ImageFormat format, const char *path);

} // namespace ombrel
