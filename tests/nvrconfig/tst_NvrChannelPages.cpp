// The channel pages (stream, preview), their copy selector and the record
// plan form inside their dialog, against a recording call table: what the
// capability, encode and OSD replies show (tables of replies), the checks
// before Apply, the 2565 and 2555 texts byte for byte, and the selector's
// marks. Channel records of the registry (offline, ONVIF) come from a
// client core of the test's own.
#include "NvrFakes.h"

#include "common/ChannelName.h"
#include "common/DeviceReply.h"
#include "common/Globals.h"
#include "common/TextCodec.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSysCnfChannelSel.h"
#include "nvrconfig/QSysCnfPreviewSetting.h"
#include "nvrconfig/QSysCnfRecordPlan.h"
#include "nvrconfig/QSysCnfStreamSetting.h"
#include "widgets/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace nvrtest;

namespace {

// Handle of the recorder record that every test drives; the recording call table writes it as
// "h=7", which is why every expected call string ends in it.
constexpr int kHandle = 7;

// Main 1920x1080 / 1280x720 H.264, sub 704x576 H.264.
const QByteArray kCaps = "<ChannelInfo>ChannelId=\"%1\";<VideoCap CapList=\""
                         "1920x1080,H.264,0,4096,1024,8192,25,1,25,0,1;"
                         "1280x720,H.264,0,2048,512,4096,20,1,20,0,0;"
                         "704x576,H.264,1,512,128,1024,15,1,15,0,1\"/></ChannelInfo>";

// The capability reply for one zero-based channel index; the three entries are formatted into
// kCaps. Example: caps(2) answers for the channel shown as "3".
QByteArray caps(int channel)
{
    return QString::fromLatin1(kCaps).arg(channel).toLatin1();
}

// An encode reply for one zero-based channel, with main stream 1 and sub stream 2. The defaults
// give the values that kPageConfigs lays out; encode(c, l, "1280x720", 2048) gives those of
// kOwnConfigs.
QByteArray encode(int channel, int lock, const char *mainRes = "1920x1080", int mainRate = 4096)
{
    return QStringLiteral(
                   "<Encode ChannelId=\"%1\" LockPara=\"%2\">"
                   "<EncodeConfig Stream=\"1\" Resolution=\"%3\" EncodeFormat=\"H.264\" BitRateControl=\"CBR\" "
                   "Initquant=\"50\" BitRate=\"%4\" FrameRate=\"12\"/>"
                   "<EncodeConfig Stream=\"2\" Resolution=\"704x576\" EncodeFormat=\"H.264\" "
                   "BitRateControl=\"VBR\" Initquant=\"40\" BitRate=\"512\" FrameRate=\"15\"/></Encode>")
            .arg(channel)
            .arg(lock)
            .arg(QLatin1String(mainRes))
            .arg(mainRate)
            .toLatin1();
}

// 30,000 levels of elements, and a comment that takes a reply past the
// size any reply may have.
const QByteArray kLevels = QByteArray("<n>").repeated(30000) + QByteArray("</n>").repeated(30000);
// The comment is seven bytes longer than DeviceReplyLimits().maxBytes on its own, so any reply
// that contains it is past the limit, whatever else the reply holds.
const QByteArray kPadding = "<!--" + QByteArray(DeviceReplyLimits().maxBytes, ' ') + "-->";
// The UTF-8 byte-order mark. The rows that prefix it expect the same outcome as the bare reply.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// An OSD reply for one channel. OsdTitle is hex text: "616263" shows as "abc" in the osdReplies
// rows. timePos and titlePos close PosX's quote themselves, so "0\" PosY=\"0" becomes PosX="0"
// PosY="0".
QByteArray overlay(int channel,
                   const char *title,
                   const char *format = "yyyy-mm-dd hh:mm:ss",
                   int enable = 1,
                   const char *timePos = "0\" PosY=\"0",
                   const char *titlePos = "1\" PosY=\"1")
{
    // The positional arg() fills %3 to %6 in one call, so a title or format that itself contains
    // "%n" cannot be filled again by a later arg().
    return QStringLiteral(
                   "<Overlay ChannelId=\"%1\" Enable=\"%2\" Transparency=\"1\">"
                   "<TimeOverlay PosX=\"%3\" Format=\"%4\"/>"
                   "<TitleOverlay PosX=\"%5\" OsdTitle=\"%6\" DefaultOsdTitle=\"Camera\"/></Overlay>")
            .arg(channel)
            .arg(enable)
            .arg(QLatin1String(timePos),
                 QLatin1String(format),
                 QLatin1String(titlePos),
                 QLatin1String(title))
            .toLatin1();
}

// The recorder's layout of one EncodeConfig and of one Encode block.
QByteArray encodeConfig(int stream,
                        const char *res,
                        const char *fmt,
                        const char *ctl,
                        const char *iq,
                        const char *rate,
                        const char *fps)
{
    // The bytes the page writes for one stream: attributes split by CRLF, closed by "/>" and CRLF.
    // The apply tests compare the page's output with this byte for byte, so the order and
    // separators here must match the page's.
    return QByteArray("<EncodeConfig\r\nStream=\"") + QByteArray::number(stream)
           + "\"\r\nResolution=\"" + res + "\"\r\nEncodeFormat=\"" + fmt + "\"\r\nBitRateControl=\""
           + ctl + "\"\r\nInitquant=\"" + iq + "\"\r\nBitRate=\"" + rate + "\"\r\nFrameRate=\""
           + fps + "\"\r\n/>\r\n";
}
// Wraps the stream configs for one zero-based channel and its lock. A full apply text is
// "ChannelCount=n\r\n" followed by one such block for each written channel.
QByteArray encodeBlock(int channel, int lock, const QByteArray &configs)
{
    return "<Encode\r\nChannelId=\"" + QByteArray::number(channel) + "\"\r\nLockPara=\""
           + QByteArray::number(lock) + "\"\r\n>\r\n" + configs + "</Encode>\r\n";
}
// The page's values after encode(), and a record's own (encode(c, l, "1280x720", 2048)).
const QByteArray kPageConfigs = encodeConfig(1, "1920x1080", "H.264", "CBR", "50", "4096", "12")
                                + encodeConfig(2, "704x576", "H.264", "VBR", "40", "512", "15");
// Example: encode(1, 1, "1280x720", 2048) read for channel 2 leaves this in its record. A lock
// copy writes it back with the shown channel's lock.
const QByteArray kOwnConfigs = encodeConfig(1, "1280x720", "H.264", "CBR", "50", "2048", "12")
                               + encodeConfig(2, "704x576", "H.264", "VBR", "40", "512", "15");

// The page's OSD block layout, with Enable, Transparency and PosX/PosY in both overlays, and
// OsdTitle as hex. Every field is passed as text, so a row can state exactly what it expects.
QByteArray overlayBlock(int channel,
                        const char *enable,
                        const char *transparency,
                        const char *tx,
                        const char *ty,
                        const char *format,
                        const char *hx,
                        const char *hy,
                        const QByteArray &title)
{
    return "<Overlay\r\nChannelId=\"" + QByteArray::number(channel) + "\"\r\nEnable=\"" + enable
           + "\"\r\nTransparency=\"" + transparency + "\"\r\n>\r\n<TimeOverlay\r\nPosX=\"" + tx
           + "\"\r\nPosY=\"" + ty + "\"\r\nFormat=\"" + format
           + "\"\r\n/>\r\n<TitleOverlay\r\nPosX=\"" + hx + "\"\r\nPosY=\"" + hy
           + "\"\r\nOsdTitle=\"" + title + "\"\r\n/>\r\n</Overlay>\r\n";
}

// The items of a combo box in order. An empty list means the page filled nothing.
QStringList itemsOf(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// count copies of one CJK character. previewApplyChecks relies on each one taking two GBK bytes:
// 127 of them make 254 bytes, which is 508 hex digits.
QString chinese(int count)
{
    return QString(count, QChar(0x4e2d)); // 中
}

} // namespace

// Runs the stream page, preview page, copy selector and record plan page of one dialog against
// RecordingSdk. Replies are fed in through reply(), and what the pages wrote is read back from the
// call and text lists.
class tst_NvrChannelPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openingAsksForTheShownChannelOnly();
    void channelAllWritten();
    void capabilityLists_data();
    void capabilityLists();
    void encodeReplies_data();
    void encodeReplies();
    void streamDefaults_data();
    void streamDefaults();
    void streamApplyChecks_data();
    void streamApplyChecks();
    void streamApplyTexts_data();
    void streamApplyTexts();
    void refusedApplyKeepsTheMarks();
    void recorderTextsEscaped();
    void offlineChannels_data();
    void offlineChannels();
    void refusedCopiesNamed_data();
    void refusedCopiesNamed();

    void osdReplies_data();
    void osdReplies();
    void previewApplyChecks_data();
    void previewApplyChecks();
    void previewApplyTexts_data();
    void previewApplyTexts();

    void selectorOpening();
    void selectorAllAndBoxes();
    void selectorOkCancelClose();
    void selectorHoldsSixtyFourChannels();
    void selectorStaysOverTheDialog();

