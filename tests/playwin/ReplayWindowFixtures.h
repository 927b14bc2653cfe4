// Helpers of the playback window tests: clicking a device in a window's tree,
// pictures for a cell, and saving a checked screenshot.
#pragma once

#include "FrameFixtures.h"
#include "PlaybackSimFixtures.h"
#include "device/MessageCodes.h"
#include "playback/Global.h"
#include "playback/TaskEvents.h"
#include "playwin/ReplayWnd.h"
#include "playwin/VideoWnd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

namespace playwintest {

using playwinsim::clickDevice;
using playwinsim::ReplyWatch;

// Posts a device reply that nobody acts on (8224) and waits until the window
// has received it: the window has handled every reply posted before.
inline bool repliesHandled(ReplayWnd &window)
{
    ReplyWatch watch(window, 8224);
    Global::instance()->postAuxResponse(0, 8224, "");
    return QTest::qWaitFor([&watch] { return watch.count() > 0; });
}

// Hands the cell a picture of colour bars and draws it.
inline void showPicture(ReplayWnd &window, int cell)
{
    VideoWidget *widget = window.videoWnd()->cell(cell);
    widget->setStopped(false);
    const QByteArray frame = fixtures::makeFrame(320, 180, fixtures::colourBars());
    for (int i = 0; i < 2; ++i) {
        widget->inputFrame(frame.constData(), frame.size(), 320, 180);
        widget->grabFramebuffer();
    }
}

inline int colours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

// Saves the window beside the test, checked for its size and for not being blank.
inline void saveShot(QWidget &widget, const QString &file)
{
    QCoreApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    QCOMPARE(shot.size(), widget.size());
    QVERIFY2(colours(shot) > 16, qPrintable(file));
    QVERIFY(shot.save(file));
    QVERIFY(QFileInfo(file).size() > 5000);
}

} // namespace playwintest
