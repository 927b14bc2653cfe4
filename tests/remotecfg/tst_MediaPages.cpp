// The camera's media pages in their dialog over a recording device library:
// which pages the dialog offers, what each page reads from the media, list
// and light blocks, the set texts it sends (golden files), the checks before
// a save (ranges, corners, combos without item, an audio list that is
// missing), the audio page's two replies in either order, and nothing of a
// camera configured before reaching the next one's pages.
#include "RemoteCfgFixture.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/MD_AudioCode_Widget.h"
#include "remotecfg/MD_FillLight_Widget.h"
#include "remotecfg/MD_MediaStatus_Widget.h"
#include "remotecfg/MD_TimeTitle_Widget.h"
#include "remotecfg/NDX_Wait_Widge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

using namespace rctest;

namespace {

// The handle each test registers its camera under unless it passes another; nothingOfAnotherCamera
// uses the next handle up as a second camera, and the dialog tells replies apart by it.
constexpr int kHandle = 71;

// Wraps a video fragment, and an audio fragment when one is given, in the MediaConfig root the
// pages read from command 500. An empty audio argument leaves the Audio element out entirely, so
// media("", kAudio) gives an empty Video element beside a filled Audio one.
QByteArray media(const QByteArray &video, const QByteArray &audio = QByteArray())
{
    // The conditional yields a QByteArray on both branches so the concatenation works either way;
    // for example media("<X/>") gives <MediaConfig><Video><X/></Video></MediaConfig>.
    return "<MediaConfig><Video>" + video + "</Video>"
           + (audio.isEmpty() ? QByteArray() : "<Audio>" + audio + "</Audio>") + "</MediaConfig>";
}

// An overlay with OSD on, the time at PosX 0 PosY 1 and the title at PosX 1 PosY 0.
// timeTitleFillAndSave expects these to show as corner indexes 2 and 1. The title attribute is
// hexadecimal text that the page decodes for display. Several data rows reuse this block with one
// attribute replaced.
const QByteArray kOverlay
        = "<Overlay Enable=\"1\" Transparency=\"3\"><TimeOverlay PosX=\"0\" PosY=\"1\" "
          "Format=\"hh:mm:ss dd/mm/yyyy\" WeekDisplayEn=\"0\"/><TitleOverlay PosX=\"1\" PosY=\"0\" "
          "Title=\"C7B0C3C541\"/></Overlay>";
// Volume 35 fills the audio capture page's volume field. The Encode values, AAC at 16000 and
// 32000, are the ones kAudioList offers for AAC, so the encode page can select them as listed
// items.
const QByteArray kAudio
        = "<Capture Volume=\"35\"/><Encode Enable=\"1\" SampleRate=\"16000\" EncodeType=\"AAC\" "
          "BitRate=\"32000\"/>";
// Entries are separated by semicolons and fields by commas. The parser keeps the fourth and fifth
// fields raw (AAC gives 16 and 32, as audioList shows). The page offers them times 1000, as 16000
// and 32000.
const QByteArray kAudioList
        = "<RESPONSE_PARAM><AudioCap CapList=\"G711A,1,1,8,64,0;AAC,2,1,16,32,0;\"/></RESPONSE_PARAM>";

} // namespace

// Drives each media page of the dialog without a device. Replies are injected through
// onRemoteConfigReply as if the library had answered, and FakeLibrary records what the page
// requests and sets.
class tst_MediaPages : public PageTestBase
{
    Q_OBJECT

    // The dialog for a camera of that handle with these tokens (the cache
    // reset for it, as the main window does), the page selected.
    RemoteCfg_Widget *select(const char *tokens, int page, int handle = kHandle)
    {
        // The capability tokens are registered before the dialog is shown, so the page tree it
        // builds reflects them.
        registerCamera(handle, tokens);
        showDialog(handle);
        // Clearing after the dialog opens drops its opening requests. FakeLibrary::sent() then
        // holds only what the selected page asks for; audioEncode relies on exactly two entries.
        FakeLibrary::clear();
        // A page the tree does not offer cannot be selected; the null result makes the caller's
        // QVERIFY fail.
        if (!m_dialog->selectPage(page))
            return nullptr;
        return m_dialog->page(page);
    }
    void reply(int cmd, const QByteArray &xml, int handle = kHandle)
    {
        // Delivered as if from the library. The handle lets the dialog tell cameras apart, which
        // nothingOfAnotherCamera checks with a reply under the old handle.
        m_dialog->onRemoteConfigReply(handle, xml.constData(), cmd);
    }
    bool shown(int page) const
    {
        // A page counts as filled only once the stack shows it. Until its replies arrive, the
        // stack shows the wait page, which damagedReplies compares against.
        return m_dialog->pageStack()->currentWidget() == m_dialog->page(page);
    }
    // A page selected and filled from its replies.
    RemoteCfg_Widget *
    openPage(const char *tokens, int page, const QList<QPair<int, QByteArray>> &replies)
    {
        RemoteCfg_Widget *widget = select(tokens, page);
        // Replies are delivered in list order. The order matters for the audio page, which needs
        // both 1031 and 500 before it shows.
        for (const auto &r : replies)
            reply(r.first, r.second);
        // Clearing again means a later save() finds only the set text of that click, not requests
        // made while filling.
        FakeLibrary::clear();
        // Null unless the page both exists and is shown, so one QVERIFY on the result also catches
        // a page whose replies never filled it.
        return widget && shown(page) ? widget : nullptr;
    }
    template<class T> T *field(int page, const char *name)
    {
        T *w = m_dialog->page(page)->findChild<T *>(QLatin1String(name));
        // Looked up by object name. A missing child logs its name, so a null result can be traced
        // in the test log.
        if (!w)
            qWarning("no %s", name);
        return w;
    }
    // Save clicked; the set text sent (empty: nothing sent) and the answer.
    QByteArray save(int page, int cmd)
    {
        // Both the message log and the library log are cleared, so what is read afterwards belongs
        // to this click only.
        m_messages->messages.clear();
        FakeLibrary::clear();
        field<QPushButton>(page, "save")->click();
        // lastSet holds the most recent set text for that command. It is empty when the click sent
        // nothing, for example because a check refused the values.
        const QByteArray sent = FakeLibrary::lastSet(cmd);
        // Only a sent text gets the success reply with Result 0. A refused save therefore leaves
        // just the page's own error message in the log.
        if (!sent.isEmpty())
            reply(cmd, "<RESPONSE_PARAM Result=\"0\"/>");
        return sent;
    }

private slots:
    // Every test function and data row runs between startScope and endScope from the fixture.
    void init() { startScope(); }
    void cleanup() { endScope(); }

