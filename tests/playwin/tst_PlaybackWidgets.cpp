// The device tree (filter, icons, index), the record calendar's marks and
// the cell container under both log-in types.
#include "common/Globals.h"
#include "playwin/DeviceTree.h"
#include "playwin/MyCalendar.h"
#include "playwin/VideoWnd.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <cstring>

// Drives the playback widgets directly, without a device library. The device tree is filled
// through onUpdateItem and related calls. It is then checked through its index (indexedItem,
// indexSize), its filter proxy and its icon kinds. The calendar is fed month and day strings
// through setRecordDays and checked with isMarked and a pixel grab. The video cell container is
// built under each LoginType held in the global g_loginType. The metatype declaration lets QFETCH
// carry LoginType, and the cleanup slot restores local log-in after every test function.
Q_DECLARE_METATYPE(LoginType)

namespace {

// Builds an online device whose name equals its id, with a nonzero log-in handle (7) so it counts
// as logged in; tests that need a refused log-in set the handle to 0 afterwards. The address copy
// stops one byte short of the buffer, so the copy never writes its last byte.
PlayerDevicePtr
makeDevice(const std::string &id, DeviceKind kind, const std::string &group, const char *address)
{
    PlayerDevicePtr dev = PlayerDevice::create();
    dev->devId = id;
    dev->name = id;
    dev->kind = kind;
    dev->group = group;
    dev->loginHandle = 7;
    dev->online = true;
    std::strncpy(dev->connInfo.address, address, sizeof(dev->connInfo.address) - 1);
    return dev;
}

PlayerDevicePtr makeRecorder(const std::string &id, int channels)
{
    PlayerDevicePtr nvr = makeDevice(id, DeviceKind::RecorderByAddress, "G", id.c_str());
    for (int i = 0; i < channels; ++i) {
        PlayerDevicePtr ch = makeDevice(
                PlayerDevice::makeChannelId(id, i), DeviceKind::RecorderByAddress, "G", id.c_str());
        ch->channel = i;
        nvr->addChannel(ch);
    }
    return nvr;
}

// Collects column-0 texts depth first, each parent before its children, so the list order follows
// the tree from top to bottom; on the proxy model it sees only the rows the filter kept.
QStringList visibleTexts(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        texts << index.data().toString();
        texts << visibleTexts(model, index);
    }
    return texts;
}

} // namespace

class tst_PlaybackWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function; cellsByLoginType switches to platform log-in, and the global
    // would otherwise shape the widgets built by later tests.
    void cleanup() { g_loginType = LoginType::Local; }
    void filterIsCaseSensitiveAndKeepsParents();
    void iconByState_data();
    void iconByState();
    void refusedLoginMarksRecorderAndChannels();
    void removeAndAddAgainLeavesNoStaleEntry();
    void groupsAndAddressKeys();
    void rightClickOnGroupKeepsSelection();
    void calendarMarks_data();
    void calendarMarks();
    void calendarPaintsADot();
    void cellsByLoginType_data();
    void cellsByLoginType();
    void showOnlyAndSelection();
};

void tst_PlaybackWidgets::filterIsCaseSensitiveAndKeepsParents()
{
    DeviceTree tree;
    PlayerDevicePtr nvr = makeRecorder("10.0.0.9", 2);
    // Renames channel 1 in lower case so the case-sensitive filter below skips it, while the other
    // channel, shown as CH_01, matches.
    nvr->findChannel(1)->setChannelName("ch_low");
    tree.onUpdateItem(nvr);
    tree.onUpdateItem(makeDevice("10.0.0.2", DeviceKind::SingleByAddress, "G", "10.0.0.2"));
    tree.setFilterText("CH");
    const QStringList shown = visibleTexts(tree.proxyModel());
    QCOMPARE(shown, (QStringList{"G", "10.0.0.9", "CH_01"}));
    tree.setFilterText(QString());
    // Clearing the filter brings back all five rows: G, the recorder, its two channels and the
    // camera.
    QCOMPARE(visibleTexts(tree.proxyModel()).size(), 5);
}

void tst_PlaybackWidgets::iconByState_data()
{
    using Icon = DeviceTree::StateIcon;
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("icon");
    // Each row gives online, playing, recording and logged-in and expects one icon; together they
    // show the precedence: a refused log-in wins over every other state, playing plus recording
    // gives PlayingRecording, and recording shows even while the device is offline.
    QTest::newRow("online") << true << false << false << true << int(Icon::Online);
    QTest::newRow("offline") << false << false << false << true << int(Icon::Offline);
    QTest::newRow("recording") << false << false << true << true << int(Icon::Recording);
    QTest::newRow("playing") << true << true << false << true << int(Icon::Playing);
    QTest::newRow("playing and recording")
            << false << true << true << true << int(Icon::PlayingRecording);
    QTest::newRow("login refused")
            << true << true << true << false << int(Icon::CameraWrongPassword);
}