    void recordPlanForm();

private:
    // Shows the stream page for 1-based channel `channel`. The call table is cleared before the
    // category is selected, so only the requests made by opening stay.
    QSysCnfStreamSetting *openStream(int channel = 1);
    // Shows the preview page for 1-based channel `channel`. Only what the preview page asks for
    // stays in the call table.
    QSysCnfPreviewSetting *openPreview(int channel = 1);
    // The stream page on channel `channel` with caps and its encode block read.
    QSysCnfStreamSetting *loadedStream(int channel = 1);
    // Hands text to the dialog as a reply of `type` from the recorder with kHandle, as the device
    // route would. Types OR'd with 0xFF000000 stand for failures in refusedApplyKeepsTheMarks.
    void reply(int type, const QByteArray &text)
    {
        m_dialog->dispatchResponse(text.constData(), type, kHandle);
    }
    // The texts sent with calls named `call`, in order. The SDK keeps one text for each "set" or
    // "control" call and none for others such as "get". So t counts only those calls and indexes
    // texts(), while i walks every call.
    QList<QByteArray> textsOf(const QString &call) const
    {
        QList<QByteArray> out;
        for (int i = 0, t = 0; i < m_sdk->calls().size(); ++i) {
            const QString c = m_sdk->calls()[i];
            if (c.startsWith("set") || c.startsWith("control")) {
                if (c == call)
                    out << m_sdk->texts()[t];
                ++t;
            }
        }
        return out;
    }

    // Destroyed in cleanup() after the dialog, so the dialog is never left with no call table.
    std::unique_ptr<RecordingSdk> m_sdk;
    std::unique_ptr<CNVRConfig> m_dialog;
    // The recorder record that the dialog is opened on. init() gives it 4 channels, and some tests
    // raise that to 64.
    RecorderRecord m_recorder{kHandle};
};

// Local log-in and a four-channel recorder come before the dialog is made and opened, so the pages
// read a four-channel device from the start.
void tst_NvrChannelPages::init()
{
    g_loginType = LoginType::Local;
    m_sdk = std::make_unique<RecordingSdk>();
    setRecorderRecord(&m_recorder, kHandle);
    m_recorder.channelCount = 4;
    m_dialog = std::make_unique<CNVRConfig>();
    m_dialog->layoutPages();
    openFor(*m_dialog, &m_recorder);
    // A one-minute timeout on the result box. Tests that read boxText() check it straight after
    // the reply.
    m_dialog->resultBox()->setTimeoutMs(60000);
}

// The dialog goes first, while the call table it writes to still exists. g_clientCore is set only
// by the tests that need registry records; deleting a null pointer does nothing, so this is fine
// for the others.
void tst_NvrChannelPages::cleanup()
{
    m_dialog.reset();
    m_sdk.reset();
    delete g_clientCore;
    g_clientCore = nullptr;
}

QSysCnfStreamSetting *tst_NvrChannelPages::openStream(int channel)
{
    m_dialog->setCurrentDevice(&m_recorder, channel);
    // The current category is reset to -1 before category 4 is selected again.
    m_dialog->setCurrentCategory(-1);
    // The clear comes after the device is set and before the category is selected, so only the
    // requests made by opening the stream page stay.
    m_sdk->clear();
    m_dialog->selectCategory(4);
    return m_dialog->page<QSysCnfStreamSetting>();
}

QSysCnfPreviewSetting *tst_NvrChannelPages::openPreview(int channel)
{
    m_dialog->setCurrentDevice(&m_recorder, channel);
    m_dialog->setCurrentCategory(-1);
    // Selecting category 4 also opens the stream page; the clear that follows drops its requests.
    m_dialog->selectCategory(4);
    m_sdk->clear();
    // Hovering the visible item label whose index is 6 brings up the preview page. Hidden labels
    // are skipped.
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i) {
        if (!m_dialog->itemLabel(i)->isHidden() && m_dialog->itemLabel(i)->index() == 6)
            hover(*m_dialog, m_dialog->itemLabel(i));
    }
    return m_dialog->page<QSysCnfPreviewSetting>();
}

// The stream page with the capability and encode replies of its own channel already read, and the
// calls they caused cleared. The save button is enabled from then on.
QSysCnfStreamSetting *tst_NvrChannelPages::loadedStream(int channel)
{
    QSysCnfStreamSetting *page = openStream(channel);
    // Replies carry zero-based channel indexes, while the page takes 1-based channel numbers,
    // hence channel - 1.
    reply(CMD_NVR_CHANNEL_CAPABILITY, caps(channel - 1));
    reply(CMD_NVR_ENCODE_CONFIG, encode(channel - 1, 0));
    m_sdk->clear();
    return page;
}

// --- Stream ----------------------------------------------------------------

