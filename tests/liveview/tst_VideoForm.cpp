// One video cell: its menu, stopping and switching streams with recording,
// sound and talk open, the hover bar, its pictures and its talk / sound
// switches, and the remote-settings and clock commands.
#include "LiveViewFakes.h"

#include "common/Globals.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "liveview/VideoFormConsole.h"
#include "liveview/VideoRecordStatus.h"
#include "tests/support/LibraryFake.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// The configuration requests and commands the cells sent, as "get 17 300"
// and "send 17 1005 <text>".
QStringList commandsSent(const LibraryFake &library)
{
    // Only getConfig and sendCommand calls are turned into text, in call order, and every other
    // library entry is skipped. The tests compare this list exactly, so one extra request or
    // command fails them.
    QStringList sent;
    for (const LibraryFake::Call &call : library.calls()) {
        if (call.entry == QLatin1String("getConfig"))
            sent << QStringLiteral("get %1 %2").arg(call.numbers[0]).arg(call.numbers[1]);
        else if (call.entry == QLatin1String("sendCommand"))
            sent << QStringLiteral("send %1 %2 %3")
                            .arg(call.numbers[0])
                            .arg(call.numbers[1])
                            .arg(call.texts[0]);
    }
    return sent;
}

// Each test builds its own page of cells over a fresh registry that holds one "Default" group,
// with the stream layer replaced by a fake that logs each call as text.
struct CellFixture
{
    RegistryFixture reg;
    FakeLiveStreams streams;
    std::unique_ptr<MainView> page;

    CellFixture()
    {
        // The fake is installed before the page exists, so every cell the page creates already
        // sees it.
        setLiveStreams(&streams);
        reg.addGroup("Default", 1);
        page.reset(new MainView(nullptr, &reg.registry, &reg.store));
        // The page is given a fixed size and laid out once before any test reads a cell, so each
        // run starts from the same grid.
        page->resize(1029, 740);
        page->layoutWidgets();
    }
    ~CellFixture()
    {
        // The page is reset here by hand. Otherwise the member would be destroyed only after this
        // body, when the fake is already uninstalled, and the cells' teardown would run without
        // it.
        page.reset();
        setLiveStreams(nullptr);
    }
    MainviewVideoWidget *grid() const { return page->videoWidget(); }
    VideoForm *cell(int i) const { return grid()->cell(i); }
};

} // namespace

class tst_VideoForm : public QObject
{
    Q_OBJECT
private slots:
    // Resetting first destroys the previous fake before the next one is made, so two fakes never
    // exist at once.
    void init()
    {
        // No device library call leaves a test.
        m_library.reset();
        m_library = std::make_unique<LibraryFake>();
    }
    void cleanup()
    {
        // One test switches to platform log-in, and menus are built under the current login type.
        // Restoring Local here keeps later tests on the nine-entry menu.
        g_loginType = LoginType::Local;
        m_library.reset();
    }
    void menuMarksFollowState();
    void platformMenuHasSevenEntries();
    void stopEndsRecordingSoundAndTalkFirst();
    void switchToSameStreamChangesNothing();
    void switchStreamEndsRecordingSoundAndTalk();
    void menuStreamToggle();
    void consoleShowsOnlyOverBoundCell();
    void hoverBarOnOneCellAtATime();
    void consoleTalkButtonEndsOtherCellsSound();
    void consoleButtonPictures_data();
    void consoleButtonPictures();
    void remoteSettingByKind();
    void remoteSettingSaysWhy_data();
    void remoteSettingSaysWhy();
    void clockRequestText();

private:
    std::unique_ptr<LibraryFake> m_library;
};