void tst_PlaybackWidgets::iconByState()
{
    QFETCH(bool, online);
    QFETCH(bool, playing);
    QFETCH(bool, recording);
    QFETCH(bool, loggedIn);
    QFETCH(int, icon);
    DeviceTree tree;
    PlayerDevicePtr cam = makeDevice("10.0.0.3", DeviceKind::SingleByAddress, "G", "10.0.0.3");
    cam->online = online;
    cam->replayRunning = playing;
    cam->liveRecording = recording;
    // A zero handle stands for a refused log-in, a nonzero one for a logged-in device.
    cam->loginHandle = loggedIn ? 7 : 0;
    tree.onUpdateItem(cam);
    QCOMPARE(int(tree.iconKindOf(tree.indexedItem("10.0.0.3"))), icon);

    // The same state on a recorder's channel shows only while the recorder is online.
    PlayerDevicePtr nvr = makeRecorder("10.0.0.8", 1);
    PlayerDevicePtr ch = nvr->findChannel(0);
    ch->online = online;
    ch->replayRunning = playing;
    ch->liveRecording = recording;
    // For the channel, the log-in comes from the recorder's handle, not from the channel's own.
    nvr->loginHandle = loggedIn ? 7 : 0;
    tree.onUpdateItem(nvr);
    QCOMPARE(int(tree.iconKindOf(tree.indexedItem(ch->devId))), icon);
    // Refreshed on its own (the live view's use of it changed), a channel
    // still shows by its recorder's log-in: the local set's channels carry
    // no log-in handle of their own.
    ch->loginHandle = 0;
    tree.onUpdateItem(ch);
    QCOMPARE(int(tree.iconKindOf(tree.indexedItem(ch->devId))), icon);
    // Taking the recorder offline and broadcasting a status change must turn a logged-in channel's
    // icon to Offline, whatever its own state; rows with a refused log-in are not checked here.
    nvr->online = false;
    tree.onStatusChange();
    if (loggedIn)
        QCOMPARE(tree.iconKindOf(tree.indexedItem(ch->devId)), DeviceTree::StateIcon::Offline);
}

void tst_PlaybackWidgets::refusedLoginMarksRecorderAndChannels()
{
    DeviceTree tree;
    PlayerDevicePtr nvr = makeRecorder("10.0.0.7", 3);
    // A zero handle on the recorder alone marks the recorder NvrWrongPassword and each of its
    // three channels CameraWrongPassword.
    nvr->loginHandle = 0;
    tree.onUpdateItem(nvr);
    QCOMPARE(tree.iconKindOf(tree.indexedItem("10.0.0.7")),
             DeviceTree::StateIcon::NvrWrongPassword);
    for (const auto &entry : nvr->getChannels())
        QCOMPARE(tree.iconKindOf(tree.indexedItem(entry.first)),
                 DeviceTree::StateIcon::CameraWrongPassword);
}

void tst_PlaybackWidgets::removeAndAddAgainLeavesNoStaleEntry()
{
    DeviceTree tree;
    PlayerDevicePtr nvr = makeRecorder("10.0.0.6", 2);
    PlayerDevicePtr cam = makeDevice("10.0.0.5", DeviceKind::SingleByAddress, "H", "10.0.0.5");
    tree.onUpdateItem(nvr);
    tree.onUpdateItem(cam);
    QCOMPARE(tree.indexSize(),
             size_t(6)); // groups G and H, the recorder, its two channels, the camera
    // Removal drops the recorder's own index entry and those of its channels, so adding it again
    // starts from nothing.
    tree.onRemoveItem(nvr);
    QVERIFY(!tree.indexedItem("10.0.0.6"));
    QVERIFY(!tree.indexedItem("10.0.0.6-CH-1"));
    QVERIFY(!tree.indexedItem("10.0.0.6-CH-2"));
    tree.onUpdateItem(nvr);
    QStandardItem *again = tree.indexedItem("10.0.0.6");
    QVERIFY(again);
    // The re-added recorder has exactly its two channel rows, not four, and lives in the tree's
    // source model.
    QCOMPARE(again->rowCount(), 2);
    QCOMPARE(again->model(), tree.sourceModel());

    // A group goes with its devices and their entries.
    tree.onDelGroupItem("H");
    QVERIFY(!tree.indexedItem("H"));
    QVERIFY(!tree.indexedItem("10.0.0.5"));
    tree.onUpdateItem(cam);
    QVERIFY(tree.indexedItem("10.0.0.5"));
    QCOMPARE(tree.indexedItem("10.0.0.5")->parent(), tree.indexedItem("H"));

    // A changed group removes the item; the next update puts it under the new group.
    PlayerDevicePtr moved = makeDevice("10.0.0.5", DeviceKind::SingleByAddress, "K", "10.0.0.5");
    // The two-argument update compares the old and new device; a group change from H to K removes
    // the item rather than moving it.
    tree.onUpdateItem(cam, moved);
    QVERIFY(!tree.indexedItem("10.0.0.5"));
    // Removal is given a null device and a null id; the test only requires that both calls return.
    tree.onRemoveItem(PlayerDevicePtr());
    tree.onRemoveItem(static_cast<const char *>(nullptr));
}

