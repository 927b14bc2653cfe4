// The video area of a playback window: a grid of cells (four under local
// log-in, one under platform log-in). A cell (VideoWidget) is the playback
// renderer plus its frame (green when selected, under local log-in), the
// user's pause flag and, under platform log-in, the manual-recording icon.
// GUI thread only.
#pragma once

#include "playwin/OpenglRender2.h"

#include <QWidget>

#include <map>

class QGridLayout;
class VideoRecordStatus;

// The number of playback cells: 1 under platform log-in, 4 under local
// log-in; set by each window before its cells are built. GUI thread.
extern int g_playbackCellCount;

class VideoWidget : public OpenglRender2
{
    Q_OBJECT

public:
    explicit VideoWidget(QWidget *parent = nullptr);
    ~VideoWidget() override;

    bool isUserPaused() const { return m_userPaused; }
    void setUserPaused(bool paused);
    void setRecordIcon(bool on);
    VideoRecordStatus *recordStatus() const { return m_recordStatus; }

protected:
    QColor outlineColour() const override;

private:
    bool m_userPaused = false;
    VideoRecordStatus *m_recordStatus = nullptr; // platform log-in only
};

class VideoWnd : public QWidget
{
    Q_OBJECT

public:
    // owner: the playback window that receives the cells' signals.
    explicit VideoWnd(QWidget *owner);
    ~VideoWnd() override;

    VideoWidget *cell(int index) const;
    int cellCount() const { return m_cellCount; }
    void stopAll();
    void showOnly(int index);
    int shownCell() const { return m_shownCell; }
    void setCellSelected(int index, int selected);
    void updateAll();
    // The owner's repaint tick: the playing cells repaint when they have something new.
    void updatePlaying();

signals:
    void fullScreen(bool val);
    void escPressed();

public slots:
    void onTimerEvent(QTimerEvent *e);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_cellCount = 4;
    std::map<int, VideoWidget *> m_cells;
    int m_shownCell = -1;
    QGridLayout *m_layout = nullptr;
};
