// The PTZ panel and its preset page: the texts each button sends to the
// selected cell's device, the preset list reply and the call, set and clear
// commands.
#include "FeatureFixture.h"

#include "device/CallbackRecords.h"
#include "liveview/AddPresetDlg.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewPTZWidget.h"
#include "liveview/PTZPresetWidget.h"
#include "liveview/PtzCommands.h"
#include "liveview/PtzPresetName.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Pads the expected XML with runs of spaces, since the panel's texts are compared byte for byte,
// whitespace included.
QByteArray sp(int n)
{
    return QByteArray(n, ' ');
}

// Pads with tab characters, for the same byte-exact comparisons as sp().
QByteArray tb(int n)
{
    return QByteArray(n, '\t');
}

// Expected text for a pan/tilt button: the same speed goes in both panspeed and tiltspeed, so
// move("up", 5) carries 5 twice, with 23-space indents and six tabs before the closing tag.
QByteArray move(const char *name, int speed)
{
    const QByteArray s = QByteArray::number(speed);
    return "<xml>" + sp(23) + "<cmd>" + name + "</cmd>" + sp(23) + "<panspeed>" + s + "</panspeed>"
           + sp(23) + "<tiltspeed>" + s + "</tiltspeed>" + tb(6) + "</xml>";
}

// Expected text for a focus or iris button, with 28 spaces on each side of the cmd element.
QByteArray lens(const char *name)
{
    return "<xml>" + sp(28) + "<cmd>" + name + "</cmd>" + sp(28) + "</xml>";
}

// What a button's release sends after any press text.
const QByteArray kStop = "<xml><cmd>stop</cmd></xml>";

// Turns preset entries into byte arrays so QCOMPARE can show both lists when they differ.
QByteArrayList names(const VEC_PTZPRESET &vec)
{
    QByteArrayList out;
    for (const PtzPresetName &p : vec)
        out << QByteArray(p.name);
    return out;
}

// Texts of the model's rows in order, as the preset page lists them.
QStringList rows(const QStandardItemModel *model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->item(r)->text();
    return out;
}

// Only the texts of the logged PTZ sends, with the device handle of each pair dropped.
QByteArrayList sentTexts()
{
    QByteArrayList out;
    for (const auto &p : LibraryLog::ptz())
        out << p.second;
    return out;
}

} // namespace

class tst_PtzPanel : public QObject
{
    Q_OBJECT
private slots:
    void buttonTexts_data();
    void buttonTexts();
    void recorderChannelGetsPrefixAndReversedZoom();
    void speedComesFromSlider();
    void autoTogglesOnlyWhenSent();
    void freeCellSendsNothing();
    void presetListParsing_data();
    void presetListParsing();
    void presetFilter_data();
    void presetFilter();
    void presetReplyFillsListShownOnNextOpen();
    void callAndDeletePreset();
    void addPreset();
};

// One row per button: its object name and the text its press must send; every direction expects
// speed 5, the slider's starting value.
void tst_PtzPanel::buttonTexts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("pressText");
    QTest::newRow("up") << "m_btnUp" << move("up", 5);
    QTest::newRow("down") << "m_btnDown" << move("down", 5);
    QTest::newRow("left") << "m_btnLeft" << move("left", 5);
    QTest::newRow("right") << "m_btnRight" << move("right", 5);
    QTest::newRow("left up") << "m_btnLeftUp" << move("left_up", 5);
    QTest::newRow("left down") << "m_btnLeftDown" << move("left_down", 5);
    QTest::newRow("right up") << "m_btnRightUp" << move("right_up", 5);
    QTest::newRow("right down") << "m_btnRightDown" << move("right_down", 5);
    // The zoom texts have their own irregular tab and space runs, spelled out here byte for byte.
    QTest::newRow("zoom +") << "m_btnLightAdd"
                            << QByteArray("<xml>" + tb(7) + "<cmd>zoomtele</cmd>" + tb(7)
                                          + "</xml>");
    QTest::newRow("zoom -") << "m_btnLightSub"
                            << QByteArray("<xml>" + tb(7) + sp(3) + tb(1) + "<cmd>zoomwide</cmd>"
                                          + tb(8) + "</xml>");
    QTest::newRow("focus +") << "m_btnFocusAdd" << lens("FocusFarAutoOff");
    QTest::newRow("focus -") << "m_btnFocusSub" << lens("FocusNearAutoOff");
    QTest::newRow("iris +") << "m_btnRangeAdd" << lens("IrisOpenAutoOff");
    QTest::newRow("iris -") << "m_btnRangeSub" << lens("IrisCloseAutoOff");
}