// Menu marks are read from the cell and its device only when updateMenuMarks runs, so every check
// follows a fresh call.
void tst_VideoForm::menuMarksFollowState()
{
    CellFixture f;
    // A free cell shows only real time checked: no stream and no recording mark.
    VideoForm *c = f.cell(0);
    c->updateMenuMarks();
    QVERIFY(!c->mainStreamAction()->isChecked());
    QVERIFY(!c->subStreamAction()->isChecked());
    QVERIFY(c->realTimeAction()->isChecked());
    QVERIFY(!c->fluencyAction()->isChecked());
    QVERIFY(!c->recordOpenAction()->isChecked());
    // Entries of a free cell do nothing.
    c->subStreamAction()->trigger();
    QVERIFY(!c->isBound());
    QVERIFY(f.streams.calls.isEmpty());

    LiveDevice *d = f.reg.addDevice("10.0.0.1");
    f.grid()->playChannel(d); // layout 9: sub
    // Stream 1 is the one the grid chose for this layout. Marking it as saving makes the
    // record-open entry checked.
    d->streams[1].saving = true;
    c->updateMenuMarks();
    QVERIFY(!c->mainStreamAction()->isChecked());
    QVERIFY(c->subStreamAction()->isChecked());
    QVERIFY(c->recordOpenAction()->isChecked());
    QVERIFY(!c->recordCloseAction()->isChecked());

    // Fluency clears the cell's real-time flag. The marks change only after the next
    // updateMenuMarks.
    c->fluencyAction()->trigger();
    QVERIFY(!c->isRealTime());
    c->updateMenuMarks();
    QVERIFY(c->fluencyAction()->isChecked());
    QVERIFY(!c->realTimeAction()->isChecked());
}

// The local menu has 9 entries. Platform log-in drops "Remote Setting" and "Sync.time", leaving 9
// - 2 = 7.
void tst_VideoForm::platformMenuHasSevenEntries()
{
    {
        // This scope ends the first page before the login type changes.
        CellFixture f;
        QCOMPARE(f.cell(0)->menu()->actions().size(), 9);
    }
    // A new fixture is built after the switch, because the menu checked below belongs to cells
    // created under platform log-in.
    g_loginType = LoginType::Platform;
    CellFixture f;
    const QList<QAction *> entries = f.cell(0)->menu()->actions();
    QCOMPARE(entries.size(), 7);
    for (QAction *a : entries) {
        QVERIFY(a->text() != QStringLiteral("Remote Setting"));
        QVERIFY(a->text() != QStringLiteral("Sync.time"));
    }
}

void tst_VideoForm::stopEndsRecordingSoundAndTalkFirst()
{
    CellFixture f;
    LiveDevice *d = f.reg.addDevice("10.0.0.1");
    VideoForm *c = f.cell(0);
    // The cell ends up with recording on its stream, sound on, talk on and talk open on the grid.
    f.grid()->playChannel(d);
    d->streams[1].saving = true;
    c->applySoundState(true);
    c->setTalkState(true);
    f.grid()->setTalkOpen(true);
    QVERIFY(f.grid()->isSoundOn());
    // Earlier calls are dropped so that only what stopPlay does is compared.
    f.streams.calls.clear();

    // Recording ends before the stream stops: stopSave comes before stop, both on stream 1.
    QCOMPARE(c->stopPlay(), 0);
    QCOMPARE(f.streams.calls,
             (QStringList{QStringLiteral("stopSave 10.0.0.1 1"),
                          QStringLiteral("stop 10.0.0.1 1")}));
    QVERIFY(!c->isBound());
    QVERIFY(!c->isVoiceOpen());
    QVERIFY(!c->isTalkOn());
    QVERIFY(!f.grid()->isSoundOn());
    QVERIFY(!f.grid()->isTalkOpen());
    QVERIFY(c->recordStatus()->isHidden());
    QVERIFY(!c->recordStatus()->isRecording() && !c->recordStatus()->isSound());
    QVERIFY(!d->streams[1].sound);
    // After the first stop the cell is free, and a second stop returns -1 without any call.
    QCOMPARE(c->stopPlay(), -1);
}

void tst_VideoForm::switchToSameStreamChangesNothing()
{
    CellFixture f;
    LiveDevice *d = f.reg.addDevice("10.0.0.1");
    VideoForm *c = f.cell(0);
    f.grid()->playChannel(d);
    c->setTalkState(true);
    f.streams.calls.clear();
    // The cell already shows stream 1, so switching to it returns -1, makes no stream call and
    // leaves talk on.
    QCOMPARE(c->switchStream(1), -1);
    QVERIFY(c->isTalkOn());
    QVERIFY(f.streams.calls.isEmpty());
    // A free cell also returns -1.
    QCOMPARE(f.cell(5)->switchStream(0), -1); // free cell
}

