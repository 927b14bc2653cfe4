/*
 * Ombrel: the player library. Decodes the streams of cameras and recorders
 * into pictures and PCM on ports, and encodes talk audio.
 *
 * Conventions
 * -----------
 * - Every function returns 0 (or a port number >= 1, or an encoded length)
 *   on success and a negative OM_ERR_* code on failure.
 * - A port is an integer handle >= 1. Port numbers are handed out in rising
 *   order and are not reused while the process runs (they wrap only after
 *   2^31 ports), so a stale number never reaches somebody else's port.
 * - All functions may be called from any thread, concurrently.
 * - The library never prints. Messages go to the callback installed with
 *   OM_SetLogCallback, on whatever library thread produced them.
 *
 * Life of a port
 * --------------
 *   OM_GetPort -> OM_OpenStream (video and/or audio) -> OM_SetDecodeCallback
 *   -> OM_SetPlayMode -> OM_Play -> OM_InputVideoData / OM_InputAudioData ...
 *   -> OM_SetDecodeCallback(port, NULL, NULL) -> OM_Stop -> OM_FreePort
 *
 * OM_Stop releases the decode thread, the decoders and the queued frames; the
 * port number stays reserved (input to it fails with OM_ERR_STATE) until
 * OM_FreePort. A caller that never calls OM_FreePort leaks only a few bytes.
 *
 * Callbacks and the "no callback after stop" promise
 * --------------------------------------------------
 * Each playing port has one decode thread; the decode callback runs on it.
 * When OM_SetDecodeCallback(port, NULL, NULL), OM_Stop(port), OM_FreePort(port)
 * or OM_Cleanup() returns, no decode callback for that port is running and
 * none will run again. To keep that promise these calls wait for a callback
 * that is in progress: do not call them while holding a lock that your decode
 * callback takes. They may be called from inside the port's own decode
 * callback (they then do not wait for themselves).
 * A decode callback may call any other function of this library.
 */
#ifndef OMBREL_H
#define OMBREL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(OMBREL_BUILDING_LIBRARY)
#define OM_EXPORT __attribute__((visibility("default")))
#else
#define OM_EXPORT
#endif

#define OM_MAKE_VERSION(major, minor) (((major) << 16) | (minor))
#define OM_API_VERSION OM_MAKE_VERSION(1, 0)

/* Result codes. */
enum OM_Error {
    OM_OK = 0,
    OM_ERR_GENERIC = -1, /* unexpected failure inside FFmpeg */
    OM_ERR_PARAM = -2,   /* bad argument (null pointer, size, code) */
    OM_ERR_PORT = -3,    /* no such port (never taken, or freed) */
    OM_ERR_STATE = -4,   /* the port is not in a state for this call
                            (no stream opened, stopped) */
    OM_ERR_CODEC = -5,   /* unknown codec name, or the decoder or
                            encoder could not be opened */
    OM_ERR_NO_MEMORY = -6,
    OM_ERR_NO_PICTURE = -7,  /* nothing decoded yet to capture */
    OM_ERR_IO = -8,          /* a file could not be written */
    OM_ERR_NO_PORT = -9,     /* too many ports in use */
    OM_ERR_BUFFER_FULL = -33 /* the port's input queue is full; nothing was
                                taken, the same frame may be given again */
};

/* OM_OpenStream stream kinds. */
enum OM_StreamKind { OM_STREAM_VIDEO = 0, OM_STREAM_AUDIO = 1 };

/*
 * Play modes (OM_SetPlayMode).
 * OM_PLAYMODE_NORMAL: pictures are delivered at the pace of their time stamps
 *   (1 ms units). A frame that is late by more than half a second, or early by
 *   more than a second (a seek, a pause, a wrap), restarts the clock at that
 *   frame, so pauses and jumps never build up delay. Used for normal replay
 *   and platform live.
 * OM_PLAYMODE_FAST: every frame is decoded and delivered at once; the feeder
 *   sets the pace (fast and slow replay, stepping).
 * OM_PLAYMODE_LIVE: frames are decoded and delivered at once. When decoding
 *   falls behind, late frames are dropped instead of letting the delay grow:
 *   with more than a quarter of the queue waiting, frames that no other frame
 *   refers to are skipped; with more than half of it waiting and a later key
 *   frame queued, everything before the newest queued key frame is dropped.
 * A port starts in OM_PLAYMODE_LIVE.
 */