void tst_NvrChannelPages::openingAsksForTheShownChannelOnly()
{
    // Opening on channel 3 fills the channel combo with all 4 numbers. It asks only for the
    // capabilities of index 2 (call 2561), with no encode request yet.
    QSysCnfStreamSetting *stream = openStream(3);
    QCOMPARE(itemsOf(stream->form().m_cbxIPChannel), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(stream->form().m_cbxIPChannel->currentText(), QString("3"));
    QCOMPARE(m_sdk->calls(), QStringList{"set 2561 h=7"});
    QCOMPARE(m_sdk->texts(), QList<QByteArray>{"<REQUEST_PARAM\r\nChannelId=\"2\"\r\n/>"});
    // The list of channel 3 brings the encode request of channel 3.
    reply(CMD_NVR_CHANNEL_CAPABILITY, caps(2));
    // The encode request (2560) follows the capability reply and asks for the same index 2.
    QCOMPARE(m_sdk->calls().last(), QString("set 2560 h=7"));
    QCOMPARE(m_sdk->texts().last(), QByteArray("<REQUEST_PARAM\r\nChannelId=\"2\"\r\n/>"));

    QSysCnfPreviewSetting *preview = openPreview(3);
    Q_UNUSED(preview);
    m_sdk->clear();
    // setDeviceInfo on the preview page asks only for the OSD block (2550) of the same index.
    m_dialog->page<QSysCnfPreviewSetting>()->setDeviceInfo(&m_recorder, 3);
    QCOMPARE(m_sdk->calls(), QStringList{"set 2550 h=7"});
    QCOMPARE(m_sdk->texts(), QList<QByteArray>{"<REQUEST_PARAM\r\nChannelId=\"2\"\r\n/>"});
}

// Channel 255 stands for all channels. The capability request writes it as "ff", while the encode
// and OSD requests write "0xff".
void tst_NvrChannelPages::channelAllWritten()
{
    QSysCnfStreamSetting *stream = openStream(1);
    m_sdk->clear();
    // These first requests are made and then cleared before the preview page is given the device;
    // only the calls after the second clear are checked.
    stream->requestChannelCapability(255);
    stream->requestEncodeConfig(255);
    m_dialog->page<QSysCnfPreviewSetting>()->setDeviceInfo(&m_recorder, 1);
    m_sdk->clear();
    stream->requestChannelCapability(255);
    stream->requestEncodeConfig(255);
    m_dialog->page<QSysCnfPreviewSetting>()->requestChannelOsd(255);
    QCOMPARE(m_sdk->calls(), (QStringList{"set 2561 h=7", "set 2560 h=7", "set 2550 h=7"}));
    QCOMPARE(m_sdk->texts(),
             (QList<QByteArray>{"<REQUEST_PARAM\r\nChannelId=\"ff\"\r\n/>",
                                "<REQUEST_PARAM\r\nChannelId=\"0xff\"\r\n/>",
                                "<REQUEST_PARAM\r\nChannelId=\"0xff\"\r\n/>"}));
}

// Each row feeds capability replies for index 0 and states the combos, the two bit-rate labels,
// the count of main frame-rate items, and how many encode requests followed.
void tst_NvrChannelPages::capabilityLists_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QStringList>("mainFormats");
    QTest::addColumn<QStringList>("mainResolutions");
    QTest::addColumn<QStringList>("subFormats");
    QTest::addColumn<QString>("mainLabel");
    QTest::addColumn<QString>("subLabel");
    QTest::addColumn<int>("mainFrameRates");
    QTest::addColumn<int>("encodeRequests");

    // A capability reply with the given entries. The channel defaults to 0, the shown channel's
    // index.
    const auto list = [](const QString &entries, int channel = 0) {
        return QStringLiteral(
                       "<ChannelInfo>ChannelId=\"%1\";<VideoCap CapList=\"%2\"/></ChannelInfo>")
                .arg(channel)
                .arg(entries)
                .toLatin1();
    };
    // Only the 11-field entry is read. The main label and frame-rate count come from its 512, 4096
    // and 20,1,20 fields.
    QTest::newRow("10 fields leave the slot empty, 11 fill it") << QList<QByteArray>{list(
            "1920x1080,H.264,0,4096,1024,8192,25,1,25,0;1280x720,H.265,0,2048,512,4096,20,1,20,0,0")}
                                                                << QStringList{"H.265"}
                                                                << QStringList{"1280x720"}
                                                                << QStringList() << "(512-4096)"
                                                                << "" << 20 << 1;
    QString many;
    QStringList formats, resolutions;
    // 65 entries, 0 to 64; only the first 64 are expected. The label "(1-2)" and the single frame
    // rate come from entry 63.
    for (int k = 0; k < 65; ++k) {
        many += QStringLiteral("%1x100,F%1,0,1,1,2,1,1,1,0,0;").arg(k);
        if (k < 64) {
            formats << QStringLiteral("F%1").arg(k);
            resolutions << QStringLiteral("%1x100").arg(k);
        }
    }
    // Removes the trailing ';' so the list ends on an entry.
    many.chop(1);
    QTest::newRow("the 65th entry is ignored")
            << QList<QByteArray>{list(many)} << formats << resolutions << QStringList() << "(1-2)"
            << "" << 1 << 1;
    // The label and frame-rate count follow the last main entry read, which is 1280x720 (512-4096,
    // 20 rates). The sub entry gives "[128~1024]".
    QTest::newRow("a format twice, one text for main and sub") << QList<QByteArray>{list(
            "1920x1080,H.264,0,4096,1024,8192,25,1,25,0,1;1280x720,H.264,0,2048,512,4096,20,1,"
            "20,0,0;1280x720,H.264,1,512,128,1024,15,1,15,0,1")}
                                                               << QStringList{"H.264"}
                                                               << QStringList{"1920x1080",
                                                                              "1280x720"}
                                                               << QStringList{"H.264"}
                                                               << "(512-4096)"
                                                               << "[128~1024]" << 20 << 1;
    // Here the channel text follows VideoCap and no number is written, so the list is taken as the
    // shown channel's.
    QTest::newRow("channel text after VideoCap: the shown channel's list") << QList<
            QByteArray>{"<ChannelInfo><VideoCap CapList=\"1920x1080,H.264,0,4096,1024,8192,25,1,25,0,1\"/>"
                        "ChannelId=\"3\";</ChannelInfo>"} << QStringList{"H.264"}
                                                                           << QStringList{"1920x1080"}
                                                                           << QStringList()
                                                                           << "(1024-8192)"
                                                                           << "" << 25 << 1;
    // A list for index 2 while index 0 is shown fills nothing and brings no encode request.
    QTest::newRow("another channel's list leaves the form")
            << QList<QByteArray>{list("1920x1080,H.264,0,4096,1024,8192,25,1,25,0,1", 2)}
            << QStringList() << QStringList() << QStringList() << ""
            << "" << 0 << 0;
    // The empty list that follows caps(0) leaves what caps(0) put on the form.
    QTest::newRow("an empty list keeps the previous one")
            << QList<QByteArray>{caps(0), list("")} << QStringList{"H.264"}
            << QStringList{"1920x1080", "1280x720"} << QStringList{"H.264"} << "(512-4096)"
            << "[128~1024]" << 20 << 1;
    // The range 1 to 2147483647 would give that many items; the count stops at kMaxFrameRateItems.
    QTest::newRow("a frame-rate range reaching 2^31 is capped")
            << QList<QByteArray>{list("1920x1080,H.264,0,4096,1024,8192,1,1,2147483647,0,1")}
            << QStringList{"H.264"} << QStringList{"1920x1080"} << QStringList() << "(1024-8192)"
            << "" << int(QSysCnfStreamSetting::kMaxFrameRateItems) << 1;
    // Neither reply fills anything or sends an encode request: one has no ChannelInfo, the other
    // is cut off.
    QTest::newRow("not a channel list") << QList<QByteArray>{"<Other/>", "<ChannelInfo>cut"}
                                        << QStringList() << QStringList() << QStringList() << ""
                                        << "" << 0 << 0;
    const QByteArray one = list("1920x1080,H.264,0,4096,1024,8192,25,1,25,0,1");
    QTest::newRow("with a byte-order mark")
            << QList<QByteArray>{kByteOrderMark + one} << QStringList{"H.264"}
            << QStringList{"1920x1080"} << QStringList() << "(1024-8192)"
            << "" << 25 << 1;
    // The refused rows make the otherwise valid reply too deep, or too large, to be read at all.
    QTest::newRow("nested 30,000 levels: refused")
            << QList<QByteArray>{QByteArray(one).replace("</ChannelInfo>",
                                                         kLevels + "</ChannelInfo>")}
            << QStringList() << QStringList() << QStringList() << ""
            << "" << 0 << 0;
    QTest::newRow("past the size limit: refused")
            << QList<QByteArray>{QByteArray(one).replace("</ChannelInfo>",
                                                         kPadding + "</ChannelInfo>")}
            << QStringList() << QStringList() << QStringList() << ""
            << "" << 0 << 0;
}

// The page is opened and the calls cleared first, so encodeRequests counts only the 2560 calls
// caused by these replies.
void tst_NvrChannelPages::capabilityLists()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QStringList, mainFormats);
    QFETCH(QStringList, mainResolutions);
    QFETCH(QStringList, subFormats);
    QFETCH(QString, mainLabel);
    QFETCH(QString, subLabel);
    QFETCH(int, mainFrameRates);
    QFETCH(int, encodeRequests);
    QSysCnfStreamSetting *page = openStream(1);
    m_sdk->clear();
    for (const QByteArray &r : replies)
        reply(CMD_NVR_CHANNEL_CAPABILITY, r);
    const auto &ui = page->form();
    QCOMPARE(itemsOf(ui.m_cbxMainEncodeFormat), mainFormats);
    QCOMPARE(itemsOf(ui.m_cbxMainResolution), mainResolutions);
    QCOMPARE(itemsOf(ui.m_cbxSubEncodeFormat), subFormats);
    QCOMPARE(ui.m_labelMainBitRateInfo->text(), mainLabel);
    QCOMPARE(ui.m_labelSubBitRateInfo->text(), subLabel);
    QCOMPARE(ui.m_cbxMainFrameRate->count(), mainFrameRates);
    // Counts the encode requests sent in answer to the capability replies.
    QCOMPARE(m_sdk->calls().count("set 2560 h=7"), encodeRequests);
}

// "loaded" lists the 1-based numbers of the channel records marked loaded, in record order.
// Example: "124" means indexes 0, 1 and 3 were read.
void tst_NvrChannelPages::encodeReplies_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<bool>("copyMode");
    QTest::addColumn<QString>("mainResolution"); // on the form
    QTest::addColumn<QString>("mainBitRate");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QString>("loaded"); // records read, by channel number

    QTest::newRow("shown channel")
            << QList<QByteArray>{encode(0, 1, "1280x720", 2048)} << false << "1280x720"
            << "2048" << 1 << "1";
    // One reply holds three blocks; each goes to its own record, and only index 0's reaches the
    // form.
    QTest::newRow("all channels in one reply")
            << QList<QByteArray>{encode(0, 1, "1280x720", 2048) + encode(1, 0) + encode(3, 1)}
            << false << "1280x720"
            << "2048" << 1 << "124";
    // Index 1 is read, index 9 (beyond the 4 channels) stops reading, and the index 0 block after
    // it is never reached.
    QTest::newRow("an unknown channel stops the reply")
            << QList<QByteArray>{encode(1, 0) + encode(9, 0) + encode(0, 1, "1280x720", 2048)}
            << false << "1920x1080"
            << "" << 0 << "2";
    QTest::newRow("another channel fills its record only")
            << QList<QByteArray>{encode(2, 1, "1280x720", 2048)} << false << "1920x1080"
            << "" << 0 << "3";
    // In copy mode even the shown channel's block goes only to its record, so the form keeps its
    // default 1920x1080 and no bit rate.
    QTest::newRow("copy mode fills records only")
            << QList<QByteArray>{encode(0, 1, "1280x720", 2048)} << true << "1920x1080"
            << "" << 0 << "1";
    // 120 bytes end inside the first EncodeConfig, so nothing is read.
    QTest::newRow("a cut reply is not read")
            << QList<QByteArray>{encode(0, 1).left(120)} << false << "1920x1080"
            << "" << 0 << "";
    QTest::newRow("with a byte-order mark")
            << QList<QByteArray>{kByteOrderMark + encode(0, 1, "1280x720", 2048)} << false
            << "1280x720"
            << "2048" << 1 << "1";
    QTest::newRow("nested 30,000 levels: refused")
            << QList<QByteArray>{encode(0, 1, "1280x720", 2048) + kLevels} << false << "1920x1080"
            << "" << 0 << "";
    QTest::newRow("past the size limit: refused")
            << QList<QByteArray>{encode(0, 1, "1280x720", 2048) + kPadding} << false << "1920x1080"
            << "" << 0 << "";
}

