// The camera's video pages over a recording device library: the capability
// table read from the stream lists, the encode page's lists, look-ups, save
// checks and the Encode text it sends (golden file, escaping included).
#include "RemoteCfgFixture.h"

#include "devconfig/RemoteConfigData.h"
#include "media/RegionEditor.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/MD_PrivacyHide_Widget.h"
#include "remotecfg/MD_VideoCode_Widget.h"
#include "remotecfg/MD_VideoCollect_Widget.h"
#include "remotecfg/VideoCapTable.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QtTest>

using namespace rctest;

namespace {

// The one camera handle every test uses: it goes to registerCamera and showDialog and into every
// onRemoteConfigReply, so each reply is addressed to the dialog the test opened.
constexpr int kHandle = 62;
// Page id passed to selectPage and page() for the encode page. The capture page uses 300 and the
// privacy-mask page uses 307, both written inline.
constexpr int kEncodePage = 302;

// Collects a combo's texts in index order, so one QCOMPARE checks both which items are offered and
// their order.
QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// One slot as "resolution/format/stream/dBr/minBr/maxBr/dFr/minFr/maxFr/def[/control/iframe]".
QString slotText(const VideoCapTable &t, int i)
{
    // An empty slot prints as "-", so the expected lists in capTable_data can mark gaps, such as a
    // skipped piece or the slot after a trailing ';'.
    const auto &e = t.slot(i);
    if (!e)
        return QStringLiteral("-");
    // The first arg call fills %1 and %2 with the two names, and each later arg fills the lowest
    // marker still open, up to %10. Only ten values are printed, so the list's tenth field never
    // shows. For kMain1080 this gives "1080P/H264/0/4096/1024/8192/25/1/25/1": the trailing 1 is
    // isDefault and the list's "0" before it is dropped.
    QString s = QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9/%10")
                        .arg(QString::fromStdString(e->resolution),
                             QString::fromStdString(e->encodeFormat))
                        .arg(e->stream)
                        .arg(e->defaultBitRate)
                        .arg(e->minBitRate)
                        .arg(e->maxBitRate)
                        .arg(e->defaultFrameRate)
                        .arg(e->minFrameRate)
                        .arg(e->maxFrameRate)
                        .arg(e->isDefault);
    // Entries read from the second form add two more fields. For example, "7,<kMain1080>,VBR,50"
    // prints the first-form text followed by "/VBR/50"; its leading 7 appears nowhere in the
    // output.
    if (e->isV2)
        s += QStringLiteral("/%1/%2")
                     .arg(QString::fromStdString(e->bitRateControl))
                     .arg(e->iFrameInterval);
    return s;
}

// One complete first-form entry of eleven fields, marked default. Several capTable rows build on
// it by adding a field, a separator or a leading piece to it.
const char kMain1080[] = "1080P,H264,0,4096,1024,8192,25,1,25,0,1";

// Main: 1080P H264 (default), 720P H264, 1080P H265; sub: 640x360 H264
// (default, 1-30 frames), 352x288 H264; a stream-2 entry.
const char kCaps[] = "<RESPONSE_PARAM><VideoCap CapList=\"1080P,H264,0,4096,1024,8192,25,1,25,0,1;"
                     "720P,H264,0,2048,256,4096,20,1,22,0,0;1080P,H265,0,2048,256,6144,25,1,25,0,0;"
                     "640x360,H264,1,512,64,1024,30,1,30,0,1;352x288,H264,1,256,64,512,15,1,15,0,0;"
                     "320x240,H264,2,128,64,256,10,1,10,0,1;\"/></RESPONSE_PARAM>";

const char kCapsV2[]
        = "<RESPONSE_PARAM><VideoCap CapList=\"1080P,H264,0,4096,1024,8192,25,1,25,0,1;\" "
          "CapListV2=\"0,1080P,H264,0,4096,1024,8192,25,1,25,0,1,VBR,50;0,1080P,H265,0,2048,512,6144,20,1,25,0,0,CBR,60;"
          "0,640x360,H264,1,512,64,1024,30,1,30,0,1,CVBR,70;\"/></RESPONSE_PARAM>";

// Four parameters are substituted into the reply: the main EncodeFormat, the H265plus flag, the
// WDRMode and the main BitRate. Everything else is fixed. The main stream is 1080P, VBR, Initquant
// 30, FrameRate 20. The sub stream is 352x288, CBR, Initquant 40, BitRate 300, FrameRate 12. The
// WDR window runs from 08:00:00 to 18:30:00. DefaultDPrivateData is 1.
QByteArray videoReply(const char *format = "H264",
                      const char *plus = "0",
                      const char *wdrMode = "0",
                      const char *bitRate = "4096")
{
    // Adding a const char * to a QByteArray appends its bytes, so each part is spliced in raw with
    // no quoting. A value containing a quote would break the attribute it lands in.
    return QByteArray(
                   "<Video><Capture Brightness=\"128\" Contrast=\"128\" Saturation=\"128\" Sharpness=\"128\" "
                   "DayNight=\"1\" WhiteBalance=\"0\" BackLight=\"128\"/><Encode>"
                   "<EncodeConfig Stream=\"1\" Resolution=\"1080P\" EncodeFormat=\"")
           + format + "\" BitRateControl=\"VBR\" Initquant=\"30\" BitRate=\"" + bitRate
           + "\" FrameRate=\"20\"/>"
             "<EncodeConfig Stream=\"2\" Resolution=\"352x288\" EncodeFormat=\"H264\" BitRateControl=\"CBR\" "
             "Initquant=\"40\" BitRate=\"300\" FrameRate=\"12\"/>"
             "<AdvanceEncodeConfig EncodeProfile=\"0\" WDRMode=\""
           + wdrMode
           + "\" WDRStartTime=\"08:00:00\" WDREndTime=\"18:30:00\" DisablePrivateData=\"0\" DefaultDPrivateData=\"1\" "
             "H265plus=\""
           + plus
           + "\" DefaultH265plus=\"0\" H265subplus=\"0\" DefaultH265subplus=\"0\"/></Encode></Video>";
}

// The camera's video block: HD capture with IR-cut values and the advanced
// block; `extra` goes into the Capture element.
QByteArray captureReply(const QByteArray &extra = QByteArray())
{
    // The literal before `extra` ends with a space, so `extra` can be bare attributes such as
    // `Foo="1"`. Tests that need other stored values use replace() on this text instead, for
    // example IrcutMode="1" or WhiteBalance="2".
    return "<Video><Capture Brightness=\"100\" Contrast=\"110\" Saturation=\"120\" Sharpness=\"130\" DayNight=\"0\" "
           "WhiteBalance=\"2\" BackLight=\"140\" Switch2A=\"0\" BinningSkip=\"1\" TVSystem=\"0\" HFlip=\"1\" VFlip=\"0\" "
           "Rotation=\"90\" PreventOverexposure=\"1\" IrcutMode=\"1\" IrcutNightStartTime=\"19:30:00\" "
           "IrcutNightEndTime=\"06:15:00\" IrcutKeepColor=\"1\" IrcutLuma=\"2\" IrcutLumaList=\"10,20,30,\" "
           "IrcutDelayValue=\"7\" SoftPhotoresistanceSensitivity=\"2\" soft_pr_luma_day_to_night=\"1\" "
           + extra
           + "/><Encode/><AdvacedMediaConfig><AEConfig AEStep=\"11\" AETolerance=\"12\"/>"
             "<ExposureConfig ExposureMode=\"1\" SemiautoMode=\"0\" ExposureTime=\"3\" DaySystemGain=\"13\" "
             "NightSystemGain=\"14\"/><AWBConfig AWBMode=\"6\" AWBRGain=\"15\" AWBBGain=\"16\"/>"
             "<DRCConfig Mode=\"2\" StrenthTarget=\"17\" DRCStartTime=\"01:02:03\" DRCEndTime=\"04:05:06\"/>"
             "<DenoiseConfig DenoiseMode=\"2\" DenoiseDayStrenth=\"15\" DenoiseNightStrenth=\"4\"/>"
             "<ColorStyle ColorStyleMode=\"0\"/><LDCConfig enable=\"1\" centorX=\"18\" centorY=\"19\" ratio=\"20\"/>"
             "<StarlightConfig enable=\"1\"/><DefogConfig DefogMode=\"1\" DefogValue=\"21\"/>"
             "<DoubleLight WeightCoefficient=\"50\"/></AdvacedMediaConfig></Video>";
}

// The capture reply used with IPC type 100, the video-format form. It stores NTSC, brightness 60
// and offsets 7 and 3.
const char kSdReply[]
        = "<Video><Capture VideoFormat=\"NTSC\" Brightness=\"60\" SaturationCb=\"61\" "
          "SaturationCr=\"62\" Contrast=\"63\" XOffset=\"7\" YOffset=\"3\"/><Encode/></Video>";

} // namespace

// Relies on helpers from PageTestBase: m_dialog, m_messages, child, golden, registerCamera,
// showDialog and the scope calls. FakeLibrary records what the page sends.
class tst_VideoPages : public PageTestBase
{
    Q_OBJECT

