/*
 * Builds and runs the playback grid. VideoWnd makes one VideoWidget per cell (one under platform
 * log-in, four otherwise), lays them out two to a row and connects each cell's signals to the
 * owner window's slots. Each cell's index is its map key and its position in the layout, so
 * showOnly, setCellSelected and cell all refer to the same cell. Each paint of the grid first runs
 * updatePlaying, so a cell repaints only while it is playing. VideoWidget adds the user's pause
 * flag and, under platform log-in only, a recording-status strip at its top.
 */
#include "playwin/VideoWnd.h"

#include "common/Globals.h"
#include "liveview/VideoRecordStatus.h"

#include <QGridLayout>
#include <QKeyEvent>

// Starts at 4; each VideoWnd constructor overwrites it with its own cell count before it builds
// any cell.
int g_playbackCellCount = 4;

VideoWidget::VideoWidget(QWidget *parent)
    : OpenglRender2(parent)
{
    // Outside platform log-in m_recordStatus stays null, and setRecordIcon then does nothing.
    if (g_loginType == LoginType::Platform) {
        m_recordStatus = new VideoRecordStatus(this);
        m_recordStatus->hide();
    }
}

VideoWidget::~VideoWidget() = default;

void VideoWidget::setUserPaused(bool paused)
{
    // Stores the user's choice for isUserPaused, then applies it to the renderer.
    m_userPaused = paused;
    setPaused(paused);
}

void VideoWidget::setRecordIcon(bool on)
{
    if (!m_recordStatus)
        return;
    if (on) {
        // A 20-pixel strip 3 pixels below the top edge, spanning the cell's current width; it is
        // placed before updateLayout so the layout sees the final size.
        m_recordStatus->setGeometry(0, 3, width(), 20);
        m_recordStatus->updateLayout();
        m_recordStatus->setStatus(VideoRecordStatus::KindRecording, true);
        m_recordStatus->show();
    } else {
        // Switching off only clears the recording kind; the strip itself is not hidden here.
        m_recordStatus->setStatus(VideoRecordStatus::KindRecording, false);
    }
}

QColor VideoWidget::outlineColour() const
{
    // Under platform log-in the single cell has no frame; a stopped cell is
    // black either way (the surface fills it).
    if (g_loginType == LoginType::Platform)
        return QColor();
    return isSelected() ? QColor(Qt::green) : QColor(Qt::black);
}

VideoWnd::VideoWnd(QWidget *owner)
    : QWidget(owner)
{
    // Set before the cells are built, so code reading the global sees this window's count.
    m_cellCount = g_loginType == LoginType::Platform ? 1 : 4;
    g_playbackCellCount = m_cellCount;
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // One pixel of spacing lets the grey window background show as a line between the cells.
    m_layout->setSpacing(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QColor(75, 75, 75));
    setPalette(pal);

    for (int i = 0; i < m_cellCount; ++i) {
        auto *cell = new VideoWidget(this);
        m_cells[i] = cell;
        cell->setIndex(i);
        // Two columns: cell 0 goes to (0,0), 1 to (0,1), 2 to (1,0) and 3 to (1,1).
        m_layout->addWidget(cell, i / 2, i % 2);
        if (!owner)
            continue;
        // The owner's slots exist in both playback windows; a missing one is
        // refused by Qt with a warning.
        connect(cell, SIGNAL(checked()), owner, SLOT(onRenderChecked()));
        // Queued, so the owner's slot runs later from its event loop rather than inside the emit;
        // only the pointer values are passed on.
        connect(cell,
                SIGNAL(captured(char *, int, int, char *, int)),
                owner,
                SLOT(onCaptured(char *, int, int, char *, int)),
                Qt::QueuedConnection);
        connect(cell,
                SIGNAL(customContextMenuRequested(QPoint)),
                owner,
                SLOT(onRenderCustomContextMenuRequested(QPoint)));
        connect(cell, SIGNAL(renderTimeout(int)), owner, SLOT(onRenderTimeout(int)));
        connect(cell, SIGNAL(fullScreen(bool)), owner, SLOT(onRenderFullScreen(bool)));
        connect(cell, SIGNAL(mouseDoubleClick()), owner, SLOT(onRenderMouseDoubleClick()));
    }
    if (owner)
        connect(this, SIGNAL(escPressed()), owner, SLOT(onRenderMouseDoubleClick()));
}

VideoWnd::~VideoWnd() = default;

VideoWidget *VideoWnd::cell(int index) const
{
    auto it = m_cells.find(index);
    return it == m_cells.end() ? nullptr : it->second;
}

void VideoWnd::stopAll()
{
    for (const auto &entry : m_cells) {
        // Every cell loses its selection, but only playing cells are stopped; repaint draws the
        // stopped state at once instead of waiting for the event loop.
        entry.second->setSelected(0);
        if (entry.second->isPlaying()) {
            entry.second->setStopped(true);
            entry.second->repaint();
        }
    }
}

void VideoWnd::showOnly(int index)
{
    m_shownCell = index;
    // Index -1 shows every cell; any other index shows that cell only, e.g. showOnly(2) hides
    // cells 0, 1 and 3.
    for (int i = 0; i < m_layout->count(); ++i) {
        QWidget *widget = m_layout->itemAt(i)->widget();
        if (widget)
            widget->setVisible(index == -1 || i == index);
    }
}

void VideoWnd::setCellSelected(int index, int selected)
{
    // The unsigned cast rejects negative indexes too: -1 becomes a huge value, which is never
    // below 4.
    if (unsigned(index) < unsigned(m_cellCount))
        m_cells[index]->setSelected(selected);
}

void VideoWnd::updateAll()
{
    for (const auto &entry : m_cells)
        entry.second->update();
}

void VideoWnd::updatePlaying()
{
    for (const auto &entry : m_cells) {
        if (entry.second->isPlaying())
            entry.second->onUpdate();
    }
}

void VideoWnd::onTimerEvent(QTimerEvent *e)
{
    timerEvent(e);
}

void VideoWnd::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        emit escPressed();
}

void VideoWnd::paintEvent(QPaintEvent *event)
{
    updatePlaying();
    QWidget::paintEvent(event);
}
