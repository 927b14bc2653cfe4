// The threads that run the ports' decoding. A playing port has one of them
// to itself; when the port stops, its thread waits for the next port to play
// instead of ending.
//
// Why not a thread per port: the C allocator gives each thread an arena of
// its own and keeps in it what the thread's decoder freed (a decoder's
// pictures: tens of megabytes at 1080p). A thread that ends leaves its arena
// to whichever thread starts next, often one that is not a decoder, so a
// player that opens a new port every few minutes (local files played one
// after another, cells opened and closed) spreads decoders over ever more
// arenas and keeps all of them. A kept thread decodes the next port in the
// memory its last decoder gave back.
#pragma once

#include <functional>

namespace ombrel {

// Runs job on a waiting decode thread, or on a new one when none waits, and
// then ended, once the thread already waits for the next job (so that a job
// given after `ended` runs on this thread). False when no thread can be
// started (nothing is run).
bool runOnDecodeThread(std::function<void()> job, std::function<void()> ended);

} // namespace ombrel