// caps(0) is read before any encode reply, so the resolution combo already holds the items named
// in the blocks.
void tst_NvrChannelPages::encodeReplies()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(bool, copyMode);
    QFETCH(QString, mainResolution);
    QFETCH(QString, mainBitRate);
    QFETCH(int, lock);
    QFETCH(QString, loaded);
    QSysCnfStreamSetting *page = openStream(1);
    reply(CMD_NVR_CHANNEL_CAPABILITY, caps(0));
    // Clicking the copy button opens the selector, and the page then stays in copy mode.
    if (copyMode)
        page->form().m_btnChannelAllCopy->click();
    for (const QByteArray &r : replies)
        reply(CMD_NVR_ENCODE_CONFIG, r);
    const auto &ui = page->form();
    QCOMPARE(ui.m_cbxMainResolution->currentText(), mainResolution);
    QCOMPARE(ui.m_lineEditMainBitRate->text(), mainBitRate);
    QCOMPARE(ui.m_cbxLockedConfig->currentIndex(), lock);
    const std::vector<EncodeChannelRecord> &records = page->channelRecords();
    QString read;
    for (const EncodeChannelRecord &r : records) {
        if (r.loaded)
            read += QString::number(r.channelIndex + 1);
    }
    QCOMPARE(read, loaded);
    // encode(1, 0) carries the default main bit rate, 4096, into record index 1.
    if (loaded.contains('2'))
        QCOMPARE(records[1].mainBitRate, 4096);
    // Apply stays off until the shown channel's own block is on the form.
    QCOMPARE(ui.m_btnSave->isEnabled(), !mainBitRate.isEmpty());
}

// The reply's VideoBestParameter CapList, and the main-stream values expected after Default. The
// entry fields read as format, resolution, control, I-frame, bit rate, frame rate.
void tst_NvrChannelPages::streamDefaults_data()
{
    QTest::addColumn<QString>("best");
    QTest::addColumn<QString>("mainResolution");
    QTest::addColumn<QString>("mainBitRate");
    QTest::addColumn<QString>("mainIFrame");
    QTest::addColumn<QString>("mainFrameRate");
    QTest::addColumn<QString>("mainLabel");

    // Example: 1280x720 at 2048 with I-frame 60 and frame rate 18 come from the one 7-field entry.
    QTest::newRow("best parameters of 7 fields") << "0,H.264,1280x720,VBR,60,2048,18"
                                                 << "1280x720"
                                                 << "2048"
                                                 << "60"
                                                 << "18"
                                                 << "[512~4096]";
    // Neither entry has 7 fields, so Default leaves the values of encode(0, 0, "1280x720", 2048)
    // and the form's I-frame 50 and frame rate 12.
    QTest::newRow("best parameters of 6 and 8 fields: nothing")
            << "0,H.264,1920x1080,VBR,60,4096;0,H.264,1920x1080,VBR,60,4096,18,9"
            << "1280x720"
            << "2048"
            << "50"
            << "12"
            << "[512~4096]";
    // With no best parameters, Default takes caps's 1920x1080 entry: 4096 kbps, 25 frames, range
    // 1024 to 8192.
    QTest::newRow("no best parameters: the default entries") << ""
                                                             << "1920x1080"
                                                             << "4096"
                                                             << "50"
                                                             << "25"
                                                             << "(1024-8192)kbps";
}

void tst_NvrChannelPages::streamDefaults()
{
    QFETCH(QString, best);
    QFETCH(QString, mainResolution);
    QFETCH(QString, mainBitRate);
    QFETCH(QString, mainIFrame);
    QFETCH(QString, mainFrameRate);
    QFETCH(QString, mainLabel);
    QSysCnfStreamSetting *page = openStream(1);
    QByteArray text = caps(0);
    // The best parameters go in as the last child of ChannelInfo.
    if (!best.isEmpty())
        text.replace("</ChannelInfo>",
                     "<VideoBestParameter CapList=\"" + best.toLatin1() + "\"/></ChannelInfo>");
    reply(CMD_NVR_CHANNEL_CAPABILITY, text);
    reply(CMD_NVR_ENCODE_CONFIG, encode(0, 0, "1280x720", 2048));
    page->form().m_btnDefault->click();
    const auto &ui = page->form();
    QCOMPARE(ui.m_cbxMainResolution->currentText(), mainResolution);
    QCOMPARE(ui.m_lineEditMainBitRate->text(), mainBitRate);
    QCOMPARE(ui.m_lineEditMainInitquant->text(), mainIFrame);
    QCOMPARE(ui.m_cbxMainFrameRate->currentText(), mainFrameRate);
    QCOMPARE(ui.m_labelMainBitRateInfo->text(), mainLabel);

    // Neither best parameters nor default entries: nothing changes.
    reply(CMD_NVR_CHANNEL_CAPABILITY,
          "<ChannelInfo>ChannelId=\"0\";<VideoCap CapList=\"1280x720,H.264,0,2048,512,"
          "4096,20,1,20,0,0\"/><VideoBestParameter/></ChannelInfo>");
    ui.m_lineEditMainBitRate->setText("999");
    ui.m_btnDefault->click();
    QCOMPARE(ui.m_lineEditMainBitRate->text(), QString("999"));
    ui.m_cbxLockedConfig->setCurrentIndex(1);
    // The lock's own Default button sets the lock back to index 0.
    ui.m_btnLockDefault->click();
    QCOMPARE(ui.m_cbxLockedConfig->currentIndex(), 0);
}

// The four fields typed before Apply, and the notice that is expected when Apply refuses them. The
// bounds 1024-8192 and 128-1024 are caps(0)'s main 1920x1080 and sub entries.
void tst_NvrChannelPages::streamApplyChecks_data()
{
    QTest::addColumn<bool>("capsKnown");
    QTest::addColumn<QString>("mainIFrame");
    QTest::addColumn<QString>("mainBitRate");
    QTest::addColumn<QString>("subIFrame");
    QTest::addColumn<QString>("subBitRate");
    QTest::addColumn<QString>("refusal"); // empty: sent

    const QString mainIFrame = "Main Stream I frame Interval: enter a whole number from 1 to 200.";
    const QString subIFrame = "Sub Stream I frame Interval: enter a whole number from 1 to 200.";
    const QString mainRate = "Main Stream Bit Rate(kbps): enter a whole number from %1 to %2.";
    const QString subRate = "Sub Stream Bit Rate(kbps): enter a whole number from %1 to %2.";
    // clang-format off
    QTest::newRow("I-frame 0")                   << true  << "0"   << "4096" << "40"  << "512"  << mainIFrame;
    // Both I-frame bounds, 1 and 200, are accepted.
    QTest::newRow("I-frame 1 and 200")           << true  << "1"   << "4096" << "200" << "512"  << QString();
    QTest::newRow("I-frame 201")                 << true  << "201" << "4096" << "40"  << "512"  << mainIFrame;
    QTest::newRow("I-frame empty")               << true  << ""    << "4096" << "40"  << "512"  << mainIFrame;
    // "3a" fails like an empty field: the field must hold a whole number.
    QTest::newRow("I-frame 3a")                  << true  << "3a"  << "4096" << "40"  << "512"  << mainIFrame;
    QTest::newRow("sub I-frame 0")               << true  << "50"  << "4096" << "0"   << "512"  << subIFrame;
    QTest::newRow("bit rates at their bounds")   << true  << "50"  << "1024" << "40"  << "1024" << QString();
    QTest::newRow("main bit rate beyond")        << true  << "50"  << "8193" << "40"  << "512"  << mainRate.arg(1024).arg(8192);
    QTest::newRow("sub bit rate below")          << true  << "50"  << "4096" << "40"  << "127"  << subRate.arg(128).arg(1024);
    // Three fields are wrong; only the main I-frame, checked first, is named.
    QTest::newRow("the first bad field is named") << true << "0"   << "4096" << "0"   << "127"  << mainIFrame;
    // Without caps the bit-rate range is 0 to 0, so "000" passes as 0 while 512 fails with the
    // range 0 to 0.
    QTest::newRow("no capability known: only 0") << false << "50"  << "000"  << "40"  << "000"  << QString();
    QTest::newRow("no capability known: 512 refused")
                                                 << false << "50"  << "512"  << "40"  << "000"  << mainRate.arg(0).arg(0);
    // clang-format on
}

// The encode reply comes after the optional caps, and the call table is cleared before typing, so
// the count covers only the Apply click.
void tst_NvrChannelPages::streamApplyChecks()
{
    QFETCH(bool, capsKnown);
    QFETCH(QString, mainIFrame);
    QFETCH(QString, mainBitRate);
    QFETCH(QString, subIFrame);
    QFETCH(QString, subBitRate);
    QFETCH(QString, refusal);
    const bool sent = refusal.isEmpty();
    QSysCnfStreamSetting *page = openStream(1);
    if (capsKnown)
        reply(CMD_NVR_CHANNEL_CAPABILITY, caps(0));
    reply(CMD_NVR_ENCODE_CONFIG, encode(0, 0));
    m_sdk->clear();
    const auto &ui = page->form();
    ui.m_lineEditMainInitquant->setText(mainIFrame);
    ui.m_lineEditMainBitRate->setText(mainBitRate);
    ui.m_lineEditSubInitquant->setText(subIFrame);
    ui.m_lineEditSubBitRate->setText(subBitRate);
    ui.m_btnSave->click();
    QCOMPARE(m_sdk->calls().count("set 2565 h=7"), sent ? 1 : 0);
    QCOMPARE(ui.m_lblTextInfo->text(), refusal);
}