void tst_VideoForm::switchStreamEndsRecordingSoundAndTalk()
{
    CellFixture f;
    LiveDevice *d = f.reg.addDevice("10.0.0.1");
    VideoForm *c = f.cell(0);
    f.grid()->playChannel(d);
    d->streams[1].saving = true;
    c->applySoundState(true);
    c->setTalkState(true);
    f.streams.calls.clear();

    // Switching from stream 1 to stream 0 first ends the recording and then switches. Talk and
    // sound close, but the cell stays bound.
    QCOMPARE(c->switchStream(0), 0);
    QCOMPARE(f.streams.calls,
             (QStringList{QStringLiteral("stopSave 10.0.0.1 1"),
                          QStringLiteral("switch 10.0.0.1 0")}));
    QVERIFY(!c->isTalkOn() && !c->isVoiceOpen());
    QVERIFY(c->isBound());
    int stream = -1;
    c->getStream(&stream);
    QCOMPARE(stream, 0);
    // The record mark is gone, because the recording ended with the switch.
    QVERIFY(!c->recordOpenAction()->isChecked());
}

void tst_VideoForm::menuStreamToggle()
{
    CellFixture f;
    LiveDevice *d = f.reg.addDevice("10.0.0.1");
    VideoForm *c = f.cell(0);
    f.grid()->playChannel(d);
    f.streams.calls.clear();
    // The entry for the stream already shown makes no call.
    c->subStreamAction()->trigger(); // already sub
    QVERIFY(f.streams.calls.isEmpty());
    c->mainStreamAction()->trigger();
    QCOMPARE(f.streams.calls, QStringList{QStringLiteral("switch 10.0.0.1 0")});
    QVERIFY(c->mainStreamAction()->isChecked());
    QVERIFY(!c->subStreamAction()->isChecked());
    // The shown flag moves from stream 1 to stream 0 on the device.
    QVERIFY(d->streams[0].shown);
    QVERIFY(!d->streams[1].shown);
}

void tst_VideoForm::consoleShowsOnlyOverBoundCell()
{
    CellFixture f;
    VideoForm *c = f.cell(0);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // Entering a free cell leaves the bar hidden. The bar appears only once the cell plays
    // something.
    QCoreApplication::sendEvent(c, &enter);
    QVERIFY(c->console()->isHidden());
    f.grid()->playChannel(f.reg.addDevice("10.0.0.1"));
    QCoreApplication::sendEvent(c, &enter);
    QVERIFY(!c->console()->isHidden());
    QCoreApplication::sendEvent(c, &leave);
    QVERIFY(c->console()->isHidden());

    // The test calls layoutOverlays itself after resizing, rather than waiting on a resize event.
    c->resize(300, 200);
    c->layoutOverlays();
    // The bar is 20 high along the bottom: y = 200 - 20 = 180. The close button sits at the right
    // end: x = 300 - 20 = 280.
    QCOMPARE(c->console()->geometry(), QRect(0, 180, 300, 20));
    QCOMPARE(c->console()->closeButton()->geometry(), QRect(280, 0, 20, 20));
    QCOMPARE(c->console()->recordButton()->geometry(), QRect(196, 0, 20, 20));
    // The status strip spans the full width, 3 pixels from the top.
    QCOMPARE(c->recordStatus()->geometry(), QRect(0, 3, 300, 20));
}

// Each button of the bar shows its skin picture, and its hover picture
// under the pointer, from the one sheet the grid holds for all cells.
void tst_VideoForm::consoleButtonPictures_data()
{
    // The object name of the bar button, and the base name of its picture files.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::newRow("close") << "m_btnClose"
                           << "vc_close";
    QTest::newRow("snapshot") << "m_btnSnap"
                              << "vc_snap";
    QTest::newRow("sound") << "m_btnVoice"
                           << "vc_voice";
    QTest::newRow("talk") << "m_btnTalk"
                          << "vc_talk";
    QTest::newRow("record") << "m_btnRecord"
                            << "vc_record";
}