enum OM_PlayMode { OM_PLAYMODE_NORMAL = 0, OM_PLAYMODE_FAST = 1, OM_PLAYMODE_LIVE = 2 };

/* OM_FrameInfo.type */
enum OM_FrameType { OM_FRAME_AUDIO = 0, OM_FRAME_VIDEO = 1 };

/* OM_CapturePicture picture codes. */
enum OM_PictureCode { OM_PICTURE_DEFAULT = 0 /* JPEG */, OM_PICTURE_JPEG = 1, OM_PICTURE_BMP = 2 };

/*
 * Header sizes accepted by OM_OpenStream.
 *
 * The device library's stream header carries a 536-byte video part and a
 * 276-byte audio part; the library reads from them:
 *   video part: +0 codec name text (32 bytes, "H264" or "H265"),
 *               +256 width, +260 height (int32),
 *               +276 extra data (up to 256 bytes), +532 its length (int32).
 *   audio part: +0 codec name text (32 bytes, "AAC", "G711A", "G711U"),
 *               +256 sample rate in Hz, +260 sample size in bits,
 *               +264 channel count (int32).
 * The other fields are not read. OM_VideoHeader and OM_AudioHeader below are
 * the same contents in the playback side's packing.
 *
 * Extra data holds the parameter sets (SPS/PPS, and VPS for H.265), either as
 * an Annex-B byte stream (start codes) or in avcC/hvcC form. It may be empty
 * when the parameter sets travel with every key frame.
 */
#define OM_MEDIA_VIDEO_PART_SIZE 536
#define OM_MEDIA_AUDIO_PART_SIZE 276

typedef struct OM_VideoHeader
{
    int32_t streamIndex;     /* +0   not read (0, or the stream slot index) */
    char codecName[32];      /* +4   "H264" or "H265", NUL-terminated */
    int32_t width;           /* +36  not needed for decoding */
    int32_t height;          /* +40  not needed for decoding */
    int32_t frameRate;       /* +44  not read */
    int32_t frameRateX4;     /* +48  not read */
    int32_t bitRate;         /* +52  not read */
    uint8_t extraData[256];  /* +56  parameter sets, see above */
    int32_t extraDataLength; /* +312 0..256 */
} OM_VideoHeader;

typedef struct OM_AudioHeader
{
    int32_t reserved;   /* +0   not read */
    char codecName[32]; /* +4   "AAC", "G711A" or "G711U" */
    int32_t sampleRate; /* +36  Hz */
    int32_t sampleSize; /* +40  bits; decoded PCM is always 16-bit */
    int32_t channels;   /* +44  1 or 2 */
    int32_t param1;     /* +48  not read */
    int32_t param2;     /* +52  not read */
} OM_AudioHeader;

/*
 * One decoded frame, handed to the decode callback.
 *
 * Video (type OM_FRAME_VIDEO): data holds
 *   a 16-byte prefix: int32 luma pitch (always equal to width), then 12 zero
 *   bytes;
 *   the Y plane, width x height bytes, row 0 at the top;
 *   the V (Cr) plane, (width/2) x (height/2) bytes, at offset 16 + w*h;
 *   the U (Cb) plane, (width/2) x (height/2) bytes, at 16 + w*h*5/4;
 * all packed without padding (length = 16 + w*h*3/2). Width and height are
 * always even and positive (a stream with an odd size loses its last column
 * or row). Sample values are limited range (BT.601 video levels).
 *
 * Audio (type OM_FRAME_AUDIO): data holds signed 16-bit little-endian PCM,
 * channels interleaved, at sampleRate. Rate and channel count are the audio
 * header's when it names them (the decoder resamples when the stream
 * differs), else the stream's own.
 */
typedef struct OM_FrameInfo
{
    int32_t width;      /* +0  video: picture width; audio: 0 */
    int32_t height;     /* +4  video: picture height; audio: 0 */
    int32_t timestamp;  /* +8  the frame's input time stamp, ms */
    int32_t sampleRate; /* +12 audio: Hz; video: 0 */
    int32_t channels;   /* +16 audio: channel count; video: 0 */
    int32_t type;       /* +20 OM_FRAME_VIDEO or OM_FRAME_AUDIO */
    int32_t reserved[2];
} OM_FrameInfo;

/*
 * Decode callback. Runs on the port's decode thread. data and info are valid
 * only during the call: copy what you keep. The result is ignored.
 */