void tst_NvrChannelPages::streamApplyTexts_data()
{
    // Expected apply texts for channel 1 shown. The copy rows tick boxes in the selector, feed
    // encode replies with lock 1 and the own values for the "read" channels, then press OK.
    QTest::addColumn<int>("copyType");      // what the selector marks (0: nothing)
    QTest::addColumn<QList<int>>("ticked"); // channel indexes ticked in the selector
    QTest::addColumn<QList<int>>("read");   // channels whose blocks came (lock 1, own values)
    QTest::addColumn<QByteArray>("text");

    const QByteArray shown = encodeBlock(0, 0, kPageConfigs);
    QTest::newRow("the shown channel alone")
            << 0 << QList<int>{} << QList<int>{} << "ChannelCount=1\r\n" + shown;
    // A stream copy keeps each copied channel's own lock (1) but writes the page's configs.
    QTest::newRow("stream copy: the page's values, their own lock")
            << int(QSysCnfChannelSel::CopyStream) << QList<int>{2} << QList<int>{2}
            << "ChannelCount=2\r\n" + shown + encodeBlock(2, 1, kPageConfigs);
    // A lock copy writes the shown lock (0) over each copied channel's own configs.
    QTest::newRow("lock copy: the shown lock, their own values")
            << int(QSysCnfChannelSel::CopyLock) << QList<int>{1, 3} << QList<int>{1, 3}
            << "ChannelCount=3\r\n" + shown + encodeBlock(1, 0, kOwnConfigs)
                       + encodeBlock(3, 0, kOwnConfigs);
    // Index 1 was ticked but its block never came, so only index 3 is written and the count is 2.
    QTest::newRow("a ticked channel never read is not written")
            << int(QSysCnfChannelSel::CopyLock) << QList<int>{1, 3} << QList<int>{3}
            << "ChannelCount=2\r\n" + shown + encodeBlock(3, 0, kOwnConfigs);
    // ticked is empty because the selector already checks the shown channel's box. Reading index 0
    // adds no second block.
    QTest::newRow("the shown channel ticked adds no second block")
            << int(QSysCnfChannelSel::CopyStream) << QList<int>{} << QList<int>{0}
            << "ChannelCount=1\r\n" + shown;
}

void tst_NvrChannelPages::streamApplyTexts()
{
    QFETCH(int, copyType);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, read);
    QFETCH(QByteArray, text);
    QSysCnfStreamSetting *page = loadedStream(1);
    QSysCnfChannelSel *sel = page->channelSelector();
    if (copyType != 0) {
        (copyType == QSysCnfChannelSel::CopyStream ? page->form().m_btnChannelAllCopy
                                                   : page->form().m_btnLockChannelAllCopy)
                ->click();
        for (int c : ticked)
            sel->channelBox(c)->click();
        for (int c : read)
            reply(CMD_NVR_ENCODE_CONFIG, encode(c, 1, "1280x720", 2048));
        sel->okButton()->click();
    }
    m_sdk->clear();
    page->form().m_btnSave->click();
    const QList<QByteArray> sent = textsOf("set 2565 h=7");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), text);

    // Both marks together: everything of the page, with the shown lock.
    if (copyType == QSysCnfChannelSel::CopyLock && read.size() == 2) {
        reply(CMD_NVR_SET_ENCODE_CONFIG, ""); // accepted: marks gone
        m_sdk->clear();
        page->form().m_btnSave->click();
        QCOMPARE(textsOf("set 2565 h=7").first(),
                 "ChannelCount=1\r\n" + encodeBlock(0, 0, kPageConfigs));
        page->form().m_btnChannelAllCopy->click();
        sel->channelBox(1)->click();
        reply(CMD_NVR_ENCODE_CONFIG, encode(1, 1, "1280x720", 2048));
        sel->okButton()->click();
        page->form().m_btnLockChannelAllCopy->click();
        sel->channelBox(1)->click();
        sel->okButton()->click();
        m_sdk->clear();
        page->form().m_cbxLockedConfig->setCurrentIndex(1);
        page->form().m_btnSave->click();
        QCOMPARE(textsOf("set 2565 h=7").first(),
                 "ChannelCount=2\r\n" + encodeBlock(0, 1, kPageConfigs)
                         + encodeBlock(1, 1, kPageConfigs));
    }
}

// A refused set keeps the marks, so Apply sends the same two-block text again; only an accepted
// reply clears them. The preview page is checked for the same thing at the end.
void tst_NvrChannelPages::refusedApplyKeepsTheMarks()
{
    QSysCnfStreamSetting *page = loadedStream(1);
    page->form().m_btnChannelAllCopy->click();
    page->channelSelector()->channelBox(2)->click();
    reply(CMD_NVR_ENCODE_CONFIG, encode(2, 1));
    page->channelSelector()->okButton()->click();
    m_sdk->clear();
    page->form().m_btnSave->click();
    // The high byte 0xFF marks the set reply as refused, and "Config Fail" is shown.
    reply(int(0xFF000000u | CMD_NVR_SET_ENCODE_CONFIG), "");
    QCOMPARE(boxText(*m_dialog), QString("Config Fail"));
    page->form().m_btnSave->click();
    const QList<QByteArray> sent = textsOf("set 2565 h=7");
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[1], sent[0]);
    QVERIFY(sent[0].startsWith("ChannelCount=2\r\n"));
    reply(CMD_NVR_SET_ENCODE_CONFIG, "");
    QCOMPARE(boxText(*m_dialog), QString("Config Success"));
    m_sdk->clear();
    page->form().m_btnSave->click();
    // After success only the shown channel is written.
    QVERIFY(textsOf("set 2565 h=7").first().startsWith("ChannelCount=1\r\n"));

    // The same on the preview page.
    QSysCnfPreviewSetting *preview = openPreview(1);
    // The shown channel's OSD block must be read before the copy.
    reply(CMD_NVR_OSD_CONFIG, overlay(0, "616263"));
    preview->form().m_btnChannelAllCopy->click();
    preview->channelSelector()->channelBox(3)->click();
    reply(CMD_NVR_OSD_CONFIG, overlay(3, "7a"));
    preview->channelSelector()->okButton()->click();
    m_sdk->clear();
    preview->form().m_btnSave->click();
    reply(int(0xFF000000u | CMD_NVR_SET_OSD_CONFIG), "");
    preview->form().m_btnSave->click();
    const QList<QByteArray> osd = textsOf("set 2555 h=7");
    QCOMPARE(osd.size(), 2);
    QCOMPARE(osd[1], osd[0]);
    QVERIFY(osd[0].startsWith("ChannelCount=2\r\n"));
}

// Entities in the recorder's text are read as plain characters: &quot; becomes " and &amp; becomes
// &. They are written back in entity form, so a quote cannot end the attribute early.
void tst_NvrChannelPages::recorderTextsEscaped()
{
    // Texts the recorder sent go back as values, never as markup.
    QSysCnfStreamSetting *page = openStream(1);
    reply(CMD_NVR_CHANNEL_CAPABILITY,
          "<ChannelInfo>ChannelId=\"0\";<VideoCap CapList=\"a&quot;b=&amp;c,H.264,0,"
          "100,100,900,5,1,5,0,1;d,H.264,1,100,100,900,5,1,5,0,1\"/></ChannelInfo>");
    reply(CMD_NVR_ENCODE_CONFIG,
          "<Encode ChannelId=\"0\" LockPara=\"0\"><EncodeConfig Stream=\"1\" "
          "Resolution=\"a&quot;b=&amp;c\" EncodeFormat=\"H.264\" BitRateControl=\"CBR\" "
          "Initquant=\"9\" BitRate=\"500\" FrameRate=\"5\"/><EncodeConfig Stream=\"2\" "
          "Resolution=\"d\" EncodeFormat=\"H.264\" BitRateControl=\"CBR\" Initquant=\"9\" "
          "BitRate=\"500\" FrameRate=\"5\"/></Encode>");
    QCOMPARE(page->form().m_cbxMainResolution->currentText(), QString("a\"b=&c"));
    m_sdk->clear();
    page->form().m_btnSave->click();
    QVERIFY(textsOf("set 2565 h=7").value(0).contains("Resolution=\"a&quot;b=&amp;c\"\r\n"));
}

// The state given to channel 2's registry record (0 offline, 1 online), and the notice shown when
// that channel is chosen.
void tst_NvrChannelPages::offlineChannels_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("notice");
    QTest::newRow("offline") << 0 << "The device is not online";
    QTest::newRow("online") << 1 << "";
}

// A channel ticked for a copy that Apply will not write is named, when it
// is ticked and when the choice is taken.
void tst_NvrChannelPages::refusedCopiesNamed_data()
{
    // Channel 3 is index 2. A "no reply" row is online, but its block never comes before OK.
    QTest::addColumn<int>("state");    // of channel 3's own record
    QTest::addColumn<bool>("replied"); // channel 3's block came
    QTest::addColumn<QString>("whenTicked");
    QTest::addColumn<QString>("afterOk");
    const QString notCopied
            = "Not copied to channel 3: it is off line or its settings did not come.";
    QTest::newRow("off line") << 0 << true << "Channel 3: The device is not online" << notCopied;
    QTest::newRow("no reply") << 1 << false << "" << notCopied;
    QTest::newRow("copied") << 1 << true << ""
                            << "";
}