void tst_VideoForm::consoleButtonPictures()
{
    QFETCH(QString, button);
    QFETCH(QString, picture);
    // A skin of plain squares: the normal and the hover picture of each
    // button in a colour of their own.
    QTemporaryDir programDir;
    // The temporary folder stands in for the program directory, and g_appDir is restored when the
    // test ends.
    QVERIFY(programDir.isValid());
    const QString oldAppDir = g_appDir;
    g_appDir = programDir.path();
    const QString folder = skinFolder(SkinMainWindow);
    // mkpath also creates any missing parent folders.
    QVERIFY(QDir().mkpath(folder));
    const QStringList names{"vc_close", "vc_snap", "vc_voice", "vc_talk", "vc_record"};
    // Each picture gets a distinct colour. Red is 40 × position + 20, so vc_talk at position 3
    // gives 140. Normal pictures use green 60 and blue 200; hover pictures use green 220 and blue
    // 40.
    auto colourOf = [&names](const QString &name, bool hover) {
        return QColor(40 * names.indexOf(name) + 20, hover ? 220 : 60, hover ? 40 : 200);
    };
    for (const QString &name : names) {
        for (bool hover : {false, true}) {
            QImage square(20, 20, QImage::Format_RGB32);
            square.fill(colourOf(name, hover));
            // The normal picture is saved as name.png and the hover picture as nameA.png, for
            // example vc_snap.png and vc_snapA.png.
            QVERIFY(square.save(folder + name + (hover ? "A.png" : ".png")));
        }
    }

    CellFixture f;
    // The page must be shown and exposed before grabbing pixels and hovering the pointer can work.
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
    QCOMPARE(f.grid()->playChannel(f.reg.addDevice("10.0.0.1")), 0);
    VideoForm *cell = f.cell(0);
    QEvent enter(QEvent::Enter);
    // The enter event shows the bar, so the button can be visible.
    QCoreApplication::sendEvent(cell, &enter);
    auto *target = cell->console()->findChild<QPushButton *>(button);
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QCOMPARE(target->focusPolicy(), Qt::NoFocus);
    // The centre of a button filled with one plain colour always reads that colour.
    const QPoint middle = target->rect().center();
    QCOMPARE(target->grab().toImage().pixelColor(middle), colourOf(picture, false));
    QTest::mouseMove(target, middle);
    // Hover state reaches the button through the event loop, so QTRY_VERIFY waits for it before
    // the pixel is read.
    QTRY_VERIFY(target->underMouse());
    QCOMPARE(target->grab().toImage().pixelColor(middle), colourOf(picture, true));
    g_appDir = oldAppDir;
}

// The bar stays only where the pointer is: a cell whose leave was lost (a
// popup or another window took the pointer) loses its bar when another cell
// is entered, and a cell a layout hid comes back without one.
void tst_VideoForm::hoverBarOnOneCellAtATime()
{
    CellFixture f;
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
    // The two devices fill cells 0 and 1, in that order.
    QCOMPARE(f.grid()->playChannel(f.reg.addDevice("10.0.0.1")), 0);
    QCOMPARE(f.grid()->playChannel(f.reg.addDevice("10.0.0.2")), 0);
    VideoForm *first = f.cell(0);
    VideoForm *second = f.cell(1);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(first, &enter);
    QVERIFY(first->console()->isVisible());
    QCoreApplication::sendEvent(second, &enter); // no leave came to the first
    QVERIFY(!first->console()->isVisible());
    QVERIFY(second->console()->isVisible());

    // Hiding and then showing the cell must not bring back the bar it had.
    second->hide();
    second->show();
    QVERIFY(!second->console()->isVisible());
}