typedef int (*OM_DecodeCallback)(
        int port, const char *data, int length, const OM_FrameInfo *info, void *user);

/*
 * Log callback. level: 0 error, 1 warning, 2 information, 3 debug. Runs on
 * the thread that logs (a decode thread or the caller's). The text has no
 * trailing newline. The result is ignored. Lines are rate-limited: a broken
 * stream yields a few lines, not one per frame.
 */
typedef int (*OM_LogCallback)(int level, const char *text);

/* Version of this library, OM_MAKE_VERSION(major, minor). */
OM_EXPORT int OM_GetVersion(void);

/* Prepares the library. Calling it more than once is harmless. */
OM_EXPORT int OM_Init(void);

/*
 * Stops and frees every port (see the promise above) and releases the talk
 * encoder. Ports taken afterwards work as before.
 */
OM_EXPORT int OM_Cleanup(void);

/*
 * Installs (or with NULL removes) the log callback. reserved: pass 0.
 * After it returns, the old callback may still finish a call in progress.
 */
OM_EXPORT int OM_SetLogCallback(OM_LogCallback callback, int reserved);

/* Takes a new port. Returns the port (>= 1) or OM_ERR_NO_PORT. */
OM_EXPORT int OM_GetPort(void);

/* Stops the port if needed and returns its number. */
OM_EXPORT int OM_FreePort(int port);

/*
 * Opens the video (kind OM_STREAM_VIDEO) or audio (OM_STREAM_AUDIO) stream
 * of a port. header/headerSize: one of the four forms (536 or 316 bytes for
 * video, 276 or 56 for audio). The codec comes from the header's name text.
 * buffering: the input queue's size; for video the number of frames queued
 * before OM_InputVideoData answers OM_ERR_BUFFER_FULL (2..1000; 0 or less
 * means 25), for audio an eighth of the audio frames queued.
 * Opening a stream again (a new header on a playing port) replaces that
 * stream's decoder from the next frame on; decoding restarts at a key frame.
 * A stopped port cannot be opened again (OM_ERR_STATE): take a new one.
 */
OM_EXPORT int
OM_OpenStream(int port, const void *header, int headerSize, int streamKind, int buffering);

/*
 * Sets the decode callback (NULL removes it). Frames decoded while no callback
 * is set are dropped (a snapshot can still take them). See the promise above.
 */
OM_EXPORT int OM_SetDecodeCallback(int port, OM_DecodeCallback callback, void *user);

/* Sets the play mode (OM_PLAYMODE_*); takes effect with the next frame. */
OM_EXPORT int OM_SetPlayMode(int port, int mode);

/*
 * Starts the port's decode thread. reserved: pass 0. Needs an opened stream.
 * Frames given before OM_Play wait in the queue. Playing twice is harmless.
 */
OM_EXPORT int OM_Play(int port, int reserved);

/*
 * Stops the port: the decode thread ends, queued frames are dropped, the
 * decoders are released and the decode callback removed. Stopping a stopped
 * port is harmless. See the promise above.
 */
OM_EXPORT int OM_Stop(int port);

/*
 * Queues one video access unit (H.264/H.265 Annex-B byte stream; the bytes
 * are copied). frameType: non-zero marks a key frame when the bytes cannot
 * tell (the parameter sets and IDR/IRAP slices decide otherwise).
 * timestampMs: the frame's time in milliseconds (it may wrap).
 * Never blocks. Returns 0, OM_ERR_BUFFER_FULL when the queue is full (the
 * frame was not taken; give it again later, or drop it: decoding then resumes
 * at the next key frame), OM_ERR_PORT or OM_ERR_STATE for a port that is
 * unknown, stopped or has no video stream.
 * Decoding starts at a key frame; frames before it are dropped. A frame that
 * fails to decode is dropped, and decoding resumes at the next key frame.
 */
OM_EXPORT int
OM_InputVideoData(int port, const void *data, int length, int frameType, uint32_t timestampMs);

/*
 * Queues one audio frame: AAC as ADTS frames, G.711 as raw bytes. Same
 * results as OM_InputVideoData.
 */
OM_EXPORT int OM_InputAudioData(int port, const void *data, int length, uint32_t timestampMs);