    void offeredByCapability_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        // Pages in offered must appear under Media Setup and pages in absent must not, so each row
        // checks both directions.
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("everything")
                << QByteArray("audio_support picture_capture LightBoard_DoublePWM_IPC")
                << QStringList{"Time and Title",
                               "Picture Capture",
                               "Audio Capture",
                               "Audio Encode",
                               "Fill Light",
                               "Media Info"}
                << QStringList{};
        // With no tokens, only the two pages that need no capability remain.
        QTest::newRow("nothing") << QByteArray("") << QStringList{"Time and Title", "Media Info"}
                                 << QStringList{"Picture Capture",
                                                "Audio Capture",
                                                "Audio Encode",
                                                "Fill Light"};
        // no_picture_capture beside picture_capture removes Picture Capture. A control-only light
        // board still offers Fill Light. Without audio_support, both audio pages are gone.
        QTest::newRow("no_picture_capture, control board")
                << QByteArray("picture_capture no_picture_capture LightBoard_LightCtrl_IPC")
                << QStringList{"Time and Title", "Fill Light", "Media Info"}
                << QStringList{"Picture Capture", "Audio Capture", "Audio Encode"};
    }
    void offeredByCapability()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, absent);
        // The returned page is ignored; only the tree the dialog builds for these tokens matters
        // here.
        select(tokens.constData(), 100);
        const QString tree = treeText(*m_dialog);
        // The tree text is read as Name[child,child]. For example, Media Setup[Time and
        // Title,Media Info] splits into two entries. A missing branch yields one empty entry,
        // which fails every offered check.
        const QRegularExpression branch("Media Setup\\[([^\\]]*)\\]");
        const QStringList entries = branch.match(tree).captured(1).split(',');
        for (const QString &page : offered)
            QVERIFY2(entries.contains(page), qPrintable(tree));
        for (const QString &page : absent)
            QVERIFY2(!entries.contains(page), qPrintable(tree));
    }

    void titleHex_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("valid");
        // Plain ASCII: each two hex digits are one byte of the title.
        QTest::newRow("ascii") << QByteArray("616263") << "abc" << true;
        // Upper-case digits are accepted. The bytes are read in the multibyte encoding the row
        // name gives, so two digits are not one character each.
        QTest::newRow("gbk, capital digits")
                << QByteArray("C7B0C3C541") << QString::fromUtf8("前门A") << true;
        QTest::newRow("empty") << QByteArray("") << "" << true;
        // Seven digits: the trailing 6 has no partner and is dropped, leaving 616263.
        QTest::newRow("odd length: last digit ignored") << QByteArray("6162636") << "abc" << true;
        // Decoding stops at the 00 byte, so only 61 is read and the later digits are never used.
        QTest::newRow("stops at a zero byte") << QByteArray("6100620063") << "a" << true;
        // Any non-hex character, a blank included, empties the whole result and reports ok false.
        QTest::newRow("invalid digit") << QByteArray("61zz63") << "" << false;
        QTest::newRow("blank") << QByteArray("61 62") << "" << false;
    }
    void titleHex()
    {
        QFETCH(QByteArray, hex);
        QFETCH(QString, title);
        QFETCH(bool, valid);
        // ok starts at the opposite of the expected value, so the comparison proves titleFromHex
        // actually wrote it.
        bool ok = !valid;
        QCOMPARE(MD_TimeTitle_Widget::titleFromHex(hex.constData(), &ok), title);
        QCOMPARE(ok, valid);
        // The round trip is checked only where it can hold. An empty title, an odd length or a
        // zero byte would not come back as given. titleToHex writes lower case, hence toLower.
        if (valid && !title.isEmpty() && hex.size() % 2 == 0 && !hex.contains("00"))
            QCOMPARE(MD_TimeTitle_Widget::titleToHex(title), hex.toLower());
    }

    // The time and the title on the same edge are refused; "Disable" passes.
    void corners_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("title");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QByteArray>("positions"); // time x, y, title x, y
        // Indexes 0 to 3 are left top, right top, left bottom and right bottom; 4 is Disable. Time
        // and title on the same horizontal edge are refused.
        QTest::newRow("left top, right top") << 0 << 1 << false << QByteArray();
        QTest::newRow("left bottom, right bottom") << 2 << 3 << false << QByteArray();
        // Left top is sent as 0,0 and right bottom as 1,1: PosX picks the side and PosY the edge.
        QTest::newRow("left top, right bottom") << 0 << 3 << true << QByteArray("0,0,1,1");
        QTest::newRow("right bottom, left top") << 3 << 0 << true << QByteArray("1,1,0,0");
        // Disable sends empty PosX and PosY, so the four empty values join to three commas.
        QTest::newRow("both off") << 4 << 4 << true << QByteArray(",,,");
        // The time's pair is empty, and the title's is right top, 1,0.
        QTest::newRow("time off, title top") << 4 << 1 << true << QByteArray(",,1,0");
    }
    void corners()
    {
        QFETCH(int, time);
        QFETCH(int, title);
        QFETCH(bool, sent);
        QFETCH(QByteArray, positions);
        // Every row starts from kOverlay, so only the two combos differ between rows.
        QVERIFY(openPage("", 301, {{500, media(kOverlay)}}));
        field<QComboBox>(301, "timePos")->setCurrentIndex(time);
        field<QComboBox>(301, "titlePos")->setCurrentIndex(title);
        // 525 is the command the overlay page saves with.
        const QByteArray text = save(301, 525);
        if (!sent) {
            QVERIFY(text.isEmpty());
            // A refused pair sends nothing, so save() injects no success reply and this error is
            // the only message.
            QCOMPARE(m_messages->messages, QStringList{"Error|The time and the title is a must"});
            return;
        }
        // The set text puts each attribute on its own line, so PosX and PosY are matched across a
        // newline. The time's pair comes before the title's, which gives the order of the
        // positions column.
        QRegularExpression pos("PosX=\"([^\"]*)\"\nPosY=\"([^\"]*)\"");
        auto it = pos.globalMatch(QString::fromUtf8(text));
        QStringList found;
        while (it.hasNext()) {
            const auto m = it.next();
            found << m.captured(1) << m.captured(2);
        }
        // Empty captures join to nothing, so four disabled values compare equal to ",,,".
        QCOMPARE(found.join(','), QString::fromLatin1(positions));
        QCOMPARE(m_messages->messages, QStringList{"Successe|Configuration successe"});
    }

    void timeTitleFillAndSave()
    {
        QVERIFY(openPage("", 301, {{500, media(kOverlay)}}));
        // kOverlay read back: Enable 1 is index 1 and Transparency 3 is index 3. The time at PosX
        // 0 PosY 1 is left bottom, index 2; the title at PosX 1 PosY 0 is right top, index 1.
        QCOMPARE(field<QComboBox>(301, "osd")->currentIndex(), 1);
        QCOMPARE(field<QComboBox>(301, "overlapInfo")->currentIndex(), 3);
        QCOMPARE(field<QComboBox>(301, "timePos")->currentIndex(), 2);
        QCOMPARE(field<QComboBox>(301, "timeFormat")->currentText(),
                 QString("hh:mm:ss dd/mm/yyyy"));
        QVERIFY(!field<QCheckBox>(301, "showWeek")->isChecked());
        QCOMPARE(field<QComboBox>(301, "titlePos")->currentIndex(), 1);
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString::fromUtf8("前门A"));
        // The golden file fixes the whole set text, including the title re-encoded as hex.
        QCOMPARE(save(301, 525), golden("overlay_525_chinese.txt"));

        // OSD off: the other controls are disabled and go back as the camera
        // gave them, whatever they show; an unknown stored format and
        // positions select no item.
        reply(500,
              media("<Overlay Enable=\"0\" Transparency=\"0\"><TimeOverlay PosX=\"2\" PosY=\"0\" Format=\"odd\" "
                    "WeekDisplayEn=\"1\"/><TitleOverlay PosX=\"0\" PosY=\"7\" Title=\"\"/></Overlay>"));
        // With Enable 0 the position combos are disabled. PosX 2 PosY 0 matches no corner, so the
        // combo shows an extra Other item holding the pair.
        QVERIFY(!field<QComboBox>(301, "timePos")->isEnabled());
        QCOMPARE(field<QComboBox>(301, "timePos")->currentText(), QString("Other (2, 0)"));
        // The unknown format odd likewise gets its own Other item rather than a blank box.
        QCOMPARE(field<QComboBox>(301, "timeFormat")->currentText(), QString("Other (odd)"));
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString());
        // The combos are changed from code, which their disabled state does not prevent. The
        // golden file holds what is sent after that.
        field<QComboBox>(301, "timePos")->setCurrentIndex(4);
        field<QComboBox>(301, "titlePos")->setCurrentIndex(4);
        field<QComboBox>(301, "timeFormat")->setCurrentIndex(0);
        QCOMPARE(save(301, 525), golden("overlay_525_off.txt"));
    }

    // A stored title that is no hexadecimal text shows empty and goes back
    // unchanged unless the operator types a title; a typed quote is escaped.
    void unreadableTitleKept()
    {
        // 4x41 is not hexadecimal, so the title field shows empty.
        QVERIFY(openPage(
                "",
                301,
                {{500,
                  media("<Overlay Enable=\"1\"><TitleOverlay PosX=\"1\" PosY=\"1\" Title=\"4x41\"/></Overlay>")}}));
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString());
        // Left untouched, the unreadable stored title is sent back exactly as stored.
        QVERIFY(save(301, 525).contains("Title=\"4x41\""));
        // Typing replaces the stored title. It is hex-encoded byte by byte, so the quote becomes
        // 22 between 61 and 62, and no raw quote reaches the attribute.
        QTest::keyClicks(field<QLineEdit>(301, "title"), "a\"b");
        QVERIFY(save(301, 525).contains("Title=\"612262\""));
    }

    void audioList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries"); // name/rate/bitrate
        // A list shorter than 11 characters is treated as no list at all, however well formed it
        // is.
        QTest::newRow("10 characters: no list") << "AAC,1,1,16" << QStringList{};
        // At 11 characters parsing begins. Five fields are enough; no trailing sixth field is
        // needed.
        QTest::newRow("11 characters") << "AAC,1,1,8,3" << QStringList{"AAC/8/3"};
        // An entry needs at least five fields and a name. x and AAC,1,1,8 are too short and the
        // third entry has an empty name, so only G711A remains.
        QTest::newRow("short, four fields, empty name skipped")
                << "x;AAC,1,1,8;,1,1,8,64;G711A,1,1,8,64,0" << QStringList{"G711A/8/64"};
        // Equal entries are both kept. A field that is not a number reads as 0.
        QTest::newRow("duplicates kept, non-numbers 0")
                << "AAC,1,1,16,32;AAC,1,1,8,x;PCM,a,b,c,d"
                << QStringList{"AAC/16/32", "AAC/8/0", "PCM/0/0"};
        // Thirty-two N's exceed the 31-character name limit, so only the AAC entry remains.
        QTest::newRow("name over 31 characters skipped")
                << QString(32, 'N') + ",1,1,8,64;AAC,1,1,8,64" << QStringList{"AAC/8/64"};
        // Thirty-three entries are built so that the last one proves the cap of 32.
        QString many;
        for (int i = 0; i < 33; ++i)
            many += QString("E%1,1,1,8,64;").arg(i);
        QStringList first32;
        for (int i = 0; i < 32; ++i)
            first32 << QString("E%1/8/64").arg(i);
        QTest::newRow("33 entries: 32 kept") << many << first32;
    }
    void audioList()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        QStringList got;
        // Each parsed entry carries the raw fourth and fifth fields as sampleRate and bitRate,
        // with no scaling.
        for (const AudioCapEntry &e : MD_AudioCode_Widget::parseAudioCapList(list))
            got << QString("%1/%2/%3").arg(e.name).arg(e.sampleRate).arg(e.bitRate);
        QCOMPARE(got, entries);
    }

    // The page asks for the list and the values, fills itself once both are
    // in (either order), offers the list and saves the golden text.
    void audioEncode_data()
    {
        QTest::addColumn<bool>("listFirst");
        QTest::newRow("1031 first") << true;
        QTest::newRow("500 first") << false;
    }
    void audioEncode()
    {
        QFETCH(bool, listFirst);
        QVERIFY(select("audio_support", 305));
        // Opening the page makes exactly two requests before any reply: the list, 1031, then the
        // media block, 500.
        QCOMPARE(FakeLibrary::sent(), (QStringList{"c1031", "g500"}));
        reply(listFirst ? 1031 : 500, listFirst ? kAudioList : media("", kAudio));
        // After only one of the two replies the page stays hidden, whichever reply came first.
        QVERIFY(!shown(305));
        reply(listFirst ? 500 : 1031, listFirst ? media("", kAudio) : kAudioList);
        QVERIFY(shown(305));
        // Renders a combo as its items joined by commas, then '=' and the current text, for
        // example G711A,AAC=AAC.
        auto items = [&](const char *name) {
            QStringList out;
            for (int i = 0; i < field<QComboBox>(305, name)->count(); ++i)
                out << field<QComboBox>(305, name)->itemText(i);
            return out.join(',') + "=" + field<QComboBox>(305, name)->currentText();
        };
        // The rates offered are the chosen encoder's.
        QCOMPARE(items("encodeType"), QString("G711A,AAC=AAC"));
        // AAC has one entry in kAudioList, so one rate is offered (16 times 1000) and one bit rate
        // (32 times 1000).
        QCOMPARE(items("sampleRate"), QString("16000=16000"));
        QCOMPARE(items("bitRate"), QString("32000=32000"));
        QCOMPARE(save(305, 522), golden("audio_522.txt"));
        QCOMPARE(m_messages->messages, QStringList{"Successe|Configuration successe"});
    }

    // Each encoder offers the sample rates the list gives it, and at each
    // rate the bit rates paired with it; a non-ASCII name goes back in UTF-8.
    void audioRatesPerEncoder_data()
    {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("rate"); // chosen after the encoder ("" none)
        QTest::addColumn<QString>("rates");
        QTest::addColumn<QString>("bitRates");
        // G711A,1,1,8,64 gives exactly one rate, 8000, and one bit rate, 64000.
        QTest::newRow("G711A") << "G711A"
                               << ""
                               << "8000=8000"
                               << "64000=64000";
        // AAC has three entries. Rates 16 and 48 are each offered once. At 16 the two matching
        // entries give bit rates 32000 and 48000, and the first is selected.
        QTest::newRow("AAC") << "AAC"
                             << ""
                             << "16000,48000=16000"
                             << "32000,48000=32000";
        // Choosing 48000 narrows the bit rates to that entry's 128000.
        QTest::newRow("AAC at 48 kHz") << "AAC"
                                       << "48000"
                                       << "16000,48000=48000"
                                       << "128000=128000";
        // The name arrives in UTF-8 in the list reply and must come back in UTF-8 in EncodeType.
        QTest::newRow("non-ASCII name") << QString::fromUtf8("Ägc") << ""
                                        << "22000=22000"
                                        << "24000=24000";
    }
    void audioRatesPerEncoder()
    {
        QFETCH(QString, encoder);
        QFETCH(QString, rate);
        QFETCH(QString, rates);
        QFETCH(QString, bitRates);
        // AAC appears twice at rate 16 to show that a rate is offered once per encoder, while its
        // bit rates accumulate.
        QVERIFY(openPage("audio_support",
                         305,
                         {{1031,
                           QByteArray("<RESPONSE_PARAM><AudioCap CapList=\"G711A,1,1,8,64,0;"
                                      "AAC,2,1,16,32,0;AAC,2,1,16,48,0;AAC,2,1,48,128,0;")
                                   + QString::fromUtf8("Ägc").toUtf8()
                                   + ",3,1,22,24,0;\"/></RESPONSE_PARAM>"},
                          {500, media("", kAudio)}}));
        auto items = [&](const char *name) {
            QStringList out;
            for (int i = 0; i < field<QComboBox>(305, name)->count(); ++i)
                out << field<QComboBox>(305, name)->itemText(i);
            return out.join(',') + "=" + field<QComboBox>(305, name)->currentText();
        };
        field<QComboBox>(305, "encodeType")->setCurrentText(encoder);
        // The rate is chosen after the encoder, so the combo already holds that encoder's rates
        // when the rate is set.
        if (!rate.isEmpty())
            field<QComboBox>(305, "sampleRate")->setCurrentText(rate);
        QCOMPARE(items("sampleRate"), rates);
        QCOMPARE(items("bitRate"), bitRates);
        const QByteArray text = save(305, 522);
        // The text after '=' in each expected column is the current item, so the same column also
        // checks what is sent.
        QVERIFY2(text.contains("EncodeType=\"" + encoder.toUtf8() + "\""), text.constData());
        QVERIFY2(text.contains("SampleRate=\"" + rates.section('=', 1).toUtf8() + "\""),
                 text.constData());
        QVERIFY2(text.contains("BitRate=\"" + bitRates.section('=', 1).toUtf8() + "\""),
                 text.constData());
    }

    // What the operator cannot change (a control disabled or hidden), and a
    // camera value none of a combo's items matches, go back as the camera
    // gave them: the save is not refused and sends the value unchanged.
    void keepsWhatItCannotShow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<int>("blockCmd");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("setCmd");
        QTest::addColumn<QStringList>("sent"); // lines of the text sent, in order
        QTest::addColumn<QString>("unlisted"); // a combo showing no item ("" none)
        // A stored format that no item matches shows as Other and is sent verbatim.
        QTest::newRow("time format no item matches")
                << 301 << QByteArray() << 500
                << media(QByteArray(kOverlay).replace("hh:mm:ss dd/mm/yyyy", "YYYY-MM-DD hh:mm:ss"))
                << 525 << QStringList{"Format=\"YYYY-MM-DD hh:mm:ss\""} << "timeFormat";
        // With the overlay off, transparency 9, both position pairs, the odd format and the
        // unreadable title all go back as received, in this order in the text.
        QTest::newRow("overlay off: its disabled fields as they came")
                << 301 << QByteArray() << 500
                << media("<Overlay Enable=\"0\" Transparency=\"9\"><TimeOverlay PosX=\"0\" "
                         "PosY=\"0\" Format=\"odd\" WeekDisplayEn=\"1\"/><TitleOverlay PosX=\"1\" "
                         "PosY=\"0\" Title=\"4x41\"/></Overlay>")
                << 525
                << QStringList{"Transparency=\"9\"",
                               "PosX=\"0\"\nPosY=\"0\"\nFormat=\"odd\"",
                               "PosX=\"1\"\nPosY=\"0\"\nTitle=\"4x41\""}
                << "";
        // PosX 3 PosY 2 is no corner, so titlePos shows Other and the pair goes back unchanged.
        QTest::newRow("corner no item matches")
                << 301 << QByteArray() << 500
                << media(QByteArray(kOverlay).replace("PosX=\"1\" PosY=\"0\"",
                                                      "PosX=\"3\" PosY=\"2\""))
                << 525 << QStringList{"PosX=\"3\"\nPosY=\"2\"\nTitle="} << "titlePos";
        // With capture off, quality 10 and speed 0 lie outside the ranges that ranges() enforces,
        // yet they are sent because their fields are disabled.
        QTest::newRow("picture capture off: quality 10, speed 0, stream 0")
                << 303 << QByteArray("picture_capture") << 500
                << media("<JpegConfig Enable=\"0\" Stream=\"0\" Quality=\"10\" Framerate=\"0\"/>")
                << 526 << QStringList{"Stream=\"0\"\nQuality=\"10\"\nFramerate=\"0\""} << "";
        // A disabled encoder keeps OPUS, 44100 and 99 even though kAudioList offers none of them.
        QTest::newRow("audio encoding off: the camera's values")
                << 305 << QByteArray("audio_support") << 500
                << media("",
                         "<Encode Enable=\"0\" SampleRate=\"44100\" EncodeType=\"OPUS\" "
                         "BitRate=\"99\"/>")
                << 522 << QStringList{"SampleRate=\"44100\"\nEncodeType=\"OPUS\"\nBitRate=\"99\""}
                << "";
        // Even with encoding on, a rate the list lacks is not refused: it shows as Other and is
        // sent back.
        QTest::newRow("audio sample rate the list lacks")
                << 305 << QByteArray("audio_support") << 500
                << media("",
                         "<Encode Enable=\"1\" SampleRate=\"44100\" EncodeType=\"AAC\" "
                         "BitRate=\"32000\"/>")
                << 522 << QStringList{"SampleRate=\"44100\"\nEncodeType=\"AAC\"\nBitRate=\"32000\""}
                << "sampleRate";
        // With only the control board, the brightness row is hidden, so 150 is sent even though
        // the slider itself keeps 0..100.
        QTest::newRow("hidden light brightness 150")
                << 306 << QByteArray("LightBoard_LightCtrl_IPC") << 1300
                << QByteArray("<LightConfig LightMode=\"1\" LightCtrl=\"1\" LightVal=\"150\"/>")
                << 1301 << QStringList{"LightVal=\"150\""} << "";
    }
    void keepsWhatItCannotShow()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, tokens);
        QFETCH(int, blockCmd);
        QFETCH(QByteArray, block);
        QFETCH(int, setCmd);
        QFETCH(QStringList, sent);
        QFETCH(QString, unlisted);
        QList<QPair<int, QByteArray>> replies;
        // The audio page fills only after the list reply as well, so the list is delivered first.
        if (page == 305)
            replies << qMakePair(1031, QByteArray(kAudioList));
        replies << qMakePair(blockCmd, block);
        QVERIFY(openPage(tokens.constData(), page, replies));
        if (!unlisted.isEmpty()) {
            auto *combo = field<QComboBox>(page, unlisted.toLatin1().constData());
            QVERIFY(showsUnlistedValue(combo));
            QVERIFY2(combo->currentText().startsWith("Other ("), qPrintable(combo->currentText()));
        }
        const QByteArray text = save(page, setCmd);
        QCOMPARE(m_messages->messages, QStringList{"Successe|Configuration successe"});
        // Each expected line is searched from where the previous one matched, so the lines must
        // appear in the listed order. indexOf gives -1 when a line is missing.
        int from = 0;
        for (const QString &line : sent) {
            from = text.indexOf(line.toUtf8(), from);
            QVERIFY2(from >= 0, qPrintable(line + " in " + QString::fromUtf8(text)));
        }
    }

    // A stored time format none of the items offers is shown, in the
    // operator's language, as a selected item (never a blank box), and it
    // goes back as it came.
    void unlistedTimeFormatShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        // An empty file name loads no translation, leaving the English texts.
        QTest::newRow("English") << ""
                                 << "Other (YYYY-MM-DD hh:mm:ss)";
        QTest::newRow("Chinese") << "korvane_zh.qm"
                                 << QString::fromUtf8("其他 (YYYY-MM-DD hh:mm:ss)");
        QTest::newRow("Turkish") << "korvane_turkey.qm"
                                 << QString::fromUtf8("Diğer (YYYY-MM-DD hh:mm:ss)");
    }
    void unlistedTimeFormatShown()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        // The scope is held for the whole test, so the page is built and filled in that language.
        const LanguageScope scope(language);
        QVERIFY(scope.loaded());
        QVERIFY(openPage("",
                         301,
                         {{500,
                           media(QByteArray(kOverlay).replace("hh:mm:ss dd/mm/yyyy",
                                                              "YYYY-MM-DD hh:mm:ss"))}}));
        auto *format = field<QComboBox>(301, "timeFormat");
        QCOMPARE(format->currentText(), shown);
        QVERIFY(showsWhole(format));
        const QByteArray sent = save(301, 525);
        QVERIFY2(sent.contains("Format=\"YYYY-MM-DD hh:mm:ss\""), sent.constData());
        // A listed format chosen: it goes, and the camera's is no longer offered.
        format->setCurrentIndex(0);
        // Once a listed format is chosen, the Other item is removed, so searching for its text
        // gives -1.
        QCOMPARE(format->findText(shown), -1);
        const QByteArray listed = save(301, 525);
        // Item 0's own text is what is sent, whatever the language.
        QVERIFY2(listed.contains("Format=\"" + format->itemText(0).toUtf8() + "\""),
                 listed.constData());
    }

    // The list of a camera configured before is not this camera's: a camera
    // whose reply has no AudioCap shows its own values and refuses to save,
    // as does one whose list holds no usable entry.
    void audioWithoutList_data()
    {
        QTest::addColumn<QByteArray>("capReply");
        QTest::newRow("no AudioCap")
                << QByteArray("<RESPONSE_PARAM><VideoCap CapList=\"x\"/></RESPONSE_PARAM>");
        // Every entry has only two fields, so none survives parsing and the list ends up empty.
        QTest::newRow("no usable entry") << QByteArray(
                "<RESPONSE_PARAM><AudioCap CapList=\"A,1;B,2;C,3;\"/></RESPONSE_PARAM>");
    }
    void audioWithoutList()
    {
        QFETCH(QByteArray, capReply);
        // A first camera fills the cache with a usable list. The second camera's refusal then
        // shows that the earlier list is not reused.
        QVERIFY(openPage("audio_support", 305, {{1031, kAudioList}, {500, media("", kAudio)}}));
        // The first dialog is destroyed before the second camera's is opened.
        m_dialog.reset();
        QVERIFY(openPage(
                "audio_support",
                305,
                {{1031, capReply},
                 {500,
                  media("",
                        "<Encode Enable=\"0\" SampleRate=\"8000\" EncodeType=\"G711U\" BitRate=\"64000\"/>")}}));
        // Only the camera's own encoder, G711U, is offered, and the combo is disabled.
        QCOMPARE(field<QComboBox>(305, "encodeType")->count(), 1);
        QCOMPARE(field<QComboBox>(305, "encodeType")->currentText(), QString("G711U"));
        QVERIFY(!field<QComboBox>(305, "encodeType")->isEnabled());
        // Nothing is sent, and the single message explains that there are no encoders.
        QVERIFY(save(305, 522).isEmpty());
        QCOMPARE(
                m_messages->messages,
                QStringList{
                        "Error|The camera reported no audio encoders; the audio encoding cannot be saved."});
    }

    // Numbers are checked before anything is sent, and the number that
    // passed is sent (not the typed text).
    void ranges_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent"); // empty: refused
        QTest::addColumn<QString>("message");
        const QString volume = "Error|The volume value must be between 1-100 integers";
        const QString quality
                = "Error|The value of the image quality must be between the integers of the [20-100]";
        const QString speed
                = "Error|The value of the snap speed must be between the integers of [1-2]";
        // Volume accepts 1 to 100 inclusive; the set text carries it as the Volume attribute of
        // command 527.
        QTest::newRow("volume 1") << 304 << "volume"
                                  << "1"
                                  << "Volume=\"1\""
                                  << "";
        QTest::newRow("volume 100") << 304 << "volume"
                                    << "100"
                                    << "Volume=\"100\""
                                    << "";
        // Zero, 101, empty text and a trailing letter are all refused with the same message.
        QTest::newRow("volume 0") << 304 << "volume"
                                  << "0"
                                  << "" << volume;
        QTest::newRow("volume 101") << 304 << "volume"
                                    << "101"
                                    << "" << volume;
        QTest::newRow("volume empty") << 304 << "volume"
                                      << ""
                                      << "" << volume;
        QTest::newRow("volume 12a") << 304 << "volume"
                                    << "12a"
                                    << "" << volume;
        // A leading zero is accepted, and the parsed number 50 is sent, not the typed 050.
        QTest::newRow("volume 050") << 304 << "volume"
                                    << "050"
                                    << "Volume=\"50\""
                                    << "";
        // Quality accepts 20 to 100 inclusive, on the picture capture page, command 526.
        QTest::newRow("quality 20") << 303 << "quality"
                                    << "20"
                                    << "Quality=\"20\""
                                    << "";
        QTest::newRow("quality 100") << 303 << "quality"
                                     << "100"
                                     << "Quality=\"100\""
                                     << "";
        QTest::newRow("quality 19") << 303 << "quality"
                                    << "19"
                                    << "" << quality;
        QTest::newRow("quality 101") << 303 << "quality"
                                     << "101"
                                     << "" << quality;
        QTest::newRow("quality empty") << 303 << "quality"
                                       << ""
                                       << "" << quality;
        // Snap speed accepts only 1 and 2 and is sent as the Framerate attribute.
        QTest::newRow("speed 1") << 303 << "speed"
                                 << "1"
                                 << "Framerate=\"1\""
                                 << "";
        QTest::newRow("speed 2") << 303 << "speed"
                                 << "2"
                                 << "Framerate=\"2\""
                                 << "";
        QTest::newRow("speed 0") << 303 << "speed"
                                 << "0"
                                 << "" << speed;
        QTest::newRow("speed 3") << 303 << "speed"
                                 << "3"
                                 << "" << speed;
        // A trailing quote is refused, so it never reaches the attribute.
        QTest::newRow("speed 1\"") << 303 << "speed"
                                   << "1\""
                                   << "" << speed;
    }
    void ranges()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        // One 500 reply feeds both pages: JpegConfig for 303 and Audio for 304. Every value in it
        // is in range, so only the edited field decides the outcome.
        QVERIFY(openPage(
                "audio_support picture_capture",
                page,
                {{500,
                  media("<JpegConfig Enable=\"1\" Stream=\"1\" Quality=\"80\" Framerate=\"1\"/>",
                        kAudio)}}));
        field<QLineEdit>(page, edit.toLatin1().constData())->setText(text);
        // The audio capture page saves with 527 and the picture page with 526.
        const QByteArray out = save(page, page == 304 ? 527 : 526);
        if (sent.isEmpty()) {
            QVERIFY(out.isEmpty());
            QCOMPARE(m_messages->messages, QStringList{message});
        } else {
            // Only the edited attribute is checked here; the golden tests cover the rest of the
            // text.
            QVERIFY2(out.contains(sent.toUtf8()), out.constData());
        }
    }

    void audioCaptureAndPictureGolden()
    {
        QVERIFY(openPage("audio_support picture_capture", 304, {{500, media("", kAudio)}}));
        QCOMPARE(field<QLineEdit>(304, "volume")->text(), QString("35"));
        field<QLineEdit>(304, "volume")->setText("7");
        // The whole set text with volume 7 is fixed by the golden file.
        QCOMPARE(save(304, 527), golden("audio_capture_527.txt"));

        // A stored stream other than 1 is the sub stream; Enable 5 is on.
        QVERIFY(m_dialog->selectPage(303));
        // The picture page is selected directly, keeping the tokens and cache of the audio page,
        // then filled by this reply.
        reply(500, media("<JpegConfig Enable=\"5\" Stream=\"0\" Quality=\"55\" Framerate=\"2\"/>"));
        QVERIFY(shown(303));
        QCOMPARE(field<QComboBox>(303, "enable")->currentIndex(), 1);
        QCOMPARE(field<QComboBox>(303, "source")->currentIndex(), 1);
        QCOMPARE(field<QLineEdit>(303, "quality")->text(), QString("55"));
        // Switched off: the disabled settings go back as the camera gave them.
        field<QComboBox>(303, "enable")->setCurrentIndex(0);
        QVERIFY(!field<QLineEdit>(303, "quality")->isEnabled());
        // Text is written into the disabled field from code; the golden file shows what the save
        // makes of it.
        field<QLineEdit>(303, "quality")->setText("20");
        QCOMPARE(save(303, 526), golden("jpeg_526.txt"));
    }

    void fillLightRows_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<QStringList>("rows");
        // Double PWM adds lightType, the control board adds lightControl, and either PWM board
        // adds brightness.
        QTest::newRow("double PWM and control")
                << QByteArray("LightBoard_DoublePWM_IPC LightBoard_LightCtrl_IPC")
                << QStringList{"lightType", "lightControl", "brightness"};
        QTest::newRow("double PWM")
                << QByteArray("LightBoard_DoublePWM_IPC") << QStringList{"lightType", "brightness"};
        QTest::newRow("single PWM and control")
                << QByteArray("LightBoard_SinglePWM_IPC LightBoard_LightCtrl_IPC")
                << QStringList{"lightControl", "brightness"};
        QTest::newRow("control only")
                << QByteArray("LightBoard_LightCtrl_IPC") << QStringList{"lightControl"};
    }
    void fillLightRows()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(QStringList, rows);
        QVERIFY(openPage(
                tokens.constData(),
                306,
                {{1300, "<LightConfig LightMode=\"1\" LightCtrl=\"1\" LightVal=\"30\"/>"}}));
        QStringList shownRows;
        // isVisibleTo tells hidden rows from shown ones relative to the page, whether or not the
        // dialog is on screen.
        for (const char *name : {"lightType", "lightControl", "brightness"})
            if (field<QWidget>(306, name)->isVisibleTo(m_dialog->page(306)))
                shownRows << name;
        QCOMPARE(shownRows, rows);
        // Hidden rows send their values too.
        QVERIFY(save(306, 1301).contains("LightMode=\"1\"\nLightCtrl=\"1\"\nLightVal=\"30\""));
    }

    // The slider keeps 0..100; a shown combo box without item is refused by
    // name, a hidden one sends back the value the camera gave.
    void fillLightValues()
    {
        QVERIFY(openPage(
                "LightBoard_DoublePWM_IPC LightBoard_LightCtrl_IPC",
                306,
                {{1300, "<LightConfig LightMode=\"2\" LightCtrl=\"1\" LightVal=\"150\"/>"}}));
        // LightVal 150 is clamped by the slider to its maximum of 100, and the value field follows
        // the slider.
        QCOMPARE(field<QSlider>(306, "brightness")->value(), 100);
        QCOMPARE(field<QLineEdit>(306, "brightnessValue")->text(), QString("100"));
        QCOMPARE(save(306, 1301), golden("light_1301.txt"));
        // LightMode 3 matches no light type item, and -5 clamps to 0.
        reply(1300, "<LightConfig LightMode=\"3\" LightCtrl=\"0\" LightVal=\"-5\"/>");
        QCOMPARE(field<QSlider>(306, "brightness")->value(), 0);
        // lightType is shown without an item, so the save is refused and the single message names
        // LightType.
        QVERIFY(save(306, 1301).isEmpty());
        QCOMPARE(m_messages->messages.size(), 1);
        QVERIFY2(m_messages->messages.first().contains("LightType"),
                 qPrintable(m_messages->messages.first()));
        m_dialog.reset();
        QVERIFY(openPage(
                "LightBoard_LightCtrl_IPC",
                306,
                {{1300, "<LightConfig LightMode=\"7\" LightCtrl=\"1\" LightVal=\"40\"/>"}}));
        // With only the control board, lightType is hidden, so mode 7 goes back unchanged rather
        // than being refused.
        QVERIFY(save(306, 1301).contains("LightMode=\"7\"\nLightCtrl=\"1\"\nLightVal=\"40\""));
        // Default changes the controls only.
        FakeLibrary::clear();
        field<QPushButton>(306, "default")->click();
        // Default touches no library call; it only resets the controls.
        QVERIFY(FakeLibrary::calls().empty());
        // The defaults are control index 0 and brightness 50.
        QCOMPARE(field<QComboBox>(306, "lightControl")->currentIndex(), 0);
        QCOMPARE(field<QSlider>(306, "brightness")->value(), 50);
    }

    void mediaInfoFormat_data()
    {
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QByteArray>("sub");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QString>("shown");
        // H265plus 1 marks the main stream as H265+; subplus 0 leaves the sub stream plain.
        QTest::newRow("main H265+, sub H265")
                << QByteArray("H265") << QByteArray("H265")
                << QByteArray("H265plus=\"1\" H265subplus=\"0\"") << "H265+/H265";
        // The flag 2x still marks the main stream as H265+, and subplus 1 marks the sub stream.
        QTest::newRow("both plus")
                << QByteArray("H265") << QByteArray("H265")
                << QByteArray("H265plus=\"2x\" H265subplus=\"1\"") << "H265+/H265+";
        // An empty flag is off. An H264 sub stream gets no plus even with subplus 1.
        QTest::newRow("empty flags")
                << QByteArray("H265") << QByteArray("H264")
                << QByteArray("H265plus=\"\" H265subplus=\"1\"") << "H265/H264";
        // Formats are compared exactly: lower-case h265 and "H265 " with a trailing blank get no
        // plus and are shown as given.
        QTest::newRow("case and blank matter")
                << QByteArray("h265") << QByteArray("H265 ")
                << QByteArray("H265plus=\"1\" H265subplus=\"1\"") << "h265/H265 ";
    }
    void mediaInfoFormat()
    {
        QFETCH(QByteArray, main);
        QFETCH(QByteArray, sub);
        QFETCH(QByteArray, flags);
        QFETCH(QString, shown);
        // A third stream with a bad resolution is included; the main and sub labels still show
        // streams 1 and 2.
        const QByteArray encode
                = "<Encode><EncodeConfig Stream=\"1\" Resolution=\"1920x1080\" EncodeFormat=\""
                  + main
                  + "\" BitRateControl=\"VBR\" Initquant=\"50\" BitRate=\"4096\" FrameRate=\"25\"/>"
                    "<EncodeConfig Stream=\"2\" Resolution=\"640x360\" EncodeFormat=\""
                  + sub
                  + "\" BitRateControl=\"CBR\" Initquant=\"25\" BitRate=\"512\" FrameRate=\"15\"/>"
                    "<EncodeConfig Stream=\"3\" Resolution=\"bad\"/>"
                    "<AdvanceEncodeConfig "
                  + flags + "/></Encode>";
        QVERIFY(openPage("", 308, {{500, media(encode)}}));
        QCOMPARE(field<QLabel>(308, "formatMain")->text() + "/"
                         + field<QLabel>(308, "formatSub")->text(),
                 shown);
        QCOMPARE(field<QLabel>(308, "resolutionMain")->text(), QString("1920x1080"));
        QCOMPARE(field<QLabel>(308, "framerateSub")->text(), QString("15"));
        QCOMPARE(field<QLabel>(308, "controlMain")->text(), QString("VBR"));
    }

    // The cache serves the camera being configured: a reply lacking elements
    // shows nothing of a camera configured before, and saves none of it.
    void nothingOfAnotherCamera()
    {
        QVERIFY(openPage("", 301, {{500, media(kOverlay)}}));
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString::fromUtf8("前门A"));
        m_dialog.reset();
        // A second camera with no tokens is registered under the next handle.
        registerCamera(kHandle + 1, "");
        QVERIFY(select("", 301, kHandle + 1));
        // Its 500 reply carries an empty Video element, so the overlay page receives nothing of
        // its own.
        reply(500, media("", kAudio), kHandle + 1);
        // The page is still shown, with empty values rather than the first camera's.
        QVERIFY(shown(301));
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString());
        // No format item is selected, because the reply gave none.
        QCOMPARE(listedIndex(field<QComboBox>(301, "timeFormat")), -1); // no format given
        // OSD shows index 0, since no Enable was given.
        QCOMPARE(field<QComboBox>(301, "osd")->currentIndex(), 0);
        // A title corner is chosen so the save has a position to send.
        field<QComboBox>(301, "titlePos")->setCurrentIndex(3);
        m_messages->messages.clear();
        field<QPushButton>(301, "save")->click();
        // Whatever was sent must not hold the first camera's title hex; an empty lastSet also
        // passes.
        QVERIFY(!FakeLibrary::lastSet(525).contains("c7b0"));
        // A reply of the camera before reaches nothing.
        reply(500, media(kOverlay), kHandle);
        QCOMPARE(field<QLineEdit>(301, "title")->text(), QString());
    }

    // Damaged and refused replies never fill a page.
    void damagedReplies_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QByteArray>("xml");
        // A truncated XML reply.
        QTest::newRow("500 not xml") << 301 << 500 << QByteArray("<MediaConfig><Video");
        // The root must be MediaConfig; a bare Video root is rejected.
        QTest::newRow("500 wrong root") << 308 << 500 << QByteArray("<Video/>");
        // A MediaConfig without the page's child element is rejected.
        QTest::newRow("500 without child") << 303 << 500 << QByteArray("<MediaConfig/>");
        // The light reply must have a LightConfig root.
        QTest::newRow("1300 wrong root")
                << 306 << 1300 << QByteArray("<LightCfg LightMode=\"1\"/>");
        // An empty list reply blocks the audio page even when a good 500 reply follows.
        QTest::newRow("1031 empty") << 305 << 1031 << QByteArray("");
        // failure(500) is the command under which a refusal of 500 arrives, with no body.
        QTest::newRow("500 refused") << 304 << failure(500) << QByteArray("");
    }
    void damagedReplies()
    {
        QFETCH(int, page);
        QFETCH(int, cmd);
        QFETCH(QByteArray, xml);
        QVERIFY(select("audio_support picture_capture LightBoard_LightCtrl_IPC", page));
        reply(cmd, xml);
        // The audio page waits for both replies, so 500 is delivered as well, showing that the bad
        // list alone keeps the page from filling.
        if (page == 305)
            reply(500, media("", kAudio));
        QVERIFY(!shown(page));
        // The dialog stops waiting and keeps its wait page up instead of a half-filled page.
        QVERIFY(!m_dialog->isWaitingForPage());
        QCOMPARE(m_dialog->pageStack()->currentWidget(),
                 static_cast<QWidget *>(m_dialog->waitPage()));
    }
};

// QTEST_MAIN supplies main() and the application object the widgets need.
QTEST_MAIN(tst_MediaPages)
#include "tst_MediaPages.moc"