void tst_PlaybackWidgets::groupsAndAddressKeys()
{
    DeviceTree tree;
    // Adding the same group twice still yields a single top-level row.
    tree.onAddGroupItem("G");
    tree.onAddGroupItem("G");
    QCOMPARE(tree.sourceModel()->rowCount(), 1);
    QCOMPARE(DeviceTree::addressKey("10.0.0.1"), quint32(0x0A000001));
    QCOMPARE(DeviceTree::addressKey("CT0001"), quint32(0xFFFFFFFF));
    PlayerDevicePtr cam = makeDevice("10.0.0.1", DeviceKind::SingleByAddress, "G", "10.0.0.1");
    tree.onUpdateItem(cam);
    // selectDevice makes the device's row current, and deviceAt maps that proxy index back to the
    // same device object.
    tree.selectDevice(cam);
    QCOMPARE(tree.deviceAt(tree.currentIndex()), cam.get());
}

void tst_PlaybackWidgets::rightClickOnGroupKeepsSelection()
{
    DeviceTree tree;
    // The tree is shown and exposed because mouse clicks need real geometry, and visualRect is
    // only meaningful for laid-out rows.
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    PlayerDevicePtr cam = makeDevice("10.0.0.4", DeviceKind::SingleByAddress, "G", "10.0.0.4");
    tree.onUpdateItem(cam);
    tree.expandAll();
    tree.selectDevice(cam);
    const QModelIndex camIndex = tree.currentIndex();
    // The group's index is mapped from the source model into the proxy because the view's rects
    // and current index are in proxy terms.
    const QModelIndex groupIndex = tree.proxyModel()->mapFromSource(tree.indexedItem("G")->index());
    QTest::mouseClick(
            tree.viewport(), Qt::RightButton, Qt::NoModifier, tree.visualRect(groupIndex).center());
    // A second right click lands in empty space near the bottom; neither click may move the
    // current row off the camera or turn on tracing.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(150, 290));
    QCOMPARE(tree.currentIndex(), camIndex);
    QCOMPARE(cam->traceEnabled, 0);
    // On a device the press goes on, and the device's packets are traced.
    QTest::mouseClick(
            tree.viewport(), Qt::RightButton, Qt::NoModifier, tree.visualRect(camIndex).center());
    // A right click on the camera itself sets traceEnabled to 1.
    QCOMPARE(cam->traceEnabled, 1);
}

void tst_PlaybackWidgets::calendarMarks_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QList<QDate>>("marked");
    QTest::addColumn<QList<QDate>>("unmarked");
    // Thirty-one characters, one per day: '1' for day 1, 29 zeros, and '1' for day 31. Only the
    // first and last of January are marked, and the neighbouring months stay clear.
    const QString jan = "1" + QString(29, '0') + "1";
    QTest::newRow("first and last of January")
            << "202401" << jan << QList<QDate>{{2024, 1, 1}, {2024, 1, 31}}
            << QList<QDate>{{2024, 1, 2}, {2023, 12, 31}, {2024, 2, 1}};
    // Thirty characters: the last '1' is day 30, and day 31 has no character, so it stays
    // unmarked.
    QTest::newRow("short day text") << "202401" << ("1" + QString(28, '0') + "1")
                                    << QList<QDate>{{2024, 1, 30}} << QList<QDate>{{2024, 1, 31}};
    QTest::newRow("empty days") << "202401"
                                << "" << QList<QDate>{} << QList<QDate>{{2024, 1, 1}};
    // A missing or too short month text marks nothing, even with valid day text.
    QTest::newRow("empty month") << "" << jan << QList<QDate>{} << QList<QDate>{{2024, 1, 1}};
    QTest::newRow("month text too short")
            << "202" << jan << QList<QDate>{} << QList<QDate>{{2024, 1, 1}};
}

