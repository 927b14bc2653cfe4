// Just enough of the MP4 box structure to judge a record file without the
// demuxer: how much of it is whole, and its length from the fragment headers.
#ifndef ZENTRIK_RECORD_MP4BOXES_H
#define ZENTRIK_RECORD_MP4BOXES_H

#include <cstdint>

namespace zentrik::record {

// How much of the file a demuxer may see. A file cut inside a fragment
// header makes the whole file unreadable to libavformat, so the view ends
// where the first cut box other than media data starts. Media data cut short
// stays in view: its complete samples can be read. A movie or fragment
// header whose sample counts do not fit its bytes (a damaged count would
// have the demuxer allocate and clear hundreds of megabytes) ends the view
// too, before that header.
int64_t readableLength(int fd, int64_t fileSize);

// Length of a fragmented file from its first and last fragment headers
// (first sample to the end of the last one), without reading the others.
// False when the file does not end with a complete fragment (a crash cut it)
// or its boxes are not as the writer makes them: the caller then reads the
// file with the demuxer.
bool fragmentedDurationMs(int fd, int64_t fileSize, int64_t *durationMs);

} // namespace zentrik::record

#endif