void tst_PtzPanel::buttonTexts()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, pressText);
    PageFixture f;
    // The login handle set below must come back as the handle of the send, proving the text goes
    // to the selected cell's device.
    LiveDevice *camera = f.reg.addDevice("10.1.0.1");
    camera->loginHandle = 7;
    f.build();
    f.show(camera, 0);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    auto *b = panel->findChild<QPushButton *>(button);
    QVERIFY(b);
    // A real press and release: exactly two sends, the button's text, then the stop text.
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
    QCOMPARE(LibraryLog::ptz().size(), 2);
    QCOMPARE(LibraryLog::ptz().at(0).first, 7);
    QCOMPARE(LibraryLog::ptz().at(0).second, pressText);
    QCOMPARE(LibraryLog::ptz().at(1).second, kStop);
}

void tst_PtzPanel::recorderChannelGetsPrefixAndReversedZoom()
{
    PageFixture f;
    // A recorder with four channels; its third channel is shown in cell 1 below.
    f.reg.addDevice(
            "10.1.0.9", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 4);
    LiveDevice *channel = f.reg.channel("10.1.0.9", 3);
    channel->loginHandle = 9;
    f.build();
    f.show(channel, 1);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    // The slots are called directly, press only, so no stop texts are logged between the three
    // sends.
    panel->on_m_btnLightAdd_pressed();
    panel->on_m_btnLightSub_pressed();
    panel->on_m_btnUp_pressed();
    // Every text for a recorder channel is preceded by this line, and channel 3 goes out with
    // channelid 2.
    const QByteArray prefix = "<channelid>2</channelid>\n";
    // On a recorder channel zoom is reversed: the + button sends zoomwide, the − button zoomtele,
    // with 7 and 8 tabs instead of the camera's layout.
    QCOMPARE(sentTexts(),
             (QByteArrayList{prefix + "<xml>" + tb(7) + "<cmd>zoomwide</cmd>" + tb(7) + "</xml>",
                             prefix + "<xml>" + tb(8) + "<cmd>zoomtele</cmd>" + tb(8) + "</xml>",
                             prefix + move("up", 5)}));
}

void tst_PtzPanel::speedComesFromSlider()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.1.0.1");
    f.build();
    f.show(camera, 0);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    // The panel starts at speed 5; the speed stays within 1..10, so slider value 0 gives 1 and 11
    // gives 10.
    QCOMPARE(panel->speed(), 5);
    panel->speedSlider()->setValue(0);
    QCOMPARE(panel->speed(), 1);
    panel->on_m_btnLeft_pressed();
    panel->speedSlider()->setValue(11);
    QCOMPARE(panel->speed(), 10);
    panel->on_m_btnLeft_pressed();
    // Each move carries the speed read at the moment of the press: 1 for the first, 10 for the
    // second.
    QCOMPARE(sentTexts(), (QByteArrayList{move("left", 1), move("left", 10)}));
}

void tst_PtzPanel::autoTogglesOnlyWhenSent()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.1.0.1");
    f.build();
    f.show(camera, 0);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    // The first click sends the auto move and sets the flag; the second sends stop and clears it.
    panel->on_m_btnAuto_clicked();
    QVERIFY(panel->isAutoRunning());
    panel->on_m_btnAuto_clicked();
    QVERIFY(!panel->isAutoRunning());
    QCOMPARE(sentTexts(), (QByteArrayList{move("auto", 5), kStop}));

    // A free cell selected: nothing goes out and the flag stays.
    f.show(camera, 0);
    // Auto is running again after this click, with the camera's cell selected.
    panel->on_m_btnAuto_clicked();
    // Selects cell 3, which holds no device; processEvents delivers the posted event before the
    // next click.
    QCoreApplication::postEvent(f.grid(), new KorvaneEvent(EVENT_CELL_SELECTED, 3));
    QCoreApplication::processEvents();
    LibraryLog::ptz().clear();
    // With no device to send to, the click changes nothing: the flag stays set, as it only toggles
    // when a text goes out.
    panel->on_m_btnAuto_clicked();
    QVERIFY(panel->isAutoRunning());
    QVERIFY(LibraryLog::ptz().isEmpty());
}