// A registry record made for channel 3 of this recorder, under channelKey(address, 3), makes the
// page look up its state when the box is ticked.
void tst_NvrChannelPages::refusedCopiesNamed()
{
    QFETCH(int, state);
    QFETCH(bool, replied);
    QFETCH(QString, whenTicked);
    QFETCH(QString, afterOk);
    g_clientCore = new ClientCore(nullptr);
    auto *channel3 = new LiveDevice;
    DeviceManager::initDevice(channel3);
    channel3->state = DeviceState(state);
    // insertDevice returns 0 when the record is taken into the registry.
    QCOMPARE(g_clientCore->deviceManager()->insertDevice(channelKey(m_recorder.address, 3),
                                                         channel3),
             0);
    QSysCnfStreamSetting *stream = loadedStream(1);
    stream->form().m_btnChannelAllCopy->click();
    stream->channelSelector()->channelBox(2)->click();
    QCOMPARE(stream->form().m_lblTextInfo->text(), whenTicked);
    if (replied)
        reply(CMD_NVR_ENCODE_CONFIG, encode(2, 0));
    stream->channelSelector()->okButton()->click();
    QCOMPARE(stream->form().m_lblTextInfo->text(), afterOk);
    // A refused copy only names the channel; Apply stays enabled for the others.
    QVERIFY(stream->form().m_btnSave->isEnabled());
}

// Choosing channel 2 with an offline registry record shows the notice and sends no capability
// request. It disables the stream fields but not the channel combo, and empties the lists left
// from channel 1.
void tst_NvrChannelPages::offlineChannels()
{
    QFETCH(int, state);
    QFETCH(QString, notice);
    g_clientCore = new ClientCore(nullptr);
    auto *channel2 = new LiveDevice;
    DeviceManager::initDevice(channel2);
    channel2->state = DeviceState(state);
    QCOMPARE(g_clientCore->deviceManager()->insertDevice(channelKey(m_recorder.address, 2),
                                                         channel2),
             0);

    QSysCnfStreamSetting *stream = loadedStream(1);
    stream->form().m_cbxIPChannel->setCurrentIndex(1);
    QCOMPARE(stream->form().m_lblTextInfo->text(), notice);
    QCOMPARE(m_sdk->calls().count("set 2561 h=7"), notice.isEmpty() ? 1 : 0);
    QCOMPARE(stream->form().m_cbxMainEncodeFormat->isEnabled(), notice.isEmpty());
    QVERIFY(stream->form().m_cbxIPChannel->isEnabled());
    QCOMPARE(stream->form().m_cbxMainEncodeFormat->count(), 0); // the channel before is gone
    // Marked for a copy, it gets no block either.
    stream->form().m_cbxIPChannel->setCurrentIndex(0);
    // Back on channel 1, its replies reload the form before the copy.
    reply(CMD_NVR_CHANNEL_CAPABILITY, caps(0));
    reply(CMD_NVR_ENCODE_CONFIG, encode(0, 0));
    stream->form().m_btnChannelAllCopy->click();
    stream->channelSelector()->channelBox(1)->click();
    reply(CMD_NVR_ENCODE_CONFIG, encode(1, 0));
    stream->channelSelector()->okButton()->click();
    m_sdk->clear();
    stream->form().m_btnSave->click();
    // An offline channel is left out of the copy even though its block came, so the count stays at
    // 1.
    QVERIFY(textsOf("set 2565 h=7")
                    .first()
                    .startsWith(notice.isEmpty() ? "ChannelCount=2" : "ChannelCount=1"));

    // The preview page gives the same notice on the same channel, sends no OSD request (2550), and
    // disables Default.
    QSysCnfPreviewSetting *preview = openPreview(1);
    m_sdk->clear();
    preview->form().m_cbxIPChannel->setCurrentIndex(1);
    QCOMPARE(preview->form().m_lblTextInfo->text(), notice);
    QCOMPARE(m_sdk->calls().count("set 2550 h=7"), notice.isEmpty() ? 1 : 0);
    QCOMPARE(preview->form().m_btnDefault->isEnabled(), notice.isEmpty());
}

// --- Preview ---------------------------------------------------------------

void tst_NvrChannelPages::osdReplies_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("timePosition");
    QTest::addColumn<int>("titlePosition");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("storedFormat"); // in the record of channel 1

    // The format "yy/mm/dd hh:mm:ss" is item 3 of the format combo, and time 0/0 and title 1/1 are
    // position items 0 and 3.
    QTest::newRow("whole block") << overlay(0, "616263", "yy/mm/dd hh:mm:ss") << 1 << 0 << 3 << 3
                                 << "abc" << QByteArray("yy/mm/dd hh:mm:ss");
    QTest::newRow("Chinese title in GBK")
            << overlay(0, "cda8b5c031") << 1 << 0 << 3 << 0 << QString::fromUtf8("通道1")
            << QByteArray("yyyy-mm-dd hh:mm:ss");
    // Enable 5 is no item, so the display combo has no current item (-1). Time at 2/2 is position
    // 4 and title at 2/0 is position 0.
    QTest::newRow("Enable 5, positions 2/2 and 2/0")
            << overlay(0, "", "yyyy-mm-dd hh:mm:ss", 5, "2\" PosY=\"2", "2\" PosY=\"0") << -1 << 4
            << 0 << 0 << "" << QByteArray("yyyy-mm-dd hh:mm:ss");
    // "dd.mm.yyyy" matches no item, so the combo stays at index 0, but the record keeps the text
    // as sent.
    QTest::newRow("a format that is no item is stored only")
            << overlay(0, "41", "dd.mm.yyyy") << 1 << 0 << 3 << 0 << "A"
            << QByteArray("dd.mm.yyyy");
    QTest::newRow("another channel's block fills its record only")
            << overlay(2, "41", "yy/mm/dd hh:mm:ss") << 0 << 0 << 0 << 0 << "" << QByteArray();
    // Channel 8 is beyond the 4 channels, so reading stops before the index 0 block and nothing is
    // stored.
    QTest::newRow("an unknown channel stops the reply")
            << overlay(8, "41") + overlay(0, "41") << 0 << 0 << 0 << 0 << "" << QByteArray();
    QTest::newRow("a cut reply is not read")
            << overlay(0, "41").left(90) << 0 << 0 << 0 << 0 << "" << QByteArray();
    QTest::newRow("with a byte-order mark")
            << kByteOrderMark + overlay(0, "616263", "yy/mm/dd hh:mm:ss") << 1 << 0 << 3 << 3
            << "abc" << QByteArray("yy/mm/dd hh:mm:ss");
    QTest::newRow("nested 30,000 levels: refused")
            << overlay(0, "41") + kLevels << 0 << 0 << 0 << 0 << "" << QByteArray();
    QTest::newRow("past the size limit: refused")
            << overlay(0, "41") + kPadding << 0 << 0 << 0 << 0 << "" << QByteArray();
}

void tst_NvrChannelPages::osdReplies()
{
    QFETCH(QByteArray, text);
    QFETCH(int, display);
    QFETCH(int, timePosition);
    QFETCH(int, titlePosition);
    QFETCH(int, format);
    QFETCH(QString, title);
    QFETCH(QByteArray, storedFormat);
    QSysCnfPreviewSetting *page = openPreview(1);
    reply(CMD_NVR_OSD_CONFIG, text);
    const auto &ui = page->form();
    QCOMPARE(ui.m_cbxOsdDisplay->currentIndex(), display);
    QCOMPARE(ui.m_cbxTimePosition->currentIndex(), timePosition);
    QCOMPARE(ui.m_cbxTitlePosition->currentIndex(), titlePosition);
    QCOMPARE(ui.m_cbxTimeFormat->currentIndex(), format);
    QCOMPARE(ui.m_lineEditChannelName->text(), title);
    // The overlay-info combo is disabled only when the display index is 0, so a -1 leaves it
    // enabled.
    QCOMPARE(ui.m_cbxOverlyingInfo->isEnabled(), display != 0);
    const std::vector<OsdChannelRecord> &records = page->channelRecords();
    QCOMPARE(records[0].timeFormat, storedFormat);
    QCOMPARE(records[0].loaded, !storedFormat.isEmpty());

    // Copy mode: the shown channel's block goes to its record only.
    ui.m_btnChannelNameCopy->click();
    reply(CMD_NVR_OSD_CONFIG, overlay(0, "7a7a", "hh:mm:ss mm-dd-yyyy"));
    QCOMPARE(ui.m_lineEditChannelName->text(), title);
    QCOMPARE(records[0].osdTitle, QByteArray("7a7a"));
    // Hides the selector this test opened.
    page->channelSelector()->hide();
}

