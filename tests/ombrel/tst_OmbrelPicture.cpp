// Picture conversion to RGB and snapshot files.
#include "OmbrelTestUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace cliptest;

namespace {

// One pixel with each channel held as an int, so values read from packed bytes and from a QRgb are
// compared as the same type.
struct Rgb
{
    int r, g, b;
};

// Reads a pixel from packed RGB888 laid out row by row with no row padding, at byte offset (y *
// width + x) * 3. For width 34, x 33, y 17 this gives (578 + 33) * 3 = 1833. The size_t cast keeps
// the product from overflowing int on large pictures. Nothing is range-checked, so the caller
// keeps x and y inside the buffer.
Rgb pixelOf(const std::vector<uint8_t> &rgb, int width, int x, int y)
{
    const uint8_t *p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
    return Rgb{p[0], p[1], p[2]};
}

// Checks each channel on its own, so a failure names the channel that is off.
void expectNear(const Rgb &actual, const Rgb &expected, int tolerance)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

} // namespace

// One flat picture given as a single Y, U and V sample, with the RGB it must turn into.
struct ColourCase
{
    const char *name;
    uint8_t y, u, v;
    Rgb rgb;
};

class ConvertTest : public ::testing::TestWithParam<ColourCase>
{
};

// Flat pictures of known BT.601 colours: a swapped chroma order would turn
// red into blue.
TEST_P(ConvertTest, ReadsYvuPlanesAndWritesRgb888)
{
    const ColourCase &c = GetParam();
    // An even width is used because the bad-argument test below shows an odd width is refused.
    const int w = 34;
    const int h = 18;
    const std::vector<uint8_t> picture = makePicture(w, h, c.y, c.u, c.v);
    // One guard byte sits past the w * h * 3 pixel bytes (34 * 18 * 3 = 1836, so 1837 in all),
    // filled with 0xEE. It must still hold 0xEE afterwards, which shows the converter stops at
    // exactly the picture size.
    std::vector<uint8_t> rgb(w * h * 3 + 1, 0xEE);
    // The last argument is the output depth: 24 is accepted, while RefusesBadArguments shows 32 is
    // refused.
    ASSERT_EQ(OM_ConvertYuvToRgb(w, h, picture.data(), rgb.data(), 24), OM_OK);
    // Checking the first and the last pixel covers both ends of the buffer. The tolerance of 4
    // leaves room for rounding in the conversion.
    expectNear(pixelOf(rgb, w, 0, 0), c.rgb, 4);
    expectNear(pixelOf(rgb, w, w - 1, h - 1), c.rgb, 4);
    EXPECT_EQ(rgb.back(), 0xEE) << "writes exactly width * height * 3 bytes";
}

