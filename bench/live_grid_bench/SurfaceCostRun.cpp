/*
 * Measures the three drawing variants one after another, each in its own scope, so its window and
 * widgets are gone before the next starts. measure drives a 20 ms timer whose tick function asks
 * for repaints and lets 2 s pass. Over the next `seconds` it reads CPU time against wall time, the
 * variant's paint counter and the GUI thread's longest tick gap. gridOf builds the 8x8 grid of
 * per-cell widgets. The single-surface variant instead passes the cells to repaint through
 * GlGrid's dirty list.
 */
#include "bench/live_grid_bench/SurfaceCostRun.h"

#include "bench/live_grid_bench/BenchKit.h"
#include "bench/live_grid_bench/TickWatch.h"

#include <QGridLayout>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

using namespace bench;

namespace {

constexpr int kCells = 64;
constexpr int kColumns = 8;

QColor colourFor(long n)
{
    // The hue steps 37 degrees per count and wraps at 360 (n = 10 gives 370 % 360 = 10), so
    // consecutive paints differ in colour.
    return QColor::fromHsv(int(n * 37 % 360), 200, 200);
}

// One framebuffer per cell: a clear of the cell's own surface per paint.
class GlCell : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    long paints = 0;

protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        const QColor c = colourFor(++paints);
        glClearColor(GLfloat(c.redF()), GLfloat(c.greenF()), GLfloat(c.blueF()), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// One framebuffer for the grid: each paint clears the cells that changed.
class GlGrid : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    // PartialUpdate keeps the framebuffer between paints, so cells that are not cleared keep their
    // last colour.
    GlGrid() { setUpdateBehavior(QOpenGLWidget::PartialUpdate); }
    long paints = 0;
    std::vector<int> dirty;

protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        glEnable(GL_SCISSOR_TEST);
        // Both sizes divide by kColumns because the grid is square in cells; at 1920x1080 a cell
        // is 240x135.
        const int w = width() / kColumns;
        const int h = height() / kColumns;
        for (int index : dirty) {
            const QColor c = colourFor(++paints + index);
            // The scissor origin is bottom-left, so rows count up from the bottom: index 9 gives x
            // 240 and y 1080 - 2 * 135 = 810. The one pixel taken off each side leaves a line
            // between cells.
            glScissor(index % kColumns * w, height() - (index / kColumns + 1) * h, w - 1, h - 1);
            glClearColor(GLfloat(c.redF()), GLfloat(c.greenF()), GLfloat(c.blueF()), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        // Indices from ticks that arrive before the next paint accumulate and are all cleared
        // here.
        dirty.clear();
    }
};

// The raster path's paint: a picture of the cell's size, blitted.
class RasterCell : public QWidget
{
public:
    // With an opaque paint event, Qt does not fill the background first, so a paint is one blit.
    RasterCell() { setAttribute(Qt::WA_OpaquePaintEvent); }
    long paints = 0;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Both pictures are redrawn at the new size, in colours 0 and 1 taken from their position
        // in the array.
        for (QImage &p : m_pictures) {
            p = QImage(size(), QImage::Format_RGB32);
            p.fill(colourFor(long(&p - m_pictures)));
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Paints alternate between the two pictures.
        painter.drawImage(QPoint(0, 0), m_pictures[++paints % 2]);
    }

private:
    QImage m_pictures[2];
};

struct Result
{
    double cpu = 0;
    double paintsPerSecond = 0;
    double gap = 0;
};

// Repaints half of the cells on every 20 ms tick (each cell 25 times a
// second) for `seconds`.
Result measure(QWidget &window,
               const std::function<void(int tick)> &tick,
               const std::function<long()> &paints,
               int seconds)
{
    window.resize(1920, 1080);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("surfaces: the window was not exposed\n");
    QTimer timer;
    int n = 0;
    // n counts ticks from 0, so tick functions can alternate between even and odd cells.
    QObject::connect(&timer, &QTimer::timeout, [&] { tick(n++); });
    timer.start(20);
    runFor(2);
    // The watch is created after the 2 s warm-up, so its longest gap covers only the measured
    // seconds.
    TickWatch ticks;
    const long p0 = paints();
    const double c0 = cpuSeconds();
    const double t0 = nowMs();
    runFor(seconds);
    const double wall = (nowMs() - t0) / 1000.0;
    Result r;
    // This is CPU time over wall time as a percentage: 1.5 s of CPU in 5 s gives 30 %.
    r.cpu = 100.0 * (cpuSeconds() - c0) / wall;
    r.paintsPerSecond = double(paints() - p0) / wall;
    r.gap = ticks.longest();
    timer.stop();
    window.hide();
    return r;
}

void printResult(const char *prefix, const Result &r)
{
    print((QByteArray(prefix) + "_cpu").constData(), r.cpu, "%");
    print((QByteArray(prefix) + "_cell_paints").constData(), r.paintsPerSecond, "paints/s");
    print((QByteArray(prefix) + "_gui_longest_gap").constData(), r.gap, "ms");
}

template<typename Cell> Result gridOf(std::vector<Cell *> *cells, int seconds)
{
    QWidget window;
    // The layout parents every cell to the window, so the cells are destroyed along with it.
    auto *layout = new QGridLayout(&window);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kCells; ++i) {
        cells->push_back(new Cell);
        layout->addWidget(cells->back(), i / kColumns, i % kColumns);
    }
    return measure(
            window,
            [cells](int tick) {
                // Tick 0 repaints cells 0, 2, …, 62 and tick 1 the odd ones, so each cell is
                // repainted every 40 ms, 25 times a second.
                for (int i = tick % 2; i < kCells; i += 2)
                    (*cells)[size_t(i)]->update();
            },
            [cells] {
                long n = 0;
                for (Cell *c : *cells)
                    n += c->paints;
                return n;
            },
            seconds);
}

} // namespace

int runSurfaceCost(int seconds)
{
    std::printf(
            "surfaces: %d cells in a 1920x1080 window, each repainted 25 times a second, %d s each\n",
            kCells,
            seconds);
    std::fflush(stdout);
    {
        std::vector<RasterCell *> cells;
        printResult("surfaces_raster_widgets_64", gridOf(&cells, seconds));
    }
    {
        std::vector<GlCell *> cells;
        printResult("surfaces_gl_widgets_64", gridOf(&cells, seconds));
    }
    {
        QWidget window;
        auto *layout = new QGridLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *surface = new GlGrid;
        layout->addWidget(surface);
        // This counts the 32 cells scheduled per tick, not paintGL calls, because one paint clears
        // many cells.
        long cellPaints = 0;
        const Result r = measure(
                window,
                [&](int tick) {
                    for (int i = tick % 2; i < kCells; i += 2)
                        surface->dirty.push_back(i);
                    cellPaints += kCells / 2;
                    surface->update();
                },
                [&] { return cellPaints; },
                seconds);
        printResult("surfaces_gl_one_surface", r);
    }
    return 0;
}