// Position indexes as the row names show them: 0 Left-Top, 1 Left-Bott, 2 Right-Top, 3 Right-Bott,
// 4 None. A time and a title on the same row are refused, except when both are None.
void tst_NvrChannelPages::previewApplyChecks_data()
{
    QTest::addColumn<int>("timePosition");
    QTest::addColumn<int>("titlePosition");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("notice");

    const QString rows = "The time and title must be in a different horizontal position!";
    const QString longTitle
            = "Maximum support input Two hundred and fifty-five bytes,\none chinese character is two bytes.";
    QTest::newRow("Left-Top with Right-Top") << 0 << 2 << "" << rows;
    QTest::newRow("Left-Bott with Right-Bott") << 1 << 3 << "" << rows;
    QTest::newRow("Left-Top with Left-Bott") << 0 << 1 << ""
                                             << "";
    QTest::newRow("None with None") << 4 << 4 << ""
                                    << "";
    // 127 characters are 254 GBK bytes and are accepted. Adding "a" makes 255 bytes, and that is
    // refused.
    QTest::newRow("127 Chinese characters") << 0 << 3 << chinese(127) << "";
    QTest::newRow("255 GBK bytes") << 0 << 3 << chinese(127) + "a" << longTitle;
}

void tst_NvrChannelPages::previewApplyChecks()
{
    QFETCH(int, timePosition);
    QFETCH(int, titlePosition);
    QFETCH(QString, title);
    QFETCH(QString, notice);
    QSysCnfPreviewSetting *page = openPreview(1);
    reply(CMD_NVR_OSD_CONFIG, overlay(0, ""));
    m_sdk->clear();
    const auto &ui = page->form();
    ui.m_cbxTimePosition->setCurrentIndex(timePosition);
    ui.m_cbxTitlePosition->setCurrentIndex(titlePosition);
    ui.m_lineEditChannelName->setText(title);
    ui.m_btnSave->click();
    QCOMPARE(ui.m_lblTextInfo->text(), notice);
    const QList<QByteArray> sent = textsOf("set 2555 h=7");
    QCOMPARE(sent.size(), notice.isEmpty() ? 1 : 0);
    // Only the 127-character row gets here, so its title is 254 bytes, which is 508 hex digits.
    if (!sent.isEmpty() && !title.isEmpty()) {
        // The title goes out as GBK hex and comes back the same.
        const QByteArray hex = qstringToGbk(title).toHex();
        QCOMPARE(hex.size(), 508);
        QVERIFY(sent.first().contains("OsdTitle=\"" + hex + "\""));
        // Feeding the sent hex back as the recorder's title gives the same text on the form again.
        reply(CMD_NVR_OSD_CONFIG, overlay(0, hex.constData()));
        QCOMPARE(ui.m_lineEditChannelName->text(), title);
    }
}

// Expected OSD apply texts for channel 1 after the edits made in previewApplyTexts. The copy rows
// tick channel index 2 and feed its overlay(2, "7a") block.
void tst_NvrChannelPages::previewApplyTexts_data()
{
    QTest::addColumn<int>("copyType");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QByteArray>("text");

    // The page: Enable, "Overlying Bitrate", time Left-Bott in the third
    // format, title Right-Top "abc". Channel 3's own: Enable, transparency 1,
    // time 0/0 in the first format, title 1/1 "7a".
    const QByteArray shown
            = overlayBlock(0, "1", "2", "0", "1", "yy-mm-dd hh:mm:ss", "1", "0", "616263");
    QTest::newRow("the shown channel alone") << 0 << QList<int>{} << "ChannelCount=1\r\n" + shown;
    // A title copy writes the page's title into channel 3's own Transparency, positions and
    // format.
    QTest::newRow("title copy")
            << int(QSysCnfChannelSel::CopyChannelName) << QList<int>{2}
            << "ChannelCount=2\r\n" + shown
                       + overlayBlock(
                               2, "1", "1", "0", "0", "yyyy-mm-dd hh:mm:ss", "1", "1", "616263");
    // A preview copy writes the page's settings but keeps channel 3's own title "7a".
    QTest::newRow("preview copy")
            << int(QSysCnfChannelSel::CopyPreview) << QList<int>{2}
            << "ChannelCount=2\r\n" + shown
                       + overlayBlock(2, "1", "2", "0", "1", "yy-mm-dd hh:mm:ss", "1", "0", "7a");
}

// The form edits become the shown block. Overlay item 2 is written as Transparency "2", time
// position 1 as 0/1, title position 2 as 1/0, and format item 2 as "yy-mm-dd hh:mm:ss".
void tst_NvrChannelPages::previewApplyTexts()
{
    QFETCH(int, copyType);
    QFETCH(QList<int>, ticked);
    QFETCH(QByteArray, text);
    QSysCnfPreviewSetting *page = openPreview(1);
    reply(CMD_NVR_OSD_CONFIG, overlay(0, "41"));
    const auto &ui = page->form();
    ui.m_cbxOverlyingInfo->setCurrentIndex(2);
    ui.m_cbxTimePosition->setCurrentIndex(1);
    ui.m_cbxTitlePosition->setCurrentIndex(2);
    ui.m_cbxTimeFormat->setCurrentIndex(2);
    ui.m_lineEditChannelName->setText("abc");
    if (copyType != 0) {
        (copyType == QSysCnfChannelSel::CopyChannelName ? ui.m_btnChannelNameCopy
                                                        : ui.m_btnChannelAllCopy)
                ->click();
        for (int c : ticked)
            page->channelSelector()->channelBox(c)->click();
        for (int c : ticked)
            reply(CMD_NVR_OSD_CONFIG, overlay(c, "7a"));
        page->channelSelector()->okButton()->click();
    }
    m_sdk->clear();
    ui.m_btnSave->click();
    const QList<QByteArray> sent = textsOf("set 2555 h=7");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), text);

    // Both marks: the page's settings and its title.
    if (copyType == QSysCnfChannelSel::CopyPreview) {
        ui.m_btnChannelNameCopy->click();
        page->channelSelector()->channelBox(2)->click();
        page->channelSelector()->okButton()->click();
        m_sdk->clear();
        ui.m_btnSave->click();
        QCOMPARE(textsOf("set 2555 h=7").first(),
                 "ChannelCount=2\r\n"
                         + overlayBlock(
                                 0, "1", "2", "0", "1", "yy-mm-dd hh:mm:ss", "1", "0", "616263")
                         + overlayBlock(
                                 2, "1", "2", "0", "1", "yy-mm-dd hh:mm:ss", "1", "0", "616263"));
    }
}

// --- Selector --------------------------------------------------------------

void tst_NvrChannelPages::selectorOpening()
{
    // Channel 3 is shown, so the selector's box 2 is ticked when it opens.
    QSysCnfStreamSetting *page = loadedStream(3);
    page->form().m_btnChannelAllCopy->click();
    QSysCnfChannelSel *sel = page->channelSelector();
    QVERIFY(sel->isVisible());
    QVERIFY(page->copyMode());
    QCOMPARE(sel->titleLabel()->text(), QString("Stream Setting-Channel options"));
    // Only the recorder's 4 boxes and labels are visible; the other boxes stay hidden.
    for (int i = 0; i < QSysCnfChannelSel::kBoxes; ++i) {
        QCOMPARE(sel->channelBox(i)->isVisibleTo(sel), i < 4);
        QCOMPARE(sel->channelLabel(i)->isVisibleTo(sel), i < 4);
        QCOMPARE(sel->channelBox(i)->isChecked(), i == 2);
    }
    QVERIFY(!sel->allBox()->isChecked());
    // Ticking the shown channel in code sends no encode request; only clicks do.
    QCOMPARE(m_sdk->calls(), QStringList()); // states set by code ask nothing
    QCOMPARE(sel->channelBox(0)->geometry(), QRect(110, 50, 21, 16));
    QCOMPARE(sel->okButton()->geometry(), QRect(420, 150, 75, 23));
    sel->hide();
}

// Ticking "all" sends one request for every channel (0xff) and ticks the 4 boxes. Unticking it
// clears them and sends nothing.
void tst_NvrChannelPages::selectorAllAndBoxes()
{
    QSysCnfStreamSetting *page = loadedStream(1);
    page->form().m_btnLockChannelAllCopy->click();
    QSysCnfChannelSel *sel = page->channelSelector();
    sel->allBox()->click();
    QCOMPARE(m_sdk->calls(), QStringList{"set 2560 h=7"});
    QCOMPARE(m_sdk->texts(), QList<QByteArray>{"<REQUEST_PARAM\r\nChannelId=\"0xff\"\r\n/>"});
    for (int i = 0; i < 4; ++i)
        QVERIFY(sel->channelBox(i)->isChecked());
    m_sdk->clear();
    sel->allBox()->click();
    for (int i = 0; i < 4; ++i)
        QVERIFY(!sel->channelBox(i)->isChecked());
    QCOMPARE(m_sdk->calls(), QStringList());
    // All four are unticked at this point, so each click ticks its box and sends its own request:
    // 4 in all. Ticking the fourth also ticks "all", and unticking any box unticks it.
    for (int i = 0; i < 4; ++i)
        sel->channelBox(i)->click();
    QVERIFY(sel->allBox()->isChecked());
    QCOMPARE(m_sdk->calls().count("set 2560 h=7"), 4);
    sel->channelBox(1)->click();
    QVERIFY(!sel->allBox()->isChecked());
    sel->hide();

    // In the preview copies channel 1 is asked for like any other.
    QSysCnfPreviewSetting *preview = openPreview(2);
    preview->form().m_btnChannelNameCopy->click();
    m_sdk->clear();
    preview->channelSelector()->channelBox(0)->click();
    QCOMPARE(m_sdk->texts(), QList<QByteArray>{"<REQUEST_PARAM\r\nChannelId=\"0\"\r\n/>"});
    preview->channelSelector()->hide();
}