void tst_PtzPanel::freeCellSendsNothing()
{
    PageFixture f;
    f.build();
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    LiveDevice *out = nullptr;
    // With a grid but no device on the selected cell, currentChannel gives -2.
    QCOMPARE(panel->currentChannel(&out), -2);
    // Every button of the panel is pressed and released, and none of them may send anything.
    for (QPushButton *b : panel->findChildren<QPushButton *>()) {
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    QVERIFY(LibraryLog::ptz().isEmpty());
    MainviewPTZWidget orphan;
    // A panel not placed on a page gives -1 instead.
    QCOMPARE(orphan.currentChannel(&out), -1);
}

void tst_PtzPanel::presetListParsing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArrayList>("names");
    // The list the parser must leave untouched when it gives up.
    const QByteArrayList before{"old"};
    // Reply layout: a count, then names, each ended by a caret.
    QTest::newRow("three") << QByteArray("3^1^2^5^") << 0 << QByteArrayList{"1", "2", "5"};
    // The count and the names limit each other: a count of 2 with one name gives one entry, and a
    // count of 1 with two names gives one.
    QTest::newRow("count above names") << QByteArray("2^7^") << 0 << QByteArrayList{"7"};
    QTest::newRow("count below names") << QByteArray("1^7^8^") << 0 << QByteArrayList{"7"};
    QTest::newRow("zero empties") << QByteArray("0^") << 0 << QByteArrayList{};
    // An empty name ends the list, so "3^1^^5^" yields only "1".
    QTest::newRow("empty name ends") << QByteArray("3^1^^5^") << 0 << QByteArrayList{"1"};
    QTest::newRow("count not a number") << QByteArray("x^1^") << 0 << QByteArrayList{};
    // Line feeds are dropped before splitting, joining "a\nb" into "ab".
    QTest::newRow("line feeds ignored")
            << QByteArray("2\n^a\nb^c^\n") << 0 << QByteArrayList{"ab", "c"};
    // Names are cut to 63 characters.
    QTest::newRow("long name cut") << QByteArray("1^" + QByteArray(80, 'n') + "^") << 0
                                   << QByteArrayList{QByteArray(63, 'n')};
    // A reply without any caret returns -2 and leaves the previous list as it was.
    QTest::newRow("no caret keeps list") << QByteArray("3 1 2") << -2 << before;
}

void tst_PtzPanel::presetListParsing()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(QByteArrayList, names);
    // Starting from a one-entry list shows whether a reply replaces the list or keeps it.
    VEC_PTZPRESET vec{makePresetName("old")};
    MainviewPTZWidget panel;
    QCOMPARE(panel.AnalyzeData(reply.data(), vec), result);
    QCOMPARE(::names(vec), names);
    // A null reply returns -1.
    QCOMPARE(panel.AnalyzeData(nullptr, vec), -1);
}

void tst_PtzPanel::presetFilter_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("shown");
    // Names starting with a lowercase s or o are hidden; a capital S is shown, and # is shown only
    // as the first character.
    QTest::newRow("number") << QByteArray("12") << true;
    QTest::newRow("s") << QByteArray("s1") << false;
    QTest::newRow("o") << QByteArray("o5") << false;
    QTest::newRow("capital S") << QByteArray("S1") << true;
    QTest::newRow("hash first") << QByteArray("#3") << true;
    QTest::newRow("hash later") << QByteArray("3#") << false;
}

void tst_PtzPanel::presetFilter()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, shown);
    // The free check and the preset page's list must agree: a hidden name adds no row.
    QCOMPARE(isPresetNameShown(name.constData()), shown);
    PTZPresetWidget page;
    VEC_PTZPRESET vec{makePresetName(name)};
    page.setPresetList(&vec);
    QCOMPARE(page.model()->rowCount(), shown ? 1 : 0);
}

void tst_PtzPanel::presetReplyFillsListShownOnNextOpen()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.1.0.1");
    camera->loginHandle = 5;
    f.build();
    f.show(camera, 0);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());

    // The PTZ button shows the (still empty) preset page.
    QCOMPARE(PtzCommands::presetListRequest(),
             QByteArray("<xml>\n<cmd>GetPresetList</cmd>\n</xml>"));
    // The device list's PTZ button brings up the preset page, bound to the selected cell's device.
    f.page->deviceList()->findChild<QPushButton *>(QStringLiteral("m_btnPTZ"))->click();
    QCOMPARE(panel->pageStack()->currentWidget(), static_cast<QWidget *>(panel->presetPage()));
    QCOMPARE(panel->presetPage()->currentChannel(), camera);

    // A reply from handle 6 is ignored, since the shown camera logged in with handle 5.
    std::unique_ptr<DeviceStatusRecord> other = makeDeviceStatusRecord(6, 21, "1^9^", -1, nullptr);
    panel->onPresetListReply(other.get());
    QVERIFY(panel->presetList().empty());
    std::unique_ptr<DeviceStatusRecord> reply
            = makeDeviceStatusRecord(5, 21, "2^1^4^", -1, nullptr);
    // The reply from handle 5 fills the panel's list, but the page's model stays empty until the
    // preset button opens it again.
    panel->onPresetListReply(reply.get());
    QCOMPARE(names(panel->presetList()), (QByteArrayList{"1", "4"}));
    QCOMPARE(panel->presetPage()->model()->rowCount(), 0);
    panel->findChild<QPushButton *>(QStringLiteral("m_btnPreset"))->click();
    // Rows are labelled "Preset point:" followed by the preset name.
    QCOMPARE(rows(panel->presetPage()->model()), (QStringList{"Preset point:1", "Preset point:4"}));
}