/*
 * Writes the port's last decoded picture (or, when none was decoded yet, the
 * next one within a second) as an image file into the folder (which must
 * exist). pictureCode: OM_PICTURE_JPEG (1) or OM_PICTURE_DEFAULT (0) write
 * "<yyyyMMddHHmmsszzz>_<port>.jpg", OM_PICTURE_BMP (2) the same name ending
 * ".bmp". Returns 0, OM_ERR_NO_PICTURE, OM_ERR_IO or OM_ERR_PARAM.
 */
OM_EXPORT int OM_CapturePicture(int port, const char *folderPath, int pictureCode);

/*
 * Converts one decoded picture, as the decode callback delivers it (prefix
 * included: it is skipped; planes Y, V, U), into 24-bit RGB: rgbOut receives
 * width*height*3 bytes, R, G, B per pixel, rows top to bottom without
 * padding (QImage::Format_RGB888). width and height must be positive and even;
 * bitsPerPixel must be 24.
 */
OM_EXPORT int
OM_ConvertYuvToRgb(int width, int height, const void *picture, void *rgbOut, int bitsPerPixel);

/*
 * Talk encoders. There is one AAC encoder per process, guarded internally.
 * OM_InitAACEncode: signed 16-bit little-endian input (sampleBits 16) at
 * sampleRate (8000..96000) with 1 or 2 channels. Initialising again replaces
 * the encoder.
 */
OM_EXPORT int OM_InitAACEncode(int sampleRate, int sampleBits, int channels);

/*
 * Encodes PCM (length bytes, any amount: the remainder waits for the next
 * call) into AAC-LC ADTS frames written to out. Returns the bytes written,
 * which may be 0 while the encoder fills its delay, or a negative code.
 * out must hold OM_AAC_OUTPUT_BOUND(length, channels) bytes.
 */
#define OM_AAC_OUTPUT_BOUND(length, channels)                                                      \
    ((((length) / (2 * (channels)) / 1024) + 2) * (7 + 768 * (channels)))
OM_EXPORT int OM_EncodeAAC(void *out, const void *pcm, int length);

/* Releases the AAC encoder. Harmless when none is open. */
OM_EXPORT int OM_ReleaseAACEncode(void);

/*
 * G.711 A-law: encodes signed 16-bit PCM (length bytes, even) into length/2
 * bytes written to out. Returns length/2, or a negative code when the encoder
 * cannot be opened. Needs no set-up.
 */
OM_EXPORT int OM_EncodeAudio(void *out, const void *pcm, int length);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
static_assert(sizeof(OM_VideoHeader) == 316, "OM_VideoHeader layout");
static_assert(offsetof(OM_VideoHeader, codecName) == 4, "OM_VideoHeader layout");
static_assert(offsetof(OM_VideoHeader, width) == 36, "OM_VideoHeader layout");
static_assert(offsetof(OM_VideoHeader, frameRateX4) == 48, "OM_VideoHeader layout");
static_assert(offsetof(OM_VideoHeader, extraData) == 56, "OM_VideoHeader layout");
static_assert(offsetof(OM_VideoHeader, extraDataLength) == 312, "OM_VideoHeader layout");
static_assert(sizeof(OM_AudioHeader) == 56, "OM_AudioHeader layout");
static_assert(offsetof(OM_AudioHeader, sampleRate) == 36, "OM_AudioHeader layout");
static_assert(offsetof(OM_AudioHeader, channels) == 44, "OM_AudioHeader layout");
static_assert(offsetof(OM_AudioHeader, param2) == 52, "OM_AudioHeader layout");
static_assert(sizeof(OM_FrameInfo) == 32, "OM_FrameInfo layout");
static_assert(offsetof(OM_FrameInfo, timestamp) == 8, "OM_FrameInfo layout");
static_assert(offsetof(OM_FrameInfo, type) == 20, "OM_FrameInfo layout");
#else
_Static_assert(sizeof(OM_VideoHeader) == 316, "OM_VideoHeader layout");
_Static_assert(offsetof(OM_VideoHeader, extraDataLength) == 312, "OM_VideoHeader layout");
_Static_assert(sizeof(OM_AudioHeader) == 56, "OM_AudioHeader layout");
_Static_assert(offsetof(OM_AudioHeader, param2) == 52, "OM_AudioHeader layout");
_Static_assert(sizeof(OM_FrameInfo) == 32, "OM_FrameInfo layout");
_Static_assert(offsetof(OM_FrameInfo, type) == 20, "OM_FrameInfo layout");
#endif

#endif /* OMBREL_H */
