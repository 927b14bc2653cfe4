// Tool pages that host the playback windows: device playback and local
// playback. Each forwards to its window while the window exists.
#pragma once

#include <QWidget>
#include <memory>

class ReplayWindow;

class CReplayHostPage : public QWidget
{
    Q_OBJECT
public:
    ~CReplayHostPage() override;

    void stopAllReplay();
    // Stops every replay, cleans the window up and forgets it.
    void cleanup();
    ReplayWindow *window() const { return m_window.get(); }

protected:
    explicit CReplayHostPage(QWidget *parent);
    // Takes the window over and puts it into the page's layout.
    void setWindow(ReplayWindow *window);

private:
    std::unique_ptr<ReplayWindow> m_window; // null after cleanup
};

class CDeviceVideoPlayback : public CReplayHostPage
{
    Q_OBJECT
public:
    explicit CDeviceVideoPlayback(QWidget *parent = nullptr);
};

class CLocalVideoPlayback : public CReplayHostPage
{
    Q_OBJECT
public:
    explicit CLocalVideoPlayback(QWidget *parent = nullptr);
};