    // The encode page of a camera with these tokens, selected, given the
    // capability reply and (when given) the values; null (the requests
    // printed) when the page asked in another order than the capability
    // list (1031) first and the values (501) on its answer.
    MD_VideoCode_Widget *openEncode(const char *tokens,
                                    const char *caps = kCaps,
                                    const QByteArray &values = videoReply())
    {
        // Registering the tokens before showDialog matters, because the tokens decide which
        // controls the page builds, such as the WDR row for "wdr_setting".
        registerCamera(kHandle, tokens);
        showDialog(kHandle);
        // A failed selection makes the helper return null, and the calling test then fails at
        // QVERIFY(page).
        if (!m_dialog->selectPage(kEncodePage))
            return nullptr;
        // QList::value returns an empty string for an out-of-range index, so an empty sent list
        // fails this comparison instead of indexing past the end.
        if (FakeLibrary::sent().value(FakeLibrary::sent().size() - 1) != QLatin1String("c1031")) {
            qWarning() << "the selection sent" << FakeLibrary::sent();
            return nullptr;
        }
        // Clearing the log here means the check below sees only what the capability reply itself
        // triggered.
        FakeLibrary::clear();
        // The capability text goes in first, because the page asks for the values only after it
        // has the list.
        m_dialog->onRemoteConfigReply(kHandle, caps, CMD_CTRL_MEDIA_CAPABILITY);
        // Exactly one request must follow, the value request 501. Any extra or missing request
        // makes this helper return null.
        if (FakeLibrary::sent() != QStringList{"g501"}) {
            qWarning() << "the capability list's answer sent" << FakeLibrary::sent();
            return nullptr;
        }
        // An empty `values` leaves the page with the capability lists only. None of the shown
        // tests pass one, but the helper allows it.
        if (!values.isEmpty())
            m_dialog->onRemoteConfigReply(kHandle, values.constData(), CMD_MEDIA_CODE_CONFIG);
        // Cleared again so each test's checks on sent() and lastSet() see only its own save or
        // Default.
        FakeLibrary::clear();
        // The cast assumes page(kEncodePage) is an MD_VideoCode_Widget. The tests then look up its
        // controls by object name.
        return static_cast<MD_VideoCode_Widget *>(m_dialog->page(kEncodePage));
    }

    // The capture page of a camera with these tokens and IPC type, filled
    // from the reply.
    MD_VideoCollect_Widget *
    openCapture(const char *tokens, int ipcType, const QByteArray &reply = captureReply())
    {
        // The same handle is registered again on each call. captureAdvancedRows calls this helper
        // twice in one test.
        registerCamera(kHandle, tokens);
        showDialog(kHandle);
        // The IPC type picks the capture variant. The tests use 100 for the video-format form, 101
        // and 102 for the HD form, and 103 for a type the page sends nothing for.
        const QByteArray type = "<RESPONSE_PARAM IPC_Type=\"" + QByteArray::number(ipcType)
                                + "\" DefaultIP=\"127.0.0.11\"/>";
        // The type reply is delivered before page 300 is selected, so the page is chosen for this
        // type before any capture values arrive.
        m_dialog->onRemoteConfigReply(kHandle, type.constData(), CMD_IPC_TYPE);
        if (!m_dialog->selectPage(300))
            return nullptr;
        // The capture values come back under CMD_MEDIA_CODE_CONFIG, the same command id the encode
        // page's values use.
        m_dialog->onRemoteConfigReply(kHandle, reply.constData(), CMD_MEDIA_CODE_CONFIG);
        FakeLibrary::clear();
        // The page counts as opened only if it is the stack's current widget. A selection that
        // left another page showing yields null.
        auto *page = static_cast<MD_VideoCollect_Widget *>(m_dialog->page(300));
        return m_dialog->pageStack()->currentWidget() == page ? page : nullptr;
    }
    // Looks up a named child of page 300, so capture and rowShown work on whichever capture page
    // the last openCapture filled.
    template<class T> T *capture(const char *name) { return child<T>(m_dialog->page(300), name); }
    bool rowShown(const char *name)
    {
        // Visibility is checked relative to the page rather than the screen, so it does not depend
        // on the dialog window being shown. A row hidden through a parent also counts as not
        // shown.
        return capture<QWidget>(name)->isVisibleTo(m_dialog->page(300));
    }

private slots:
    // Qt Test calls init before every test function and before every data row, so each row starts
    // a fresh scope.
    void init() { startScope(); }
    void cleanup() { endScope(); }

    // The lists by table: slots, the two forms, skipped pieces, the cap.
    void capTable_data()
    {
        // "list" is the first form, "hasV2" says whether the second form is present, and "v2" is
        // the second-form text.
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("hasV2");
        QTest::addColumn<QString>("v2");
        QTest::addColumn<QStringList>("expected"); // the first slots, "-" for empty
        // "filled" is the expected filledCount(): the number of slots holding an entry, not the
        // number of slots touched.
        QTest::addColumn<int>("filled");

        const QString full = QString::fromLatin1(kMain1080);
        const QString entry = QStringLiteral("1080P/H264/0/4096/1024/8192/25/1/25/1");
        // The plain case: eleven fields go to slot 0, with the tenth field not kept in the printed
        // text.
        QTest::newRow("11 fields") << full << false << QString() << QStringList{entry} << 1;
        QTest::newRow("12 fields: the rest ignored")
                << full + ",99" << false << QString() << QStringList{entry} << 1;
        // A ten-field piece leaves slot 0 empty and the complete entry lands in slot 1. So a bad
        // piece still uses up its slot, yet filledCount stays 1.
        QTest::newRow("10 fields skipped, slot kept")
                << "1080P,H264,0,4096,1024,8192,25,1,25,0;" + full << false << QString()
                << QStringList{"-", entry} << 1;
        QTest::newRow("trailing ;")
                << full + ";" << false << QString() << QStringList{entry, "-"} << 1;
        // Fourteen fields in the second form: a leading field, the eleven of kMain1080, then VBR
        // and 50. The leading 7 is dropped.
        QTest::newRow("14 fields, second form") << QString() << true << "7," + full + ",VBR,50"
                                                << QStringList{entry + "/VBR/50"} << 1;
        QTest::newRow("13 fields in the second form")
                << QString() << true << "7," + full + ",VBR" << QStringList{"-"} << 0;
        // Here hasV2 is true but the second-form text is only 13 characters long, and the table
        // falls back to the first form.
        QTest::newRow("second form of 13 characters: first form used")
                << full << true << QStringLiteral("0,1,2,3,4,5,6") << QStringList{entry} << 1;
        QTest::newRow("second form not flagged: first form used")
                << full << false << "7," + full + ",VBR,50" << QStringList{entry} << 1;
        QTest::newRow("empty") << QString() << false << QString() << QStringList{"-"} << 0;
        // Traced through the expected text. The names keep their spaces (" H265 "). " 12a" reads
        // as 12, with the leading space skipped and reading stopped at 'a'. "-5" stays -5, "x"
        // reads as 0 and "+7" as 7.
        QTest::newRow("numbers read like the device writes them")
                << QStringLiteral("720P, H265 ,1, 12a,-5,x,+7,1,30,0,1") << false << QString()
                << QStringList{"720P/ H265 /1/12/-5/0/7/1/30/1"} << 1;
        // Stream 2 entries are kept in the table even though the encode page never offers them
        // (see encodeLists).
        QTest::newRow("stream 2 stored")
                << QStringLiteral("QCIF,H264,2,1,1,1,1,1,1,0,1") << false << QString()
                << QStringList{"QCIF/H264/2/1/1/1/1/1/1/1"} << 1;
        // A 40-character resolution is stored as its first 31 characters.
        QTest::newRow("names cut to 31 characters")
                << QString(40, 'R') + ",H264,0,1,1,1,1,1,1,0,0" << false << QString()
                << QStringList{QString(31, 'R') + "/H264/0/1/1/1/1/1/1/0"} << 1;
        QStringList forty;
        for (int i = 0; i < 40; ++i)
            forty << QStringLiteral("R%1,H264,0,1,1,1,1,1,1,0,0").arg(i);
        // Of 40 valid pieces only the first 32 are stored. capTable checks that slot 31 holds R31,
        // so pieces are kept in list order.
        QTest::newRow("40 pieces: 32 kept") << forty.join(';') << false << QString()
                                            << QStringList{"R0/H264/0/1/1/1/1/1/1/0"} << 32;
    }
    void capTable()
    {
        QFETCH(QString, list);
        QFETCH(bool, hasV2);
        QFETCH(QString, v2);
        QFETCH(QStringList, expected);
        QFETCH(int, filled);
        VideoCapTable t;
        // A stale entry is loaded first. Rows whose slot 0 comes out "-" or different from it
        // prove that a second load replaces everything rather than merging.
        t.load("stale,H264,0,1,1,1,1,1,1,0,1", false, "");
        t.load(list.toStdString(), hasV2, v2.toStdString());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(slotText(t, i), expected[i]);
        QCOMPARE(t.filledCount(), filled);
        // Only the 40-piece row fills all 32 slots. Its last slot must hold R31, the 32nd piece.
        if (filled == 32)
            QCOMPARE(slotText(t, 31), QStringLiteral("R31/H264/0/1/1/1/1/1/1/0"));
    }