// OK marks only the ticked channels whose block came. Close keeps the marks. Cancel clears the
// copy marks, lock and loaded flag of every record below the channel count, whether ticked or not.
void tst_NvrChannelPages::selectorOkCancelClose()
{
    QSysCnfStreamSetting *page = loadedStream(1);
    QSysCnfChannelSel *sel = page->channelSelector();
    const std::vector<EncodeChannelRecord> &records = page->channelRecords();

    page->form().m_btnChannelAllCopy->click();
    sel->channelBox(1)->click();
    sel->channelBox(2)->click();
    // Index 1's block comes but index 2's never does, so OK marks only index 1.
    reply(CMD_NVR_ENCODE_CONFIG, encode(1, 1)); // channel 3's block never comes
    sel->okButton()->click();
    QVERIFY(!sel->isVisible());
    QCOMPARE(records[1].copyStream, 1);
    QCOMPARE(records[2].copyStream, 0);
    QCOMPARE(records[3].copyStream, 0);

    // The close button leaves the records.
    page->form().m_btnLockChannelAllCopy->click();
    sel->closeButton()->click();
    QVERIFY(!sel->isVisible());
    QCOMPARE(records[1].copyStream, 1);
    QVERIFY(records[1].loaded);

    // Cancel zeroes every record below the count, ticked or not, keeping its index.
    page->form().m_btnLockChannelAllCopy->click();
    sel->cancelButton()->click();
    QVERIFY(!sel->isVisible());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(records[i].channelIndex, i);
        QCOMPARE(records[i].copyStream, 0);
        QCOMPARE(records[i].lockPara, 0);
        QVERIFY(!records[i].loaded);
    }
    // Type 0 (never set) marks nothing.
    QSysCnfChannelSel fresh(page);
    fresh.setChannelCount(4, 0);
    fresh.okButton()->click();
    QCOMPARE(records[0].copyStream + records[0].copyLock, 0);
}

// The selector is modal over the dialog for both copy buttons. A click on Apply sent through the
// dialog's window writes nothing while the selector is open, and writes once after OK.
void tst_NvrChannelPages::selectorStaysOverTheDialog()
{
    QSysCnfStreamSetting *page = loadedStream(1);
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    QPushButton *apply = page->form().m_btnSave;
    QVERIFY(apply->isEnabled());
    // A click on the dialog's Apply as the window system delivers it.
    const auto clickApply = [&] {
        // The click goes to the dialog's window at Apply's centre, mapped into dialog coordinates,
        // so it is blocked as a real click would be. Calling apply->click() would not be blocked.
        QTest::mouseClick(m_dialog->windowHandle(),
                          Qt::LeftButton,
                          {},
                          apply->mapTo(m_dialog.get(), apply->rect().center()));
    };
    QSysCnfChannelSel *sel = page->channelSelector();
    for (QPushButton *copy :
         {page->form().m_btnChannelAllCopy, page->form().m_btnLockChannelAllCopy}) {
        m_dialog->activateWindow();
        // The dialog is made active again before each copy, so the check that the selector becomes
        // active is made anew each time.
        QTRY_VERIFY(m_dialog->isActiveWindow());
        copy->click();
        QTRY_VERIFY(sel->isActiveWindow());
        QCOMPARE(QApplication::activeModalWidget(), sel);
        // While it is open the dialog takes no click: nothing is written.
        m_sdk->clear();
        clickApply();
        QVERIFY(m_sdk->calls().isEmpty());
        sel->okButton()->click();
        QVERIFY(!sel->isVisible());
    }
    // Closed, the dialog is usable again.
    clickApply();
    QCOMPARE(m_sdk->calls(), QStringList{"set 2565 h=7"});
}

// With 64 channels the combo and selector hold all 64, and the last box is ticked as the shown
// channel. Box 35 is at x 140, y 130, box 63 at x 470, y 170, and OK is below the last row.
void tst_NvrChannelPages::selectorHoldsSixtyFourChannels()
{
    m_recorder.channelCount = 64;
    QSysCnfStreamSetting *page = loadedStream(64);
    QCOMPARE(page->form().m_cbxIPChannel->count(), 64);
    page->form().m_btnChannelAllCopy->click();
    QSysCnfChannelSel *sel = page->channelSelector();
    QCOMPARE(sel->channelCount(), 64);
    QVERIFY(sel->channelBox(63)->isVisibleTo(sel) && sel->channelBox(63)->isChecked());
    QCOMPARE(sel->channelBox(35)->geometry().topLeft(), QPoint(80 + 30 * 2, 130));
    QCOMPARE(sel->channelBox(63)->geometry().topLeft(), QPoint(80 + 30 * 13, 170));
    QVERIFY(sel->okButton()->geometry().top() > sel->channelBox(63)->geometry().bottom());
    QCOMPARE(sel->height(), 222);
    sel->allBox()->click();
    QString all;
    // One reply holds all 64 blocks, with locks alternating 0 and 1, so every ticked channel is
    // read before OK.
    for (int c = 0; c < 64; ++c)
        all += encode(c, c % 2);
    reply(CMD_NVR_ENCODE_CONFIG, all.toLatin1());
    sel->okButton()->click();
    m_sdk->clear();
    page->form().m_btnSave->click();
    QVERIFY(textsOf("set 2565 h=7").first().startsWith("ChannelCount=64\r\n"));

    // A smaller recorder afterwards: nothing of the 64 channels is walked.
    m_recorder.channelCount = 4;
    page = loadedStream(1);
    const std::vector<EncodeChannelRecord> &records = page->channelRecords();
    QCOMPARE(int(records.size()), 4);
    m_sdk->clear();
    page->form().m_btnSave->click();
    QVERIFY(textsOf("set 2565 h=7").first().startsWith("ChannelCount=1\r\n"));
}

// --- Record plan -----------------------------------------------------------

void tst_NvrChannelPages::recordPlanForm()
{
    // The record plan page sits in slot 6, but no category label carries its category 9, so it is
    // reached only through selectCategory(9).
    auto *page = m_dialog->page<QSysCnfRecordPlan>();
    QVERIFY(page);
    QCOMPARE(m_dialog->pageInSlot(6), static_cast<QWidget *>(page));
    // No label carries category 9.
    for (int i = 0; i < CNVRConfig::kCategoryLabels; ++i)
        QVERIFY(m_dialog->categoryLabel(i)->index() != 9);
    m_sdk->clear();
    m_dialog->selectCategory(9);
    QVERIFY(page->isVisible());
    // Selecting category 9 reads the plan with a "get" call (3600), which has no text.
    QCOMPARE(m_sdk->calls(), QStringList{"get 3600 h=7"});
    // An empty RecordPlan reply makes dispatchResponse return -1.
    QCOMPARE(m_dialog->dispatchResponse("<RecordPlan/>", 3600, kHandle), -1);

    // With no plan read, the form shows 12 channels and "no record" is chosen.
    QCOMPARE(page->channelList()->count(), 12);
    QVERIFY(page->noRecordButton()->isChecked() && !page->timeRecordButton()->isChecked());
    QCOMPARE(page->copyBox(0)->text(), QString("01"));
    // Three rows of sixteen, each box wide enough for its number; Apply
    // ends where the rows end.
    QCOMPARE(page->copyBox(47)->geometry(), page->copyBox(15)->geometry().translated(0, 2 * 26));
    QCOMPARE(page->copyBox(16)->x(), page->copyBox(0)->x());
    QVERIFY(page->copyBox(1)->x() > page->copyBox(0)->geometry().right());
    for (int i = 0; i < QSysCnfRecordPlan::kCopyBoxes; ++i)
        QVERIFY2(TextFit::fits(page->copyBox(i)), qPrintable(page->copyBox(i)->text()));
    // Apply's x is 75 px left of the right edge of the first row of boxes (box 15).
    QCOMPARE(page->saveButton()->geometry().x(), page->copyBox(15)->geometry().right() - 75);
    page->channelList()->setCurrentIndex(4);
    page->allChannelsBox()->click();
    page->timeRecordButton()->click();
    m_sdk->clear();
    // This save sends nothing. After it only copy box 0 is ticked and "no record" is no longer
    // chosen.
    page->saveButton()->click();
    QCOMPARE(m_sdk->calls(), QStringList());
    QVERIFY(page->copyBox(0)->isChecked());
    for (int i = 1; i < QSysCnfRecordPlan::kCopyBoxes; ++i)
        QVERIFY(!page->copyBox(i)->isChecked());
    QVERIFY(!page->noRecordButton()->isChecked());
}

// Makes the test's main(): it creates the application and runs each slot, with init() before it
// and cleanup() after it.
QTEST_MAIN(tst_NvrChannelPages)
#include "tst_NvrChannelPages.moc"