void tst_PtzPanel::callAndDeletePreset()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.1.0.1");
    f.build();
    f.show(camera, 0);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    // Handle 0 is accepted here for the camera whose login handle the test leaves unset.
    std::unique_ptr<DeviceStatusRecord> reply
            = makeDeviceStatusRecord(0, 21, "2^3^8^", -1, nullptr);
    panel->onPresetListReply(reply.get());
    panel->showPresetPage(1);
    PTZPresetWidget *page = panel->presetPage();

    // With no row selected, running a preset sends nothing and shows a message box.
    page->on_m_btnPresetRun_clicked();
    QVERIFY(LibraryLog::ptz().isEmpty());
    QVERIFY(page->messageBox()->isVisible());

    // Selects row 1, preset 8; call and clear both name it and carry flag 1.
    page->listView()->setCurrentIndex(page->model()->index(1, 0));
    page->on_m_btnPresetRun_clicked();
    page->on_m_btnPresetDelte_clicked();
    QCOMPARE(
            sentTexts(),
            (QByteArrayList{
                    "<xml><cmd>callpreset</cmd>\n\t\t\t<preset>8</preset>\n\t\t\t<flag>1</flag></xml>",
                    "<xml><cmd>clearpreset</cmd>\n\t\t\t<preset>8</preset>\n\t\t\t<flag>1</flag></xml>"}));
    // A sent clear also removes the row from the page.
    QCOMPARE(rows(page->model()), QStringList{"Preset point:3"});

    // Without a channel record nothing is sent, and the row stays.
    page->setCurrentChannel(nullptr);
    page->listView()->setCurrentIndex(page->model()->index(0, 0));
    LibraryLog::ptz().clear();
    page->on_m_btnPresetDelte_clicked();
    QVERIFY(LibraryLog::ptz().isEmpty());
    QCOMPARE(page->model()->rowCount(), 1);
}

void tst_PtzPanel::addPreset()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice("10.1.0.1");
    f.build();
    f.show(camera, 0);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    panel->showPresetPage(1);
    PTZPresetWidget *page = panel->presetPage();
    AddPresetDlg *dialog = page->addDialog();

    // The edit button opens the add dialog.
    page->on_m_btnPresetEdit_clicked();
    QVERIFY(dialog->isVisible());
    dialog->presetBox()->setCurrentText(QStringLiteral("12"));
    // Escape does not close the dialog; Return accepts it, sends setpreset with the chosen number
    // and adds its row.
    QTest::keyClick(dialog, Qt::Key_Escape); // swallowed
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(
            sentTexts(),
            QByteArrayList{
                    "<xml><cmd>setpreset</cmd>\n\t\t\t<preset>12</preset>\n\t\t\t<flag>1</flag></xml>"});
    QCOMPARE(rows(page->model()), QStringList{"Preset point:12"});

    // The same preset again: nothing happens, the dialog stays open.
    page->on_m_btnPresetEdit_clicked();
    dialog->presetBox()->setCurrentText(QStringLiteral("12"));
    // A preset already in the list is rejected: nothing is sent, the dialog stays open and still
    // shows one row.
    dialog->on_m_btnOK_clicked();
    QVERIFY(dialog->isVisible());
    QCOMPARE(LibraryLog::ptz().size(), 1);
    QCOMPARE(page->model()->rowCount(), 1);

    // A refused set adds no row; the dialog closes.
    f.library.zk.sendControlXml = [](int, const char *) { return -5; };
    // The dialog still open from the duplicate attempt is reused; a refused set closes it without
    // adding a row.
    dialog->presetBox()->setCurrentText(QStringLiteral("13"));
    dialog->on_m_btnOK_clicked();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(page->model()->rowCount(), 1);
}

QTEST_MAIN(tst_PtzPanel)
#include "tst_PtzPanel.moc"