void tst_VideoForm::consoleTalkButtonEndsOtherCellsSound()
{
    CellFixture f;
    f.grid()->playChannel(f.reg.addDevice("10.0.0.1"));
    f.grid()->playChannel(f.reg.addDevice("10.0.0.2"));
    // Sound is open on cell 0, and the grid records it.
    f.cell(0)->applySoundState(true);
    QVERIFY(f.grid()->isSoundOn());

    // Clicking talk on cell 1 ends the sound open on cell 0. Cell 1 is not left talking.
    QTest::mouseClick(f.cell(1)->console()->talkButton(), Qt::LeftButton);
    QVERIFY(!f.grid()->isSoundOn());
    QVERIFY(!f.cell(0)->isVoiceOpen());
    QVERIFY(!f.cell(1)->isTalkOn());

    f.cell(0)->setTalkState(true);
    f.grid()->setTalkOpen(true);
    // With talk open on cell 0, clicking sound on cell 1 ends that talk.
    QTest::mouseClick(f.cell(1)->console()->voiceButton(), Qt::LeftButton);
    QVERIFY(!f.grid()->isTalkOpen());
    QVERIFY(!f.cell(0)->isTalkOn());

    // The close button unbinds the cell.
    QTest::mouseClick(f.cell(1)->console()->closeButton(), Qt::LeftButton);
    QVERIFY(!f.cell(1)->isBound());
}

void tst_VideoForm::remoteSettingByKind()
{
    CellFixture f;
    // Both library entries are stubbed to succeed, so the only thing tested is whether a request
    // is sent.
    m_library->zk.getConfig = [](int, int, int, const char *, int, int *) { return 0; };
    m_library->zk.sendCommand = [](int, int, const char *) { return 0; };

    LiveDevice *camera = f.reg.addDevice("10.0.0.1");
    // The login handle appears as the first number in the logged text, as in "get 17 300".
    camera->loginHandle = 17;
    LiveDevice *cloud = f.reg.addDevice("CLOUD01", DeviceKind::SingleById);
    f.grid()->playChannel(camera);
    f.grid()->playChannel(cloud);
    // Every menu action whose text matches is triggered. Nothing happens if none matches.
    auto trigger = [](VideoForm *c, const char *text) {
        for (QAction *a : c->menu()->actions()) {
            if (a->text() == QLatin1String(text))
                a->trigger();
        }
    };
    trigger(f.cell(0), "Remote Setting");
    QCOMPARE(commandsSent(*m_library), QStringList{QStringLiteral("get 17 300")});
    trigger(f.cell(1), "Remote Setting");
    // Nothing to configure there: said, in a box that does not block.
    QVERIFY(f.cell(1)->findChild<QMessageBox *>(QStringLiteral("remoteSettingUnavailable")));
    // Neither the clock command on the cloud cell nor any entry on the free cell 5 sends anything,
    // so the count stays at 1.
    trigger(f.cell(1), "Sync.time");
    trigger(f.cell(5), "Remote Setting");
    QCOMPARE(commandsSent(*m_library).size(), 1);
    trigger(f.cell(0), "Sync.time");
    QCOMPARE(commandsSent(*m_library).size(), 2);
    // The clock command goes out as send command 1005, and its text is the clock request.
    QVERIFY(commandsSent(*m_library)
                    .last()
                    .startsWith(QStringLiteral("send 17 1005 <REQUEST_PARAM")));
}