void tst_PlaybackWidgets::calendarMarks()
{
    QFETCH(QString, month);
    QFETCH(QString, days);
    QFETCH(QList<QDate>, marked);
    QFETCH(QList<QDate>, unmarked);
    MyCalendar calendar;
    // The month goes in as yyyyMM text and the days as one character each, both as std::string.
    calendar.setRecordDays(month.toStdString(), days.toStdString());
    for (const QDate &d : marked)
        QVERIFY2(calendar.isMarked(d), qPrintable(d.toString()));
    for (const QDate &d : unmarked)
        QVERIFY2(!calendar.isMarked(d), qPrintable(d.toString()));
    // A new month takes the marks of the old one away, even on the same page.
    calendar.setRecordDays("202402", std::string(29, '1'));
    for (const QDate &d : marked)
        QVERIFY(!calendar.isMarked(d));
}

void tst_PlaybackWidgets::calendarPaintsADot()
{
    MyCalendar calendar;
    calendar.resize(260, 220);
    calendar.setSelectedDate(QDate(2024, 1, 20));
    calendar.setCurrentPage(2024, 1);
    // Only 1 January is marked, so the grabs before and after clearing differ by that day's dot.
    calendar.setRecordDays("202401", "1");
    const QImage marked = calendar.grab().toImage();
    calendar.setRecordDays(std::string(), std::string());
    const QImage clear = calendar.grab().toImage();
    // Counts strongly red pixels: red above 200, with green and blue below 60.
    auto reds = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return count;
    };
    // Weekend days are red too: the dot adds red pixels to what was there.
    QVERIFY2(reds(marked) >= reds(clear) + 10,
             qPrintable(QString("%1 / %2").arg(reds(marked)).arg(reds(clear))));
}

void tst_PlaybackWidgets::cellsByLoginType_data()
{
    QTest::addColumn<LoginType>("loginType");
    QTest::addColumn<int>("cells");
    // Local log-in gives four cells in a 2x2 grid, platform log-in a single cell.
    QTest::newRow("local") << LoginType::Local << 4;
    QTest::newRow("platform") << LoginType::Platform << 1;
}

void tst_PlaybackWidgets::cellsByLoginType()
{
    QFETCH(LoginType, loginType);
    QFETCH(int, cells);
    g_loginType = loginType;
    // Building the window reads g_loginType, set just above, and leaves the same cell count in
    // g_playbackCellCount.
    VideoWnd wnd(nullptr);
    QCOMPARE(wnd.cellCount(), cells);
    QCOMPARE(g_playbackCellCount, cells);
    auto *grid = qobject_cast<QGridLayout *>(wnd.layout());
    QVERIFY(grid);
    QCOMPARE(grid->spacing(), 1);
    for (int i = 0; i < cells; ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // Cells fill the grid row by row, two per row: cell 3 sits at row 1, column 1.
        grid->getItemPosition(grid->indexOf(wnd.cell(i)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, i / 2);
        QCOMPARE(column, i % 2);
        QCOMPARE(wnd.cell(i)->index(), i);
        // The record icon exists only under platform log-in.
        QCOMPARE(wnd.cell(i)->recordStatus() != nullptr, loginType == LoginType::Platform);
        wnd.cell(i)->setRecordIcon(true);
    }
    // Indexes outside 0..cells-1 give null rather than a cell.
    QVERIFY(!wnd.cell(cells));
    QVERIFY(!wnd.cell(-1));
    QSignalSpy esc(&wnd, &VideoWnd::escPressed);
    QTest::keyClick(&wnd, Qt::Key_Escape);
    QCOMPARE(esc.count(), 1);
}

void tst_PlaybackWidgets::showOnlyAndSelection()
{
    VideoWnd wnd(nullptr);
    wnd.show();
    // showOnly hides every cell but the one given and records it as the shown cell; -1 shows all
    // four again.
    wnd.showOnly(2);
    QCOMPARE(wnd.shownCell(), 2);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(wnd.cell(i)->isVisible(), i == 2);
    wnd.showOnly(-1);
    for (int i = 0; i < 4; ++i)
        QVERIFY(wnd.cell(i)->isVisible());
    // Selecting index 4 or -1 is ignored, so only cell 1 ends up selected.
    wnd.setCellSelected(1, 1);
    wnd.setCellSelected(4, 1);
    wnd.setCellSelected(-1, 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(wnd.cell(i)->isSelected(), i == 1);
    // A user pause also counts as paused.
    wnd.cell(1)->setUserPaused(true);
    QVERIFY(wnd.cell(1)->isUserPaused());
    QVERIFY(wnd.cell(1)->isPaused());
}

QTEST_MAIN(tst_PlaybackWidgets)
#include "tst_PlaybackWidgets.moc"
