// The watch over decoded and drawn frames (live_grid_bench): a wrapper
// round the player's decode callback that counts and tags every frame, and
// a paint probe that sees every frame a cell draws.
#pragma once

#include <QHash>

#include <cstdint>
#include <mutex>
#include <vector>

struct LiveDevice;
class VideoSurface;

namespace bench {

// Counts the decoded video frames of every device and tags each with its
// device and stamp (FramePool::setStoreTag) before the stream manager hands
// it to the cells; sees, through the paint probe, every frame a cell draws.
class FrameWatch
{
public:
    // Installs the wrapper round the real libraries' decode callback and the
    // paint probe; one watch per process.
    FrameWatch();
    ~FrameWatch();

    // Devices known by index (before their streams start).
    void addDevice(const LiveDevice *device, int index);
    long decoded() const;

    // A cell shows device `index` from now on (first frame timed from here).
    void bind(VideoSurface *cell, int index);
    void unbindAll();

    // Paint delays (stamp to paint) are kept only while measuring.
    void setMeasuring(bool on) { m_measuring = on; }
    std::vector<double> takeDelays();
    // Time from bind to the first drawn frame of each bound cell; -1 = none yet.
    std::vector<double> firstFrames() const;
    // Time from bind to the first decoded frame of each bound cell's device.
    std::vector<double> firstDecoded() const;
    // Per bound cell: time from its device's first decoded frame to the
    // cell's first drawn frame.
    std::vector<double> decodedToDrawn() const;
    int cellsWithoutFrame() const;
    long drawn() const { return m_drawn; }
    // Frames drawn in a cell that were not of the device the cell shows.
    long foreignFrames() const { return m_foreign; }

    void onPaint(VideoSurface *surface, uint64_t tag);
    void onDecoded(int device);

private:
    struct Cell
    {
        int device = -1;
        double boundAt = 0;
        double first = -1;
    };
    QHash<VideoSurface *, Cell> m_cells; // GUI thread
    mutable std::mutex m_decodedMutex;
    QHash<int, double> m_boundAt;      // guarded by m_decodedMutex
    QHash<int, double> m_firstDecoded; // guarded by m_decodedMutex
    bool m_measuring = false;
    long m_drawn = 0;
    long m_foreign = 0;
    std::vector<double> m_delays;
};

} // namespace bench