    // Look-ups: exact and case-sensitive, first match, defaults per stream.
    void capLookups()
    {
        VideoCapTable t;
        // Stream 0 has two "A" H264 entries: the first with default bitrate 1 and not default, the
        // second with bitrate 2 and marked default. It also has "a" with bitrate 3. Stream 1 has a
        // default B (4) and stream 2 a default C (5).
        t.load("A,H264,0,1,1,1,1,1,1,0,0;A,H264,0,2,1,1,1,1,1,0,1;a,H264,0,3,1,1,1,1,1,0,0;"
               "B,H264,1,4,1,1,1,1,1,0,1;C,H264,2,5,1,1,1,1,1,0,1",
               false,
               "");
        QVERIFY(t.match("H264", "A", 0));
        // match returns the first matching entry (bitrate 1), not the default one (bitrate 2).
        QCOMPARE(t.match("H264", "A", 0)->defaultBitRate, 1);
        QCOMPARE(t.match("H264", "a", 0)->defaultBitRate, 3);
        // The format must match exactly: "h264" finds nothing. The stream must match too: "A" on
        // stream 1 finds nothing.
        QVERIFY(!t.match("h264", "A", 0));
        QVERIFY(!t.match("H264", "A", 1));
        // defaultEntry chooses by the last field per stream: bitrate 2 for stream 0, even though a
        // non-default A comes before it.
        QCOMPARE(t.defaultEntry(0)->defaultBitRate, 2);
        QCOMPARE(t.defaultEntry(1)->defaultBitRate, 4);
        QCOMPARE(int(t.entriesOf(0).size()), 3);
        // Stream 2 has one entry in the table, although the page offers none of them.
        QCOMPARE(int(t.entriesOf(2).size()), 1);
    }

    // The lists come from the capability reply: formats and resolutions once
    // each, stream 2 never offered; the values from 501 with the resolution
    // rule; the sub frame rates end at the main list's top.
    void encodeLists()
    {
        // The "wdr_setting" token is given, so the WDR row exists on this page.
        MD_VideoCode_Widget *page = openEncode("wdr_setting");
        QVERIFY(page);
        QCOMPARE(m_dialog->pageStack()->currentWidget(), page);
        auto *mainFormat = child<QComboBox>(page, "mainFormat");
        auto *mainRes = child<QComboBox>(page, "mainResolution");
        auto *subRes = child<QComboBox>(page, "subResolution");
        auto *mainRate = child<QComboBox>(page, "mainFrameRate");
        auto *subRate = child<QComboBox>(page, "subFrameRate");
        // kCaps has two H264 entries and one H265 entry for stream 0, yet each format appears
        // once. The same holds for the resolutions: 1080P appears twice in the list but once here.
        QCOMPARE(items(mainFormat), (QStringList{"H264", "H265"}));
        QCOMPARE(items(mainRes), (QStringList{"1080P", "720P"}));
        QCOMPARE(items(subRes), (QStringList{"640x360", "352x288"}));
        QCOMPARE(child<QComboBox>(page, "mainBitRateControl")->currentText(),
                 QStringLiteral("VBR"));
        QCOMPARE(child<QLineEdit>(page, "mainIFrame")->text(), QStringLiteral("30"));
        QCOMPARE(child<QLineEdit>(page, "mainBitRate")->text(), QStringLiteral("4096"));
        QCOMPARE(mainRate->currentText(), QStringLiteral("20"));
        // The range comes from the 1080P H264 stream-0 entry: min 1024, max 8192.
        QCOMPARE(child<QLabel>(page, "mainBitRateRange")->text(),
                 QStringLiteral("(1024-8192)kbps"));
        // The sub stream shows the stored 352x288 and its rate 12. Its range, 64-512, comes from
        // that entry.
        QCOMPARE(subRes->currentText(), QStringLiteral("352x288"));
        QCOMPARE(subRate->currentText(), QStringLiteral("12"));
        QCOMPARE(child<QLabel>(page, "subBitRateRange")->text(), QStringLiteral("(64-512)kbps"));

        // 720P H264: its entry fills rate, bitrate and range.
        mainRes->setCurrentText(QStringLiteral("720P"));
        // The 720P entry's max frame rate is 22, so the list now ends at 22. The current 20 stays
        // because it is still offered.
        QCOMPARE(mainRate->itemText(mainRate->count() - 1), QStringLiteral("22"));
        QCOMPARE(mainRate->currentText(), QStringLiteral("20"));
        // The new entry's default bitrate 2048 replaces 4096, and the label shows the entry's
        // 256-4096 range.
        QCOMPARE(child<QLineEdit>(page, "mainBitRate")->text(), QStringLiteral("2048"));
        QCOMPARE(child<QLabel>(page, "mainBitRateRange")->text(), QStringLiteral("(256-4096)kbps"));
        // Sub 640x360 allows 30 frames; the main list ends at 22.
        subRes->setCurrentText(QStringLiteral("640x360"));
        // The 640x360 sub entry allows up to 30 frames, but the sub list is capped at the main
        // list's top, 22.
        QCOMPARE(subRate->itemText(subRate->count() - 1), QStringLiteral("22"));
        QCOMPARE(subRate->currentText(), QStringLiteral("1")); // 30 not offered: the first item
        // H265 has no 720P entry: choosing it changes nothing.
        mainRes->setCurrentText(QStringLiteral("1080P"));
        // Picking H265 on 1080P first uses the H265 1080P entry. The typed 777 then stands for a
        // value the next look-up must not overwrite.
        mainFormat->setCurrentText(QStringLiteral("H265"));
        child<QLineEdit>(page, "mainBitRate")->setText(QStringLiteral("777"));
        mainRes->setCurrentText(QStringLiteral("720P"));
        // H265 has no 720P entry in kCaps. The look-up finds nothing, so the typed bitrate stays.
        QCOMPARE(child<QLineEdit>(page, "mainBitRate")->text(), QStringLiteral("777"));
    }