// The name lambda turns each case's name into the test suffix, as in
// Colours/ConvertTest.ReadsYvuPlanesAndWritesRgb888/red.
INSTANTIATE_TEST_SUITE_P(Colours,
                         ConvertTest,
                         ::testing::Values(ColourCase{"red", 81, 90, 240, {255, 0, 0}},
                                           ColourCase{"green", 145, 54, 34, {0, 255, 0}},
                                           ColourCase{"blue", 41, 240, 110, {0, 0, 255}},
                                           ColourCase{"grey", 126, 128, 128, {128, 128, 128}}),
                         [](const ::testing::TestParamInfo<ColourCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(OmbrelConvert, RefusesBadArguments)
{
    const std::vector<uint8_t> picture = makePicture(8, 8, 16, 128, 128);
    // Sized for four bytes per pixel, so even the 32-bit row would find room if the call wrote to
    // it.
    std::vector<uint8_t> rgb(8 * 8 * 4);
    struct Row
    {
        const char *what;
        int w, h;
        const void *in;
        void *out;
        int bits;
    } rows[] = {
            {"32 bits", 8, 8, picture.data(), rgb.data(), 32},
            {"odd width", 7, 8, picture.data(), rgb.data(), 24},
            {"zero height", 8, 0, picture.data(), rgb.data(), 24},
            {"no input", 8, 8, nullptr, rgb.data(), 24},
            {"no output", 8, 8, picture.data(), nullptr, 24},
    };
    // Each row changes one argument of an otherwise valid call, and every row must give
    // OM_ERR_PARAM.
    for (const Row &r : rows)
        EXPECT_EQ(OM_ConvertYuvToRgb(r.w, r.h, r.in, r.out, r.bits), OM_ERR_PARAM) << r.what;
}

// ------------------------------------------------------------ snapshots

namespace {

// Keeps the last delivered picture whole.
struct LastPicture
{
    // Guards bytes, width and height, because the decode callback writes them while the test
    // thread reads them.
    std::mutex mutex;
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;
    // Atomic so the polling loop can read the count without taking the mutex.
    std::atomic<int> count{0};

    // Runs on the decoding side and copies each picture into the struct under the lock. After the
    // last call, bytes holds the newest picture whole, which the test converts itself later.
    static int callback(int, const char *data, int length, const OM_FrameInfo *info, void *user)
    {
        auto *self = static_cast<LastPicture *>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->bytes.assign(data, data + length);
        self->width = info->width;
        self->height = info->height;
        ++self->count;
        return 0;
    }
};

// Opens a video port with a MediaPart header, hooks the sink, plays and feeds every packet. It
// uses EXPECT and not ASSERT because gtest's ASSERT macros only work in functions returning void.
// The caller owns the returned port and must free it.
int playClip(const VideoClip &clip, LastPicture *sink)
{
    const int port = OM_GetPort();
    const std::vector<uint8_t> header
            = videoHeader(HeaderForm::MediaPart, "H264", clip.width, clip.height, {});
    // Header size 536 goes with MediaPart headers, and 316 with OmHeader ones elsewhere in these
    // tests.
    EXPECT_EQ(OM_OpenStream(port, header.data(), 536, OM_STREAM_VIDEO, 40), OM_OK);
    EXPECT_EQ(OM_SetDecodeCallback(port, &LastPicture::callback, sink), OM_OK);
    EXPECT_EQ(OM_Play(port, 0), OM_OK);
    for (const Packet &p : clip.packets)
        EXPECT_EQ(
                OM_InputVideoData(
                        port, p.data.data(), static_cast<int>(p.data.size()), p.key, p.timestampMs),
                OM_OK);
    return port;
}

} // namespace

struct SnapshotCase
{
    const char *name;
    int code;
    const char *suffix;
    int tolerance;
};

class SnapshotTest : public ::testing::TestWithParam<SnapshotCase>
{
};

TEST_P(SnapshotTest, WritesAReadableImageOfTheLastPicture)
{
    const SnapshotCase &c = GetParam();
    VideoClipParams clipParams;
    // Four frames with a group of four make one key frame followed by three other frames.
    clipParams.frames = 4;
    clipParams.gop = 4;
    const VideoClip clip = makeVideoClip(clipParams);
    LastPicture last;
    const int port = playClip(clip, &last);
    PortGuard guard{port};
    // Polls for up to 1000 * 5 ms, about 5 s, until all four pictures have arrived.
    for (int i = 0; i < 1000 && last.count < 4; ++i) // bounded wait for the clip to be in
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(last.count, 4);

    // An empty temporary folder, so the snapshot is the only file in it afterwards.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(OM_CapturePicture(port, dir.path().toUtf8().constData(), c.code), OM_OK);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].endsWith(c.suffix)) << files[0].toStdString();
    // QImage picks the reader from the file, so a null image means the file is not a readable
    // picture of that kind.
    const QImage image(dir.filePath(files[0]));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), clip.width);
    EXPECT_EQ(image.height(), clip.height);

    std::vector<uint8_t> rgb(clip.width * clip.height * 3);
    {
        // Held during conversion so a late callback cannot reassign bytes while the converter
        // reads it.
        std::lock_guard<std::mutex> lock(last.mutex);
        ASSERT_EQ(OM_ConvertYuvToRgb(last.width, last.height, last.bytes.data(), rgb.data(), 24),
                  OM_OK);
    }
    // Compares the saved image with the library's own conversion of the last delivered picture at
    // three points. JPEG is lossy, so its cases allow 14, while BMP allows 3.
    for (QPoint at : {QPoint(8, 8), QPoint(40, 24), QPoint(70, 40)}) {
        const QRgb pixel = image.pixel(at);
        expectNear(Rgb{qRed(pixel), qGreen(pixel), qBlue(pixel)},
                   pixelOf(rgb, clip.width, at.x(), at.y()),
                   c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Codes,
        SnapshotTest,
        ::testing::Values(SnapshotCase{"jpeg", OM_PICTURE_JPEG, ".jpg", 14},
                          SnapshotCase{"default_is_jpeg", OM_PICTURE_DEFAULT, ".jpg", 14},
                          SnapshotCase{"bmp", OM_PICTURE_BMP, ".bmp", 3}),
        [](const ::testing::TestParamInfo<SnapshotCase> &info) {
            return std::string(info.param.name);
        });

TEST(OmbrelSnapshot, FailsCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = dir.path().toUtf8();
    const int idle = OM_GetPort();
    PortGuard guard{idle};
    // A port with no stream has no picture to save. Code 9 is not a picture code, and port 0 is
    // never handed out.
    EXPECT_EQ(OM_CapturePicture(idle, folder.constData(), OM_PICTURE_JPEG), OM_ERR_NO_PICTURE);
    EXPECT_EQ(OM_CapturePicture(idle, folder.constData(), 9), OM_ERR_PARAM);
    EXPECT_EQ(OM_CapturePicture(idle, nullptr, OM_PICTURE_JPEG), OM_ERR_PARAM);
    EXPECT_EQ(OM_CapturePicture(0, folder.constData(), OM_PICTURE_JPEG), OM_ERR_PORT);

    VideoClipParams clipParams;
    clipParams.frames = 2;
    LastPicture last;
    const int port = playClip(makeVideoClip(clipParams), &last);
    PortGuard guard2{port};
    // A folder path that does not exist. The capture must fail with OM_ERR_IO and leave no file in
    // the temporary folder.
    const QByteArray missing = dir.filePath("no/such/folder").toUtf8();
    EXPECT_EQ(OM_CapturePicture(port, missing.constData(), OM_PICTURE_BMP), OM_ERR_IO);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    OM_Stop(port);
    // Once the port is stopped, capturing is refused with OM_ERR_STATE.
    EXPECT_EQ(OM_CapturePicture(port, folder.constData(), OM_PICTURE_BMP), OM_ERR_STATE);
}