// "Remote Setting" from a cell and "Remote configuration" from the device
// list: a logged-in camera is asked for its network block (whose answer
// opens the dialog); anything else says why nothing opens.
void tst_VideoForm::remoteSettingSaysWhy_data()
{
    // Kind and state are stored as int codes, turned into codes by kindCode and stateCode and back
    // by kindFromCode and DeviceState(), so the data columns need no enum metatypes.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("said"); // empty: the request goes out
    const QString notLoggedIn = QStringLiteral("The device is not logged in");
    const QString noPages = QStringLiteral("This device has no settings pages here");
    const int camera = kindCode(DeviceKind::SingleByAddress);
    // Only an online camera with a nonzero handle sends the request. A refused log-in, offline
    // state or handle 0 each give the not-logged-in text. The three other kinds give the no-pages
    // text whatever their state.
    QTest::newRow("camera logged in")
            << camera << 17 << stateCode(DeviceState::Online) << QString();
    QTest::newRow("camera whose log-in failed")
            << camera << 17 << stateCode(DeviceState::LoginRefused) << notLoggedIn;
    QTest::newRow("camera offline")
            << camera << 17 << stateCode(DeviceState::Offline) << notLoggedIn;
    QTest::newRow("camera without a handle")
            << camera << 0 << stateCode(DeviceState::Online) << notLoggedIn;
    QTest::newRow("video server") << kindCode(DeviceKind::VideoServer) << 17
                                  << stateCode(DeviceState::Online) << noPages;
    QTest::newRow("decoder") << kindCode(DeviceKind::Decoder) << 17
                             << stateCode(DeviceState::Online) << noPages;
    QTest::newRow("camera by cloud identifier")
            << kindCode(DeviceKind::SingleById) << 17 << stateCode(DeviceState::Online) << noPages;
}

void tst_VideoForm::remoteSettingSaysWhy()
{
    QFETCH(int, kind);
    QFETCH(int, handle);
    QFETCH(int, state);
    QFETCH(QString, said);
    m_library->zk.getConfig = [](int, int, int, const char *, int, int *) { return 0; };
    // The expected log is one network-block request when nothing is said, and empty otherwise.
    const QStringList request
            = said.isEmpty() ? QStringList{QStringLiteral("get 17 300")} : QStringList();

    // The cell's menu.
    {
        CellFixture f;
        LiveDevice *device = f.reg.addDevice("10.0.0.1", kindFromCode(kind));
        device->loginHandle = handle;
        device->state = DeviceState(state);
        f.grid()->playChannel(device);
        for (QAction *a : f.cell(0)->menu()->actions())
            if (a->text() == QLatin1String("Remote Setting"))
                a->trigger();
        auto *box = f.cell(0)->findChild<QMessageBox *>(QStringLiteral("remoteSettingUnavailable"));
        // When there is no box, the empty string matches a row that expects the request.
        QCOMPARE(box ? box->text() : QString(), said);
        QCOMPARE(commandsSent(*m_library), request);
    }
    // Calls from the cell's menu are cleared so the device list's part is compared on its own.
    m_library->clearCalls();

    // The device list's menu.
    RegistryFixture reg;
    reg.addGroup("Default", 1);
    // The device is set up before the page is built, so the list already holds its item.
    LiveDevice *device = reg.addDevice("10.0.0.1", kindFromCode(kind));
    device->loginHandle = handle;
    device->state = DeviceState(state);
    FakeLiveStreams streams;
    setLiveStreams(&streams);
    MainView page(nullptr, &reg.registry, &reg.store);
    page.resize(1029, 740);
    page.layoutWidgets();
    MainviewDeviceList *list = page.deviceList();
    QStandardItem *item = list->deviceItem(QStringLiteral("10.0.0.1"));
    QVERIFY(item);
    list->treeView()->setCurrentIndex(item->index());
    // The slot is called directly, acting on the current index selected above.
    list->onMenuDevRemote();
    auto *box = list->findChild<QNvrWebMessageBox *>();
    QVERIFY(box);
    // The box exists in both cases, but it is visible only when there is a reason to show.
    QCOMPARE(box->isVisible(), !said.isEmpty());
    if (!said.isEmpty())
        QCOMPARE(static_cast<QLabel *>(box->textLabel())->text(), said);
    QCOMPARE(commandsSent(*m_library), request);
    setLiveStreams(nullptr);
}

void tst_VideoForm::clockRequestText()
{
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The Time field holds the date as eight digits and the time with colons, each part
    // zero-padded (hour 5 becomes 05). The first two line breaks are CR LF; the last is LF only.
    // The zone field is compared as a fixed string.
    QCOMPARE(VideoForm::clockRequestText(t),
             QByteArray("<REQUEST_PARAM\r\nTime=\"20260304 05:06:07\"\r\nTimeZone=\"4800\"\n/>"));
}

QTEST_MAIN(tst_VideoForm)
#include "tst_VideoForm.moc"
