// What the playback side tells a playback cell's renderer. The playback
// windows' OpenGL renderer implements it; tests use a recording stand-in.
// inputFrame is called on the player library's decode threads, everything
// else in the GUI thread.
#pragma once

class ReplayRender
{
public:
    virtual ~ReplayRender() = default;
    // One decoded picture as the player delivers it: a 16-byte prefix, the Y
    // plane (width x height), then Cr and Cb ((width / 2) x (height / 2) each).
    // A picture shorter than that is refused.
    virtual void inputFrame(const char *data, int length, int width, int height, int flags) = 0;
    virtual void setStopped(bool stopped) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setTimeoutEnabled(bool enabled) = 0;
    virtual void capture(const char *path) = 0;
};