    // Save checks in table order, each number against its own label: the I
    // frame interval 1-200, the bitrate the range of the camera's entry for
    // the shown format and resolution (1080P H264 main: 1024-8192, 352x288
    // sub: 64-512); the refusal names the stream and field; the number sent
    // is the one checked.
    void encodeSaveChecks_data()
    {
        QTest::addColumn<QString>("mainIFrame");
        QTest::addColumn<QString>("mainBitRate");
        QTest::addColumn<QString>("subIFrame");
        QTest::addColumn<QString>("subBitRate");
        // Each message is the box title and text joined by '|', as m_messages records them.
        QTest::addColumn<QString>("message"); // empty: sent
        const QString iframe = QStringLiteral(
                "Error|Main Stream I Frame Interval(1-200): enter a whole number from 1 to 200.");
        const QString mainRate = QStringLiteral(
                "Error|Main Stream Bitrate(1024-8192)kbps: enter a whole number from 1024 to 8192.");
        const QString subRate = QStringLiteral(
                "Error|Sub Stream Bitrate(64-512)kbps: enter a whole number from 64 to 512.");
        struct Row
        {
            const char *name, *mainI, *mainB, *subI, *subB;
            QString message;
        } rows[] = {
                {"I frame 0", "0", "4096", "40", "300", iframe},
                {"I frame empty", "", "4096", "40", "300", iframe},
                {"I frame 201", "201", "4096", "40", "300", iframe},
                {"I frame 3a", "3a", "4096", "40", "300", iframe},
                {"I frame 1", "1", "4096", "40", "300", QString()},
                {"I frame 200", "200", "4096", "40", "300", QString()},
                {"main bitrate 8193", "30", "8193", "40", "300", mainRate},
                {"main bitrate 1023", "30", "1023", "40", "300", mainRate},
                {"main bitrate 500, in no list of this camera", "30", "500", "40", "300", mainRate},
                {"bitrates at the bounds", "30", "1024", "40", "512", QString()},
                {"bitrates at the other bounds", "30", "8192", "40", "64", QString()},
                {"sub I frame 0",
                 "30",
                 "8192",
                 "0",
                 "64",
                 QStringLiteral("Error|Sub Stream I Frame Interval(1-200): enter a whole number "
                                "from 1 to 200.")},
                {"sub bitrate 513", "30", "8192", "40", "513", subRate},
                {"sub bitrate 63", "30", "8192", "40", "63", subRate},
                {"sub bitrate 2000", "30", "8192", "40", "2000", subRate},
        };
        // Each row's name doubles as the data tag Qt Test prints.
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.mainI << r.mainB << r.subI << r.subB << r.message;
    }
    void encodeSaveChecks()
    {
        QFETCH(QString, mainIFrame);
        QFETCH(QString, mainBitRate);
        QFETCH(QString, subIFrame);
        QFETCH(QString, subBitRate);
        QFETCH(QString, message);
        // No tokens are given, so neither WDR row takes part in the save.
        MD_VideoCode_Widget *page = openEncode("");
        QVERIFY(page);
        child<QLineEdit>(page, "mainIFrame")->setText(mainIFrame);
        child<QLineEdit>(page, "mainBitRate")->setText(mainBitRate);
        child<QLineEdit>(page, "subIFrame")->setText(subIFrame);
        child<QLineEdit>(page, "subBitRate")->setText(subBitRate);
        // The message log is cleared so that last() and isEmpty() below see only this save.
        m_messages->messages.clear();
        page->onSaveBtnClicked();
        if (!message.isEmpty()) {
            QCOMPARE(m_messages->last(), message);
            // A refused save sends nothing, not even a partial set.
            QVERIFY(FakeLibrary::sent().isEmpty());
            return;
        }
        QVERIFY(m_messages->messages.isEmpty());
        // An accepted save sends exactly one request, 523, with no refresh or other request added.
        QCOMPARE(FakeLibrary::sent(), QStringList{"s523"});
        // lastSet returns the text of the latest set call with this command.
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_VIDEO_ENCODE_CONFIG);
        QVERIFY(text.contains(
                "Initquant=\""
                + QByteArray::number(VideoCapTable::numberField(mainIFrame.toStdString()))
                + "\"\nBitRate=\"" + mainBitRate.toLatin1() + "\""));
    }

    // The whole text: H265+ sent as H265 with its flag, the stored WDR window
    // with wdr_setting and a timed mode; then the camera's answer reported.
    void encodeGolden()
    {
        // The stored format is H265 with H265plus="1", WDRMode 2 and main bitrate 2048.
        MD_VideoCode_Widget *page
                = openEncode("wdr_setting", kCaps, videoReply("H265", "1", "2", "2048"));
        QVERIFY(page);
        // "H265+" is only shown when the list offers it; else H265.
        QCOMPARE(child<QComboBox>(page, "mainFormat")->currentText(), QStringLiteral("H265"));
        auto *format = child<QComboBox>(page, "mainFormat");
        // An "H265+" item is added by hand and the same values are delivered again. The page then
        // selects it, because the stored H265plus flag is 1.
        format->addItem(QStringLiteral("H265+"));
        m_dialog->onRemoteConfigReply(
                kHandle, videoReply("H265", "1", "2", "2048").constData(), CMD_MEDIA_CODE_CONFIG);
        QCOMPARE(format->currentText(), QStringLiteral("H265+"));
        // With wdr_setting the stored mode 2 is item 2, and the timed mode enables the start time.
        QCOMPARE(child<QComboBox>(page, "wdrMode")->currentIndex(), 2);
        QVERIFY(child<QTimeEdit>(page, "wdrStart")->isEnabled());
        child<QComboBox>(page, "wdrMode")->setCurrentIndex(2);
        // The bitrate control is changed before the save so the golden text shows CVBR for the
        // main stream.
        child<QComboBox>(page, "mainBitRateControl")->setCurrentText(QStringLiteral("CVBR"));
        page->onSaveBtnClicked();
        // The whole 523 text is compared byte for byte with the golden file.
        QCOMPARE(FakeLibrary::lastSet(CMD_SET_VIDEO_ENCODE_CONFIG),
                 golden("encode_523_h265plus.txt"));
        // A Result 0 answer under the set command yields the success message. The expected text
        // keeps the dialog's own spelling.
        m_dialog->onRemoteConfigReply(
                kHandle, "<RESPONSE_PARAM Result=\"0\"/>", CMD_SET_VIDEO_ENCODE_CONFIG);
        QCOMPARE(m_messages->last(), QStringLiteral("Successe|Configuration successe"));
    }

    // WDR with and without its two flags: what is shown and what is sent.
    void encodeWdr_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<QByteArray>("stored");
        // -2 means the WDR combo is hidden, so there is no index to check.
        QTest::addColumn<int>("shown");       // index, -1 none; -2 row hidden
        QTest::addColumn<int>("choose");      // index chosen before the save, -1 none
        QTest::addColumn<QByteArray>("sent"); // WDRMode, WDRStartTime, WDREndTime
        // Without wdr_setting the row is hidden, yet the stored mode 2 and both stored times are
        // still sent.
        QTest::newRow("no wdr_setting: stored values back")
                << QByteArray("") << QByteArray("2") << -2 << -1
                << QByteArray("2|08:00:00|18:30:00");
        QTest::newRow("timed mode shown, Enable sent with the stored times")
                << QByteArray("wdr_setting") << QByteArray("2") << 2 << 1
                << QByteArray("1|08:00:00|18:30:00");
        QTest::newRow("mode 1") << QByteArray("wdr_setting") << QByteArray("1") << 1 << -1
                                << QByteArray("1|08:00:00|18:30:00");
        // With wdr_notime_setting the stored mode 2 matches no item. The combo shows index -1, and
        // the save sends 2 rather than -1.
        QTest::newRow("no time: stored 2 has no item, sent back, never -1")
                << QByteArray("wdr_setting wdr_notime_setting") << QByteArray("2") << -1 << -1
                << QByteArray("2|08:00:00|18:30:00");
        QTest::newRow("no time: Disable chosen")
                << QByteArray("wdr_setting wdr_notime_setting") << QByteArray("2") << -1 << 0
                << QByteArray("0|08:00:00|18:30:00");
    }
    void encodeWdr()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(QByteArray, stored);
        QFETCH(int, shown);
        QFETCH(int, choose);
        QFETCH(QByteArray, sent);
        MD_VideoCode_Widget *page = openEncode(
                tokens.constData(), kCaps, videoReply("H264", "0", stored.constData()));
        QVERIFY(page);
        auto *wdr = child<QComboBox>(page, "wdrMode");
        // Only the hidden case skips the index check. Every other row compares the exact index, -1
        // included.
        if (shown == -2)
            QVERIFY(wdr->isHidden());
        else
            QCOMPARE(wdr->currentIndex(), shown);
        // The start time is shown only with wdr_setting and without any token containing "notime".
        // An empty token string hides it too.
        QCOMPARE(child<QTimeEdit>(page, "wdrStart")->isHidden(),
                 !tokens.contains("wdr_setting") || tokens.contains("notime"));
        // The new index is set before the save, so the row's sent mode is the chosen item's.
        if (choose >= 0)
            wdr->setCurrentIndex(choose);
        page->onSaveBtnClicked();
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_VIDEO_ENCODE_CONFIG);
        const QList<QByteArray> parts = sent.split('|');
        // The three WDR attributes are consecutive lines of the sent text. On failure, VERIFY2
        // prints the whole text.
        QVERIFY2(text.contains("WDRMode=\"" + parts[0] + "\"\nWDRStartTime=\"" + parts[1]
                               + "\"\nWDREndTime=\"" + parts[2] + "\""),
                 text.constData());
    }

    // Default: the default entries of both streams, with the second form's
    // bitrate control and I frame interval; the sub list ends at the main
    // stream's chosen rate and its top is selected.
    void encodeDefault()
    {
        // The stored values say H265 at 2048, so Default has to change both the format and the
        // bitrate to match.
        MD_VideoCode_Widget *page = openEncode("", kCapsV2, videoReply("H265", "0", "0", "2048"));
        QVERIFY(page);
        // Both advanced combos are set away from their defaults first, so the checks below prove
        // Default resets them.
        child<QComboBox>(page, "baseProfile")->setCurrentIndex(1);
        child<QComboBox>(page, "privateData")->setCurrentIndex(0);
        // The slot name keeps the page's spelling.
        page->onDefualtParBtnClicked();
        QCOMPARE(child<QComboBox>(page, "baseProfile")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>(page, "privateData")->currentIndex(), 1); // DefaultDPrivateData 1
        QCOMPARE(child<QComboBox>(page, "mainFormat")->currentText(), QStringLiteral("H264"));
        QCOMPARE(child<QComboBox>(page, "mainResolution")->currentText(), QStringLiteral("1080P"));
        QCOMPARE(child<QComboBox>(page, "mainFrameRate")->currentText(), QStringLiteral("25"));
        QCOMPARE(child<QComboBox>(page, "mainBitRateControl")->currentText(),
                 QStringLiteral("VBR"));
        QCOMPARE(child<QLineEdit>(page, "mainIFrame")->text(), QStringLiteral("50"));
        QCOMPARE(child<QLineEdit>(page, "mainBitRate")->text(), QStringLiteral("4096"));
        // The sub default entry asks for 30 frames, but the sub list ends at the main stream's
        // chosen 25. The top item, 25, is selected.
        QCOMPARE(child<QComboBox>(page, "subFrameRate")->currentText(), QStringLiteral("25"));
        QCOMPARE(child<QComboBox>(page, "subBitRateControl")->currentText(),
                 QStringLiteral("CVBR"));
        QCOMPARE(child<QLineEdit>(page, "subIFrame")->text(), QStringLiteral("70"));
        // Default only fills the controls. Nothing is sent until a save.
        QVERIFY(FakeLibrary::sent().isEmpty());
    }

    // A camera whose main stream goes up to 16384 kbps: the range shown, and
    // 16000 typed is taken whole and sent.
    void encodeRangeFromTheList()
    {
        // This list gives the main 1080P H264 entry a range of 2048-16384.
        MD_VideoCode_Widget *page = openEncode(
                "",
                "<RESPONSE_PARAM><VideoCap CapList=\"1080P,H264,0,4096,2048,16384,25,1,25,0,1;"
                "352x288,H264,1,256,64,512,15,1,15,0,1\"/></RESPONSE_PARAM>",
                videoReply());
        QVERIFY(page);
        QCOMPARE(child<QLabel>(page, "mainBitRateRange")->text(),
                 QStringLiteral("(2048-16384)kbps"));
        child<QLineEdit>(page, "mainBitRate")->clear();
        // keyClicks types character by character, so any validator or length limit on the field
        // applies to "16000", just as it would for an operator.
        QTest::keyClicks(child<QLineEdit>(page, "mainBitRate"), QStringLiteral("16000"));
        page->onSaveBtnClicked();
        QVERIFY(m_messages->messages.isEmpty());
        // The five digits arrive whole and within the entry's range, so the save sends them with
        // no message.
        QVERIFY(FakeLibrary::lastSet(CMD_SET_VIDEO_ENCODE_CONFIG).contains("BitRate=\"16000\""));
    }

    // Names from the camera's list go back escaped.
    void encodeEscapes()
    {
        // The XML reader turns &quot; and &amp; into the characters " and &, so the resolution
        // name becomes A"B&C. The save must write the entities back.
        MD_VideoCode_Widget *page = openEncode(
                "",
                "<RESPONSE_PARAM><VideoCap CapList=\"A&quot;B&amp;C,H264,0,4096,1024,8192,25,1,25,0,1;"
                "S,H264,1,512,64,1024,30,1,30,0,1\"/></RESPONSE_PARAM>",
                videoReply());
        QVERIFY(page);
        page->onSaveBtnClicked();
        QVERIFY(FakeLibrary::lastSet(CMD_SET_VIDEO_ENCODE_CONFIG)
                        .contains("Resolution=\"A&quot;B&amp;C\""));
    }

    // The stored masks as the renderer draws them: each area on its own
    // (a mask at the left or top edge is drawn, an empty one does not end
    // the list), device numbers cut to 7 characters.
    void maskStoredAreas_data()
    {
        // The 16 values are four areas of x, y, width and height, in order.
        QTest::addColumn<QString>("values"); // 16, comma-separated
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("one area") << "100,80,320,200,0,0,0,0,0,0,0,0,0,0,0,0"
                                  << QByteArray("100,80,320,200;") << 1;
        QTest::newRow("left and top edge") << "0,0,320,200,0,50,60,70,0,0,0,0,0,0,0,0"
                                           << QByteArray("0,0,320,200;0,50,60,70;") << 2;
        QTest::newRow("empty area between") << "10,10,20,20,0,0,0,0,30,30,40,40,0,0,0,0"
                                            << QByteArray("10,10,20,20;30,30,40,40;") << 2;
        // An area with zero width ("10,10,0,20") or zero height ("10,10,20,0") is skipped, and
        // only 5,5,5,5 is drawn.
        QTest::newRow("no width or height")
                << "10,10,0,20,10,10,20,0,5,5,5,5,0,0,0,0" << QByteArray("5,5,5,5;") << 1;
        // A negative x drops the area, and since it is the only one the text is empty.
        QTest::newRow("negative position")
                << "-1,10,20,20,0,0,0,0,0,0,0,0,0,0,0,0" << QByteArray() << 0;
        QTest::newRow("8 digits cut")
                << "12345678,1,2,3,0,0,0,0,0,0,0,0,0,0,0,0" << QByteArray("1234567,1,2,3;") << 1;
        QTest::newRow("none") << "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0" << QByteArray() << 0;
    }
    void maskStoredAreas()
    {
        QFETCH(QString, values);
        QFETCH(QByteArray, text);
        QFETCH(int, count);
        // Value-initialised, so any value a row leaves out is 0.
        std::array<int, 16> v{};
        const QStringList parts = values.split(',');
        // Every row must hold exactly 16 comma-separated values. A shorter one would index past
        // the list.
        for (int i = 0; i < 16; ++i)
            v[size_t(i)] = parts[i].toInt();
        // Set to -1 first, so the zero-count rows prove the function writes the count rather than
        // leaving it untouched.
        int areas = -1;
        QCOMPARE(MD_PrivacyHide_Widget::storedAreasText(v, &areas), text);
        QCOMPARE(areas, count);
    }

    // The renderer's text back to 16 values, and the 529 text.
    void maskSaveText()
    {
        // The ";;" piece is empty and is skipped, so the third piece fills the second area
        // (v[4]-v[7]). The third area, v[8] onward, stays 0.
        const auto v = MD_PrivacyHide_Widget::splitAreaText("0,0,320,200;;640,360,99999999,12;");
        QCOMPARE(v[0], 0);
        QCOMPARE(v[2], 320);
        QCOMPARE(v[4], 640);
        // 99999999 has eight digits and is kept as its first seven, 9999999.
        QCOMPARE(v[6], 9999999); // cut to 7 characters
        QCOMPARE(v[7], 12);
        QCOMPARE(v[8], 0);
        QCOMPARE(MD_PrivacyHide_Widget::maskText(v), golden("mask_529_two.txt"));
        // An all-zero array gives exactly 32 attributes whose value is "0".
        QVERIFY(MD_PrivacyHide_Widget::maskText({}).count("=\"0\"") == 32);
    }

    // Picture <-> preview scaling both ways: a rectangle drawn on the
    // preview, saved in picture pixels and drawn again lands within one
    // preview pixel; a stored mask keeps its place across a save.
    void maskScaling_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("view");
        // 1920 picture pixels over 381 preview pixels is about 5 per preview pixel. This is the
        // coarsest case, and it makes the save tolerance 6.
        QTest::newRow("1080p in 381x214") << QSize(1920, 1080) << QSize(381, 214);
        QTest::newRow("720p in 560x420") << QSize(1280, 720) << QSize(560, 420);
        QTest::newRow("D1 in 704x576 (1:1)") << QSize(704, 576) << QSize(704, 576);
        // Here the picture is smaller than the preview, so one picture pixel spans more than one
        // preview pixel.
        QTest::newRow("CIF in 777x555 (enlarged)") << QSize(352, 288) << QSize(777, 555);
    }
    void maskScaling()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, view);
        RegionEditor editor;
        // The editor's surface is the preview size. appendRegionsText takes the picture size
        // separately and scales to it.
        editor.setSurfaceSize(view.width(), view.height());
        editor.setEditing(1);
        // For 381x214 this is QRect(76, 53, 127, 71). Its right() is 202 and its bottom() is 123,
        // because QRect counts the last pixel inside.
        const QRect drawn(view.width() / 5, view.height() / 4, view.width() / 3, view.height() / 3);
        // The press, the move with 1 as its second argument, and the release together make one
        // finished rectangle, checked by finishedCount.
        editor.onMouse(RegionEditor::MsgLeftDown,
                       0,
                       RegionEditor::packPosition(drawn.left(), drawn.top()));
        editor.onMouse(RegionEditor::MsgMove,
                       1,
                       RegionEditor::packPosition(drawn.right(), drawn.bottom()));
        editor.onMouse(RegionEditor::MsgLeftUp,
                       0,
                       RegionEditor::packPosition(drawn.right(), drawn.bottom()));
        QCOMPARE(editor.finishedCount(), 1);
        QByteArray text;
        // The rectangle goes out in picture pixels, in the same text form splitAreaText reads.
        editor.appendRegionsText(&text, picture);
        // What the camera stores, drawn again on a fresh preview.
        int count = 0;
        // Splitting and re-joining gives the text the camera would hand back, so this row
        // exercises the full loop from save to redraw.
        const QByteArray stored = MD_PrivacyHide_Widget::storedAreasText(
                MD_PrivacyHide_Widget::splitAreaText(text), &count);
        QCOMPARE(count, 1);
        RegionEditor again;
        again.setSurfaceSize(view.width(), view.height());
        again.setEditing(1);
        // A fresh editor draws the stored area, scaled from picture back to preview pixels.
        again.setRegions(stored.constData(), count, picture);
        const RegionEditor::Region &r = again.region(0);
        const RegionEditor::Region &o = editor.region(0);
        // Each corner may move by at most one preview pixel in the round trip.
        QVERIFY2(qAbs(r.x1 - o.x1) <= 1 && qAbs(r.y1 - o.y1) <= 1 && qAbs(r.x2 - o.x2) <= 1
                         && qAbs(r.y2 - o.y2) <= 1,
                 qPrintable(QStringLiteral("%1,%2-%3,%4 vs %5,%6-%7,%8")
                                    .arg(r.x1)
                                    .arg(r.y1)
                                    .arg(r.x2)
                                    .arg(r.y2)
                                    .arg(o.x1)
                                    .arg(o.y1)
                                    .arg(o.x2)
                                    .arg(o.y2)));
        // Saved again unchanged, the picture values stay put (within the
        // picture pixels of one preview pixel).
        QByteArray second;
        again.appendRegionsText(&second, picture);
        const auto a = MD_PrivacyHide_Widget::splitAreaText(text),
                   b = MD_PrivacyHide_Widget::splitAreaText(second);
        // Ceiling of picture width over view width, at least 1. For 1920 over 381: (1920 + 380) /
        // 381 = 6. For 1280 over 560 it is 3. For 704 over 704 it is 1, and for 352 over 777 the
        // division gives 1. The width ratio is used for all four values.
        const int tolerance = qMax(1, (picture.width() + view.width() - 1) / view.width());
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(a[size_t(i)] - b[size_t(i)]) <= tolerance, text + " / " + second);
    }

    // A save keeps the camera's masks the preview cannot draw (a side of at
    // most 10 picture pixels) as they came, after the drawn ones; more than
    // four in all is refused. Through the renderer: 1920x1080 in 480x270.
    void maskSaveKeepsUndrawnMasks_data()
    {
        QTest::addColumn<QString>("stored"); // 16 values
        QTest::addColumn<QRect>("drawn");    // one more rectangle drawn on the preview (null: none)
        QTest::addColumn<QString>("expected"); // 16 values, or empty: refused
        // The 4,4,8,8 mask has sides of at most 10 and is not drawn. It goes after the drawable
        // 400,400,800,400 mask, moving from the first slot to the second.
        QTest::newRow("small mask kept") << "4,4,8,8,400,400,800,400,0,0,0,0,0,0,0,0" << QRect()
                                         << "400,400,800,400,4,4,8,8,0,0,0,0,0,0,0,0";
        // Width 10 counts as undrawable even though it is 1080 high. The drag from 100 to 200
        // covers 100 preview pixels, which is 400 at the 4x scale of 1920 in 480.
        QTest::newRow("thin edge mask kept beside a new one")
                << "0,0,10,1080,0,0,0,0,0,0,0,0,0,0,0,0"
                << QRect(QPoint(100, 100), QPoint(200, 200))
                << "400,400,400,400,0,0,10,1080,0,0,0,0,0,0,0,0";
        // The empty second area closes up, so the third mask moves into the second slot with its
        // values unchanged.
        QTest::newRow("drawable masks unchanged")
                << "0,0,400,400,0,0,0,0,800,600,400,200,0,0,0,0" << QRect()
                << "0,0,400,400,800,600,400,200,0,0,0,0,0,0,0,0";
        // Three drawable masks, one 2x2 mask kept as it is, and one newly drawn make five, so the
        // save is refused.
        QTest::newRow("five in all refused")
                << "0,0,100,100,200,0,100,100,400,0,100,100,0,600,2,2"
                << QRect(QPoint(300, 150), QPoint(400, 250)) << QString();
    }
    void maskSaveKeepsUndrawnMasks()
    {
        QFETCH(QString, stored);
        QFETCH(QRect, drawn);
        QFETCH(QString, expected);
        const QSize picture(1920, 1080);
        std::array<int, 16> values{};
        for (int i = 0; i < 16; ++i)
            values[size_t(i)] = stored.section(',', i, i).toInt();
        RegionEditor editor;
        editor.setSurfaceSize(480, 270);
        editor.setEditing(1);
        int count = 0;
        // The editor is filled as the page would fill it: from the stored values through
        // storedAreasText, scaled to the 480x270 surface.
        const QByteArray text = MD_PrivacyHide_Widget::storedAreasText(values, &count);
        editor.setRegions(text.constData(), count, picture);
        // A null QRect means the row draws nothing new.
        if (!drawn.isNull()) {
            editor.onMouse(RegionEditor::MsgLeftDown,
                           0,
                           RegionEditor::packPosition(drawn.left(), drawn.top()));
            editor.onMouse(RegionEditor::MsgMove,
                           1,
                           RegionEditor::packPosition(drawn.right(), drawn.bottom()));
            editor.onMouse(RegionEditor::MsgLeftUp,
                           0,
                           RegionEditor::packPosition(drawn.right(), drawn.bottom()));
        }
        QByteArray regions;
        editor.appendRegionsText(&regions, picture);
        std::array<int, 16> out{};
        // savedValues merges the editor's rectangles with the camera's original values into `out`.
        // It returns false when the result is refused.
        const bool saved = MD_PrivacyHide_Widget::savedValues(regions, values, out);
        QCOMPARE(saved, !expected.isEmpty());
        if (!saved)
            return;
        QStringList got;
        for (int v : out)
            got << QString::number(v);
        QCOMPARE(got.join(','), expected);
    }

    // Without a picture on the preview a save or clear sends nothing (it
    // would send the empty editor, erasing the camera's masks).
    void maskSaveWithoutPicture()
    {
        // The "video_mask" token is given, so page 307 is built.
        registerCamera(kHandle, "video_mask");
        showDialog(kHandle);
        QVERIFY(m_dialog->selectPage(307));
        // Selecting the mask page asks for 500, and its reply arrives under CMD_MEDIA_CONFIG_BASE.
        QCOMPARE(FakeLibrary::sent().last(), QStringLiteral("g500"));
        m_dialog->onRemoteConfigReply(
                kHandle,
                "<MediaConfig><Video><Mask><MainStream Area1PosX=\"0\" Area1PosY=\"0\" Area1Width=\"100\" "
                "Area1Height=\"100\"/></Mask></Video></MediaConfig>",
                CMD_MEDIA_CONFIG_BASE);
        auto *page = static_cast<MD_PrivacyHide_Widget *>(m_dialog->page(307));
        QCOMPARE(m_dialog->pageStack()->currentWidget(), page);
        // Off from the start: no repaint tick is needed to turn them off.
        QVERIFY(!page->findChild<QPushButton *>("save")->isEnabled());
        QVERIFY(!page->findChild<QPushButton *>("clear")->isEnabled());
        FakeLibrary::clear();
        // The slots are called directly, bypassing the disabled buttons, so the slots themselves
        // must refuse to send.
        page->onSaveBtnClicked();
        page->onClearBtnClicked();
        QVERIFY(FakeLibrary::sent().isEmpty());
        // Each refused call reports an error, and the last one is checked.
        QVERIFY(m_messages->last().startsWith(QStringLiteral("Error|")));
    }

    // Tokens x IPC type -> the variant, what the page shows and the text a
    // save and Default send (golden files).
    void captureTexts_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<int>("ipcType");
        QTest::addColumn<QString>("saved");    // golden file of Save after the refresh
        QTest::addColumn<QString>("defaults"); // golden file of Default
        // Each row pairs tokens and an IPC type with the golden file of the first save. When a row
        // gives no Default file, that row skips the Default step.
        QTest::newRow("basic") << QByteArray("") << 101 << "capture_524_basic.txt"
                               << "capture_524_basic_default.txt";
        QTest::newRow("ir-cut, luma list, rotation") << QByteArray(
                "ircut_setting IRCUT_LUMA_CTL soft_pr_luma_day_to_night Soft_Photoresistance_Sensitivity "
                "video_rotation Prevent_Overexposure")
                                                     << 102 << "capture_524_ircut.txt"
                                                     << "capture_524_ircut_default.txt";
        QTest::newRow("advanced, super starlight, defog") << QByteArray(
                "ircut_setting MEDIA_ADVANCE_CONFIG_SUPPORT SUPER_STARLIGHT_ADD video_defog video_rotation")
                                                          << 101 << "capture_524_advanced.txt"
                                                          << "capture_524_advanced_default.txt";
        QTest::newRow("advanced without starlight and defog")
                << QByteArray("ircut_setting MEDIA_ADVANCE_CONFIG_SUPPORT") << 101
                << "capture_524_advanced_plain.txt" << QString();
        QTest::newRow("advanced without ircut_setting")
                << QByteArray("MEDIA_ADVANCE_CONFIG_SUPPORT") << 101
                << "capture_524_advanced_noircut.txt" << QString();
        QTest::newRow("video format") << QByteArray("") << 100 << "capture_524_videoformat.txt"
                                      << "capture_524_videoformat_default.txt";
        // The MEDIA_ADVANCE token with type 100 gives the advanced layout, yet the save text
        // equals the plain video-format golden file.
        QTest::newRow("video format, advanced layout")
                << QByteArray("MEDIA_ADVANCE_CONFIG_SUPPORT") << 100
                << "capture_524_videoformat.txt" << QString();
    }
    void captureTexts()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(int, ipcType);
        QFETCH(QString, saved);
        QFETCH(QString, defaults);
        // Type 100 gets the SD reply, and every other type gets the HD reply.
        MD_VideoCollect_Widget *page
                = openCapture(tokens.constData(),
                              ipcType,
                              ipcType == 100 ? QByteArray(kSdReply) : captureReply());
        QVERIFY(page);
        // The layout is advanced exactly when the tokens contain "MEDIA_ADVANCE".
        QCOMPARE(page->advancedLayout(), tokens.contains("MEDIA_ADVANCE"));
        page->onSaveBtnClicked();
        // Both sides are compared as QString, so a mismatch prints readable text.
        QCOMPARE(QString::fromUtf8(FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG)),
                 QString::fromUtf8(golden(saved.toLatin1().constData())));
        if (!defaults.isEmpty()) {
            page->onDefualtParBtnClicked();
            QCOMPARE(QString::fromUtf8(FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG)),
                     QString::fromUtf8(golden(defaults.toLatin1().constData())));
            // The controls show what the default sent: a save sends it again
            // (the basic and video-format variants send every value).
            if (!tokens.contains("ircut")) {
                page->onSaveBtnClicked();
                QCOMPARE(FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG),
                         golden(defaults.toLatin1().constData()));
            }
        }
        // No row may raise any message, whether from the save or from Default.
        QVERIFY(m_messages->messages.isEmpty());
    }

    // An IPC type the page does not know: Save and Default send nothing.
    void captureUnknownType()
    {
        // Type 103 is not one the page handles. It opens but sends nothing.
        MD_VideoCollect_Widget *page = openCapture("ircut_setting", 103);
        QVERIFY(page);
        page->onSaveBtnClicked();
        page->onDefualtParBtnClicked();
        // The log was cleared in openCapture, so empty here means neither slot sent a request.
        QVERIFY(FakeLibrary::sent().isEmpty());
        QVERIFY(m_messages->messages.isEmpty());
    }

    // IR-cut: the modes offered per token, the rows of each mode, and
    // Default choosing the item whose mode is "passive".
    void captureIrcutModes_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("defaultIndex");
        // Default picks "passive", which sits at index 2 here. Both the Default text and the next
        // save carry IrcutMode 2.
        QTest::newRow("all") << QByteArray("ircut_setting")
                             << QStringList{"active",
                                            "day and night",
                                            "passive",
                                            "Manual mode",
                                            "Inverse passive"}
                             << 2;
        // WITHOUT_ACTIVE_IRCUT removes "active" and the soft token adds "Soft photosensitive", so
        // "passive" moves to index 1.
        QTest::newRow("without active, soft")
                << QByteArray("ircut_setting WITHOUT_ACTIVE_IRCUT Soft_Photoresistance_Sensitivity")
                << QStringList{"day and night",
                               "passive",
                               "Manual mode",
                               "Inverse passive",
                               "Soft photosensitive"}
                << 1;
        // The camera's mode 1 is none of these: it shows as one more item.
        QTest::newRow("yaotouji") << QByteArray("ircut_setting ircut_yaotouji")
                                  << QStringList{"passive", "Other (1)"} << 0;
        // The advanced layout with WITHOUT_ACTIVE_IRCUT offers no soft item.
        QTest::newRow("advanced without active")
                << QByteArray("ircut_setting WITHOUT_ACTIVE_IRCUT MEDIA_ADVANCE_CONFIG_SUPPORT")
                << QStringList{"day and night", "passive", "Manual mode", "Inverse passive"} << 1;
    }
    void captureIrcutModes()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(QStringList, items);
        QFETCH(int, defaultIndex);
        MD_VideoCollect_Widget *page = openCapture(tokens.constData(), 101);
        QVERIFY(page);
        // The leading :: picks the file-level helper over the QStringList fetched into `items`.
        QCOMPARE(::items(capture<QComboBox>("cbbox_ircutmode")), items);
        page->onDefualtParBtnClicked();
        QCOMPARE(capture<QComboBox>("cbbox_ircutmode")->currentIndex(), defaultIndex);
        // Default sends at once, and what it sends is mode 2.
        QVERIFY(FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG).contains("IrcutMode=\"2\""));
        // What is shown is what the next save sends.
        FakeLibrary::clear();
        // The log is cleared first, so lastSet reads this save's text rather than Default's.
        page->onSaveBtnClicked();
        QVERIFY(FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG).contains("IrcutMode=\"2\""));
    }

    void captureIrcutRows()
    {
        MD_VideoCollect_Widget *page
                = openCapture("ircut_setting IRCUT_LUMA_CTL Soft_Photoresistance_Sensitivity", 101);
        QVERIFY(page);
        // The luma list "10,20,30," gives Disable, 10, 20, 30.
        QCOMPARE(::items(capture<QComboBox>("cbbox_ircutluma")),
                 (QStringList{"Disable", "10", "20", "30"}));
        // The stored IrcutMode 1 shows as "day and night".
        QCOMPARE(capture<QComboBox>("cbbox_ircutmode")->currentText(),
                 QStringLiteral("day and night"));
        QVERIFY(!capture<QTimeEdit>("timeedit_nightstart")
                         ->isEnabled()); // disabled after a refresh
        struct Case
        {
            int mode;
            bool buttons, colortoblack, luma, blacktocolor, delay, times;
        };
        // Each case is a camera mode value, and ircutModeValues maps it to its item index. The
        // table shows the day and night buttons only for mode 3, the time edits only for mode 1,
        // and luma plus delay for modes 2 and 4.
        const Case cases[] = {
                {0, false, false, false, false, false, false},
                {1, false, false, false, false, false, true},
                {2, false, false, true, false, true, false},
                {3, true, false, false, false, false, false},
                {4, false, false, true, false, true, false},
                {5, false, true, false, true, false, false},
        };
        QComboBox *mode = capture<QComboBox>("cbbox_ircutmode");
        // The cases run in order, starting from mode 0 while the page shows mode 1, so each case
        // changes the index from the one before.
        for (const Case &c : cases) {
            mode->setCurrentIndex(page->ircutModeValues().indexOf(c.mode));
            QCOMPARE(rowShown("btn_daymodel"), c.buttons);
            QCOMPARE(rowShown("cbbox_colortoblack"), c.colortoblack);
            QCOMPARE(rowShown("cbbox_ircutluma"), c.luma);
            QCOMPARE(rowShown("cbbox_blacktocolor"), c.blacktocolor);
            QCOMPARE(rowShown("cbbox_ircutdelay"), c.delay);
            QCOMPARE(capture<QTimeEdit>("timeedit_nightend")->isEnabled(), c.times);
        }
        // Day and night buttons: the forced mode as a control.
        page->onBtnDayModelClicked();
        page->onBtnNightModelClicked();
        QCOMPARE(FakeLibrary::sent(), (QStringList{"c1046", "c1046"}));
        // The night button was pressed last, so the last call carries Mode="NightMode".
        QCOMPARE(FakeLibrary::calls().back().text,
                 QByteArray("<REQUEST_PARAM Mode=\"NightMode\" />"));
    }

    // Advanced rows per combo value; 50/60 Hz shutter lists; stored values
    // outside a range: the slider and its field agree.
    void captureAdvancedRows()
    {
        MD_VideoCollect_Widget *page
                = openCapture("MEDIA_ADVANCE_CONFIG_SUPPORT BASE_STARLIGHT_ADD video_defog", 101);
        QVERIFY(page);
        // With TVSystem 0 the second item of the shutter list is "1/30".
        QCOMPARE(capture<QComboBox>("cbbox_exposuretime")->itemText(1),
                 QStringLiteral("1/30")); // TVSystem 0: 60 Hz
        // The stored ExposureTime 3 shows as index 3.
        QCOMPARE(capture<QComboBox>("cbbox_exposuretime")->currentIndex(), 3);
        QVERIFY(rowShown("cbbox_exposuretime") && rowShown("slider_awbrgain")
                && rowShown("timeedit_drcstart") && rowShown("slider_denoiseday")
                && rowShown("slider_centorx") && rowShown("slider_defogvalue"));
        QCOMPARE(capture<QComboBox>("cbbox_starlight")->currentIndex(), 1);
        // NR Day 15 is outside 0-10: the slider holds 10 and says so.
        QCOMPARE(capture<QSlider>("slider_denoiseday")->value(), 10);
        QCOMPARE(capture<QLineEdit>("lineedit_denoiseday")->text(), QStringLiteral("10"));
        // Each combo change below hides only that combo's dependent rows. The DRC mode 1 also
        // shows the strength slider.
        capture<QComboBox>("cbbox_exposuremode")->setCurrentIndex(0);
        QVERIFY(!rowShown("cbbox_exposuretime") && !rowShown("slider_daysystemgain"));
        capture<QComboBox>("cbbox_awbmode")->setCurrentIndex(0);
        QVERIFY(!rowShown("slider_awbrgain"));
        capture<QComboBox>("cbbox_drmode")->setCurrentIndex(1);
        QVERIFY(rowShown("slider_strenthtarget") && !rowShown("timeedit_drcstart"));
        capture<QComboBox>("cbbox_denoisemode")->setCurrentIndex(1);
        QVERIFY(!rowShown("slider_denoisenight"));
        capture<QComboBox>("cbbox_ldcenable")->setCurrentIndex(0);
        QVERIFY(!rowShown("slider_ratio"));
        capture<QComboBox>("cbbox_defogmode")->setCurrentIndex(0);
        QVERIFY(!rowShown("slider_defogvalue"));
        capture<QComboBox>("cbbox_tvsystem")->setCurrentIndex(1);
        // After switching TVSystem to item 1 the list is rebuilt for 50 Hz ("1/25"), and the index
        // falls back to 0 rather than staying at 3.
        QCOMPARE(capture<QComboBox>("cbbox_exposuretime")->itemText(1), QStringLiteral("1/25"));
        QCOMPARE(capture<QComboBox>("cbbox_exposuretime")->currentIndex(), 0);

        // Brightness 300: the slider and its field show 255.
        QVERIFY(openCapture(
                "", 101, captureReply().replace("Brightness=\"100\"", "Brightness=\"300\"")));
        // The stored brightness 300 is above 255, and both the slider and its field show 255.
        QCOMPARE(capture<QLineEdit>("lineedit_brightness")->text(), QStringLiteral("255"));
    }

    // What the operator cannot see or change, and a camera value no item
    // matches, go back as the camera gave them: the save (a slider release
    // where the brightness row is shown) succeeds and sends the value.
    void captureKeepsWhatItCannotShow_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<int>("ipcType");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("sent");  // a line of the text sent
        QTest::addColumn<QString>("unlisted"); // a combo showing no item ("" none)
        // The advanced layout, which hides some HD rows such as white balance and day/night.
        const QByteArray advanced = "ircut_setting MEDIA_ADVANCE_CONFIG_SUPPORT";
        const QByteArray hd = captureReply();
        // Each row edits one attribute of the HD reply and expects that exact attribute back in
        // the sent text.
        auto with = [&hd](const char *from, const char *to) {
            return QByteArray(hd).replace(from, to);
        };
        QTest::newRow("hidden white balance 5")
                << advanced << 101 << with("WhiteBalance=\"2\"", "WhiteBalance=\"5\"")
                << QByteArray("WhiteBalance=\"5\"") << "";
        QTest::newRow("hidden night and day 3")
                << advanced << 102 << with("DayNight=\"0\"", "DayNight=\"3\"")
                << QByteArray("DayNight=\"3\"") << "";
        // With AWB auto the red gain row is hidden, and 150 goes back as stored.
        QTest::newRow("hidden red gain 150 (AWB auto)")
                << advanced << 101
                << with("AWBMode=\"6\" AWBRGain=\"15\"", "AWBMode=\"0\" AWBRGain=\"150\"")
                << QByteArray("AWBRGain=\"150\"") << "";
        // The hidden DRC row still sends "99:00:00" unchanged, though a time edit cannot hold it.
        QTest::newRow("hidden DRC start the edit cannot hold")
                << advanced << 101
                << with("Mode=\"2\" StrenthTarget=\"17\" DRCStartTime=\"01:02:03\"",
                        "Mode=\"0\" StrenthTarget=\"17\" DRCStartTime=\"99:00:00\"")
                << QByteArray("DRCStartTime=\"99:00:00\"") << "";
        QTest::newRow("hidden IR-cut delay 20 (mode active)")
                << QByteArray("ircut_setting") << 101
                << with("IrcutMode=\"1\"", "IrcutMode=\"0\"")
                           .replace("IrcutDelayValue=\"7\"", "IrcutDelayValue=\"20\"")
                << QByteArray("IrcutDelayValue=\"20\"") << "";
        QTest::newRow("disabled night start 25:00:00")
                << QByteArray("ircut_setting") << 101
                << with("IrcutNightStartTime=\"19:30:00\"", "IrcutNightStartTime=\"25:00:00\"")
                << QByteArray("IrcutNightStartTime=\"25:00:00\"") << "";
        // The ircut_yaotouji list lacks mode 1, so the combo shows an "Other (…)" item and sends 1
        // back.
        QTest::newRow("IR-cut mode the list lacks")
                << QByteArray("ircut_setting ircut_yaotouji") << 101 << hd
                << QByteArray("IrcutMode=\"1\"") << "cbbox_ircutmode";
        // Without the advanced tokens the white balance is shown, and stored 9 matches no item.
        QTest::newRow("shown white balance 9")
                << QByteArray("") << 101 << with("WhiteBalance=\"2\"", "WhiteBalance=\"9\"")
                << QByteArray("WhiteBalance=\"9\"") << "cbbox_whitebalance";
        QTest::newRow("video format: horizontal offset 20")
                << QByteArray("") << 100
                << QByteArray(kSdReply).replace("XOffset=\"7\"", "XOffset=\"20\"")
                << QByteArray("XOffset=\"20\"") << "cbbox_xoffset";
    }
    void captureKeepsWhatItCannotShow()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(int, ipcType);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, sent);
        QFETCH(QString, unlisted);
        MD_VideoCollect_Widget *page = openCapture(tokens.constData(), ipcType, reply);
        QVERIFY(page);
        // The combo named by the row must show the camera's value as a selected "Other (n)" item.
        if (!unlisted.isEmpty()) {
            auto *combo = capture<QComboBox>(unlisted.toLatin1().constData());
            QVERIFY(showsUnlistedValue(combo));
            QVERIFY2(combo->currentText().startsWith(QStringLiteral("Other (")),
                     qPrintable(combo->currentText()));
        }
        m_messages->messages.clear();
        // Where the brightness row is shown, releasing its slider saves. The video-format form has
        // no such row, so its save button is clicked instead.
        if (rowShown("slider_brightness")) {
            capture<QSlider>("slider_brightness")->setValue(99);
            emit capture<QSlider>("slider_brightness")->sliderReleased();
        } else {
            capture<QPushButton>("btn_save")->click();
        }
        QCOMPARE(m_messages->messages, QStringList());
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG);
        // The attribute is its own line, followed either by a newline or by " />" when it is the
        // last one.
        QVERIFY2(text.contains("\n" + sent + "\n") || text.contains("\n" + sent + " />"),
                 text.constData());
        // The video-format form has no brightness slider, so it alone is spared the check that 99
        // was sent.
        if (ipcType != 100)
            QVERIFY(text.contains("Brightness=\"99\""));
    }

    // An IR-cut mode the list does not offer (active, on a camera without an
    // active IR-cut) is shown, in the operator's language, as a selected item
    // (never a blank box), and it goes back as it came.
    void unlistedIrcutModeShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        // An empty language name keeps the untranslated text.
        QTest::newRow("English") << ""
                                 << "Other (0)";
        QTest::newRow("Chinese") << "korvane_zh.qm" << QString::fromUtf8("其他 (0)");
        QTest::newRow("Turkish") << "korvane_turkey.qm" << QString::fromUtf8("Diğer (0)");
    }
    void unlistedIrcutModeShown()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        // The language is loaded for this test only. loaded() must be true, or the text checks
        // below would compare against untranslated text.
        const LanguageScope scope(language);
        QVERIFY(scope.loaded());
        // Stored mode 0 (active) on a camera without active IR-cut has no item of its own.
        QVERIFY(openCapture(
                "ircut_setting WITHOUT_ACTIVE_IRCUT",
                101,
                QByteArray(captureReply()).replace("IrcutMode=\"1\"", "IrcutMode=\"0\"")));
        auto *mode = capture<QComboBox>("cbbox_ircutmode");
        QCOMPARE(mode->currentText(), shown);
        // showsWhole checks that the combo shows its whole current text, so a long translation
        // must still fit.
        QVERIFY(showsWhole(mode));
        m_messages->messages.clear();
        capture<QPushButton>("btn_save")->click();
        QCOMPARE(m_messages->messages, QStringList());
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG);
        QVERIFY2(text.contains("IrcutMode=\"0\""), text.constData());
        // A listed mode chosen ("day and night", 1): it goes, and the
        // camera's is no longer offered.
        mode->setCurrentIndex(0);
        // Once a listed mode is chosen, the extra item for the camera's value is gone.
        QCOMPARE(mode->findText(shown), -1);
        capture<QPushButton>("btn_save")->click();
        const QByteArray listed = FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG);
        QVERIFY2(listed.contains("IrcutMode=\"1\""), listed.constData());
    }

    // A hidden row sends what the camera holds: after an accepted save (or
    // Default) what that sent, after a refused one what the camera had.
    void captureHiddenRowsFollowAcceptedSaves_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void captureHiddenRowsFollowAcceptedSaves()
    {
        QFETCH(bool, accepted);
        // The set command with its top bit set stands for the refused answer in the refused row.
        const int answer = accepted ? CMD_SET_VIDEO_CAPTURE_CONFIG
                                    : (CMD_SET_VIDEO_CAPTURE_CONFIG | int(0x80000000u));
        QVERIFY(openCapture("ircut_setting MEDIA_ADVANCE_CONFIG_SUPPORT",
                            101,
                            captureReply().replace("WhiteBalance=\"2\"", "WhiteBalance=\"5\"")));
        // Default: the hidden white balance gets the default text's 0.
        capture<QPushButton>("btn_default")->click();
        QVERIFY(FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG).contains("WhiteBalance=\"0\""));
        m_dialog->onRemoteConfigReply(kHandle, "<RESPONSE_PARAM Result=\"0\"/>", answer);
        // The red gain, shown under manual AWB, saved at 80; then hidden.
        capture<QComboBox>("cbbox_awbmode")->setCurrentIndex(6);
        capture<QSlider>("slider_awbrgain")->setValue(80);
        // Releasing the slider saves, sending the gain 80. The next reply accepts or refuses that
        // save.
        emit capture<QSlider>("slider_awbrgain")->sliderReleased();
        m_dialog->onRemoteConfigReply(kHandle, "<RESPONSE_PARAM Result=\"0\"/>", answer);
        // Item 0 hides the red gain again before the final save.
        capture<QComboBox>("cbbox_awbmode")->setCurrentIndex(0);
        QVERIFY(!rowShown("slider_awbrgain"));
        FakeLibrary::clear();
        capture<QPushButton>("btn_save")->click();
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_VIDEO_CAPTURE_CONFIG);
        // Accepted answers carry the values sent, 0 and 80, into the hidden rows. Refused ones
        // keep the camera's 5 and 15.
        QVERIFY2(text.contains(accepted ? "WhiteBalance=\"0\"" : "WhiteBalance=\"5\""),
                 text.constData());
        QVERIFY2(text.contains(accepted ? "AWBRGain=\"80\"" : "AWBRGain=\"15\""), text.constData());
    }

    // IPC type 100: the video-format form replaces the image sliders.
    void captureVideoFormatForm()
    {
        MD_VideoCollect_Widget *page = openCapture("ircut_setting", 100, kSdReply);
        QVERIFY(page);
        // The video-format slider (slider_nbrightness) is shown in place of the HD one. The TV
        // system, flip and day/night rows are hidden.
        QVERIFY(rowShown("slider_nbrightness") && !rowShown("slider_brightness")
                && !rowShown("cbbox_tvsystem") && !rowShown("cbbox_hflip")
                && !rowShown("cbbox_daynight"));
        // The video-format combo offers only the stored NTSC.
        QCOMPARE(::items(capture<QComboBox>("cbbox_videoproduction")), QStringList{"NTSC"});
        // The stored XOffset 7 shows as the current text.
        QCOMPARE(capture<QComboBox>("cbbox_xoffset")->currentText(), QStringLiteral("7"));
    }

    // A capability reply without usable entries: no format or resolution is
    // offered, and a save names the empty field instead of sending "".
    void encodeEmptyCaps()
    {
        // An empty CapList still passes openEncode, because the page requests 501 after any
        // capability reply.
        MD_VideoCode_Widget *page = openEncode(
                "", "<RESPONSE_PARAM><VideoCap CapList=\"\"/></RESPONSE_PARAM>", videoReply());
        QVERIFY(page);
        QCOMPARE(child<QComboBox>(page, "mainFormat")->count(), 0);
        QCOMPARE(child<QComboBox>(page, "mainResolution")->count(), 0);
        page->onSaveBtnClicked();
        // With nothing to choose, the save stops before sending and reports an error.
        QVERIFY(FakeLibrary::sent().isEmpty());
        QVERIFY(m_messages->last().startsWith(QStringLiteral("Error|")));
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_VideoPages)
#include "tst_VideoPages.moc"
