// The four network pages in their dialog over a recording device library:
// what the Ethernet, media stream and cloud host pages check and send (set
// texts as golden files), what the network status page shows, and the
// pairing link (scramble, address, QR image).
#include "RemoteCfgFixture.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/NW_Ethernet_Widget.h"
#include "remotecfg/NW_Meida_Widget.h"
#include "remotecfg/NW_NetWorkStatus_Widget.h"
#include "remotecfg/NW_Ptz_Widget.h"
#include "widgets/CloudLoginCode.h"
#include "widgets/PushButton.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include <qrencode.h>

using namespace rctest;

namespace {

// The camera handle every openPage call registers and shows. statusLabels counts its own handles
// up from kHandle + 100 instead, so that each of its rows gets a camera of its own.
constexpr int kHandle = 51;

// The Ethernet block reply that most Ethernet rows start from. DHCP is "0", so the address edits
// start enabled. Each address passes the checks, and MTU 1500 is the top of the allowed range.
// Each refusal row therefore changes one field of an otherwise valid form, and only that field's
// check can fire.
const char kLan[]
        = "<LANConfig MacAddress=\"00:1a:2b:3c:4d:5e\" DHCP=\"0\" IPAddress=\"127.0.0.11\" "
          "Netmask=\"255.0.0.0\" Gateway=\"127.0.0.1\" DNS1=\"127.0.0.1\" DNS2=\"127.0.0.2\" MTU=\"1500\" "
          "AllNetConnectEnable=\"0\"/>";

} // namespace

// Tests run on m_dialog, m_messages and m_settings from PageTestBase. FakeLibrary records what the
// pages send: sent() lists each command as "s" plus its set number, and lastSet(n) gives the last
// text sent with set command n, or an empty array when none was sent.
class tst_NetworkPages : public PageTestBase
{
    Q_OBJECT

    // The dialog for a camera with these tokens, the page selected and
    // filled from the block reply.
    RemoteCfg_Widget *openPage(const char *tokens, int page, int blockCmd, const char *block)
    {
        // The capability tokens are registered before the dialog is built. ethernetSetText shows
        // that NETWORK_MTU_ADD and ALL_NET_CONNECT decide which controls the page creates.
        registerCamera(kHandle, tokens);
        showDialog(kHandle);
        // Page 100 is not selected here, yet the check at the end still wants it on top, so
        // openPage relies on the dialog showing page 100 on opening. A page the dialog refuses to
        // select gives null, and the caller's QVERIFY fails.
        if (page != 100 && !m_dialog->selectPage(page))
            return nullptr;
        // The block reply, tagged with the block command, fills the selected page's controls.
        m_dialog->onRemoteConfigReply(kHandle, block, blockCmd);
        // Everything recorded while opening is dropped, so sent() and lastSet() afterwards hold
        // only what the test's own clicks send.
        FakeLibrary::clear();
        RemoteCfg_Widget *widget = m_dialog->page(page);
        // Null unless the wanted page is the one on top of the stack, so a test also fails when
        // the reply left another page showing.
        return m_dialog->pageStack()->currentWidget() == widget ? widget : nullptr;
    }

private slots:
    // Each test function runs inside a scope that init opens and cleanup closes.
    void init() { startScope(); }
    void cleanup() { endScope(); }

    // A valid MAC is six two-digit hexadecimal groups joined by colons, in either letter case: 17
    // characters. "001:A:B3:C4:D5:E6" is also 17 characters long but is grouped 3-1-2-2-2-2, so
    // the length alone does not decide.
    void macCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("mixed case") << "00:1a:2B:3c:4D:5e" << true;
        QTest::newRow("16 characters") << "00:1a:2B:3c:4D:5" << false;
        QTest::newRow("18 characters") << "00:1a:2B:3c:4D:5e:" << false;
        QTest::newRow("dashes") << "00-1a-2B-3c-4D-5e" << false;
        QTest::newRow("three digits first") << "001:A:B3:C4:D5:E6" << false;
        QTest::newRow("not hexadecimal") << "00:1a:2B:3c:4D:5g" << false;
    }
    void macCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // checkMacAddress is static, so no page or dialog is needed.
        QCOMPARE(NW_Ethernet_Widget::checkMacAddress(text), valid);
    }

    // allowZero lets a 0 part pass after the first part, as in the mask 255.255.255.0. A 0 first
    // part fails even with it. Without it, a 0 first or last part fails. Leading zeros, parts
    // above 255, three parts, trailing text and the empty text fail in any case.
    void addressCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowZero");
        QTest::addColumn<bool>("valid");
        QTest::newRow("first part 0") << "0.1.2.3" << false << false;
        QTest::newRow("last part 0") << "192.168.1.0" << false << false;
        QTest::newRow("mask ends in 0") << "255.255.255.0" << true << true;
        QTest::newRow("mask starts with 0") << "0.255.255.255" << true << false;
        QTest::newRow("plain") << "127.0.0.11" << false << true;
        QTest::newRow("trailing text") << "1.2.3.4x" << false << false;
        QTest::newRow("leading zero") << "01.2.3.4" << false << false;
        QTest::newRow("part above 255") << "256.1.1.1" << false << false;
        QTest::newRow("three parts") << "1.2.3" << false << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void addressCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowZero);
        QFETCH(bool, valid);
        // Like checkMacAddress, checkIpAddress is static and is called directly.
        QCOMPARE(NW_Ethernet_Widget::checkIpAddress(text, allowZero), valid);
    }

    // A failing check shows its message and sends nothing.
    void ethernetRefusals_data()
    {
        // Each row puts one value into the edit named by field and names the message that save
        // must show. The dhcp column is false in every row.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("message");
        QTest::newRow("mac") << "macAddress"
                             << "00-1a-2b-3c-4d-5e" << false << "Illegal mac address";
        QTest::newRow("ip") << "ipAddress"
                            << "0.1.2.3" << false << "Illegal IP address";
        QTest::newRow("mask") << "netMask"
                              << "0.255.255.255" << false << "Illegal subnet mask";
        QTest::newRow("gateway") << "gateway"
                                 << "1.2.3.0" << false << "Illegal gateway address";
        QTest::newRow("dns1") << "dns1"
                              << "300.1.1.1" << false << "Illegal dns1";
        QTest::newRow("dns2") << "dns2"
                              << "" << false << "Illegal dns2";
        // MTU must lie from 576 to 1500 inclusive. 575, 1501 and the empty text all give the same
        // range message.
        QTest::newRow("mtu low") << "mtu"
                                 << "575" << false << "MTU can only be between 576 and 1500";
        QTest::newRow("mtu high") << "mtu"
                                  << "1501" << false << "MTU can only be between 576 and 1500";
        QTest::newRow("mtu empty") << "mtu"
                                   << "" << false << "MTU can only be between 576 and 1500";
    }
    void ethernetRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, dhcp);
        QFETCH(QString, message);
        // The NETWORK_MTU_ADD token makes the page create the mtu edit that the mtu rows type
        // into.
        RemoteCfg_Widget *page = openPage("NETWORK_MTU_ADD", 101, 305, kLan);
        QVERIFY(page);
        if (dhcp)
            child<QComboBox>(page, "dhcp")->setCurrentIndex(1);
        // The field column doubles as the object name of the edit to change.
        child<QLineEdit>(page, field.toLatin1())->setText(value);
        child<QPushButton>(page, "save")->click();
        // The fake message box records each message as a level, '|', and the text. Errors carry
        // "Error"; copyCloudId shows an information message with an empty level.
        QCOMPARE(m_messages->messages, QStringList{"Error|" + message});
        // A refused save sends nothing at all, not only no 325 set command.
        QVERIFY(FakeLibrary::sent().isEmpty());
    }

    // The tokens decide which controls exist, and each golden file fixes, byte for byte, the 325
    // text that save must send.
    void ethernetSetText_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<bool>("changeFlags"); // DHCP, all-net on, MTU 576
        QTest::addColumn<QByteArray>("golden");
        QTest::newRow("no flags") << QByteArray("") << false << golden("ethernet_325_plain.txt");
        QTest::newRow("both flags") << QByteArray("ALL_NET_CONNECT NETWORK_MTU_ADD") << true
                                    << golden("ethernet_325_flags.txt");
    }
    void ethernetSetText()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(bool, changeFlags);
        QFETCH(QByteArray, golden);
        RemoteCfg_Widget *page = openPage(tokens.constData(), 101, 305, kLan);
        QVERIFY(page);
        // The row with both tokens has both the mtu edit and the all-net combo; the row with none
        // has neither.
        QCOMPARE(page->findChild<QLineEdit *>("mtu") != nullptr, changeFlags);
        QCOMPARE(page->findChild<QComboBox *>("allNet") != nullptr, changeFlags);
        if (changeFlags) {
            // DHCP index 1 is "on" (see ethernetDhcp), which also disables the address edits
            // before the save. 576 is the lowest MTU the check takes.
            child<QComboBox>(page, "dhcp")->setCurrentIndex(1);
            child<QComboBox>(page, "allNet")->setCurrentIndex(1);
            child<QLineEdit>(page, "mtu")->setText("576");
        }
        child<QPushButton>(page, "save")->click();
        // No message means every check passed, so a send is expected.
        QVERIFY(m_messages->messages.isEmpty());
        QCOMPARE(FakeLibrary::lastSet(325), golden);
    }

    // Under DHCP the address edits are disabled: the camera's own addresses
    // go back unchecked, whatever the edits hold.
    void ethernetDhcpSendsTheCamerasAddresses()
    {
        RemoteCfg_Widget *page = openPage(
                "",
                101,
                305,
                "<LANConfig MacAddress=\"00:1a:2b:3c:4d:5e\" DHCP=\"1\" IPAddress=\"127.0.0.11\" "
                "Netmask=\"255.0.0.0\" Gateway=\"\" DNS1=\"127.0.0.1\" DNS2=\"0.0.0.0\"/>");
        QVERIFY(page);
        QVERIFY(!child<QLineEdit>(page, "dns2")->isEnabled());
        child<QLineEdit>(page, "ipAddress")->setText("192.168.1.0");
        child<QPushButton>(page, "save")->click();
        QCOMPARE(m_messages->messages, QStringList());
        const QByteArray text = FakeLibrary::lastSet(325);
        // On failure, QVERIFY2 prints the whole sent text.
        QVERIFY2(text.contains("IPAddress=\"127.0.0.11\"") && text.contains("Gateway=\"\"")
                         && text.contains("DNS2=\"0.0.0.0\""),
                 text.constData());
    }

    // The saves that make the camera restart its network ask first; No sends
    // nothing.
    void networkSavesAskFirst_data()
    {
        // Each row gives the page to open, the block command and block that fill it, the set
        // command its save sends, and the answer to the question.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("blockCmd");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("setCmd");
        QTest::addColumn<bool>("yes");
        // A media block with Auth "1", so the access fields are enabled and checked.
        const QByteArray media
                = "<MediaStreamConfig><StreamAccess Auth=\"1\" VideoPort=\"554\" "
                  "RTPOverRTSP=\"1\" PTZPort=\"8091\" WEBPort=\"80\"/></MediaStreamConfig>";
        // A cloud block with the log-in off and an empty password. The tokens below lack
        // CLOUD_PASSWORD, so there are no password inputs to fill.
        const QByteArray cloud = "<P2PConfig Enable=\"0\" SyncTime=\"0\" Passwd=\"\"/>";
        // Each of the three pages is tried with Yes and with No: six rows.
        for (bool yes : {true, false}) {
            const char *answer = yes ? "yes" : "no";
            QTest::addRow("ethernet, %s", answer) << 101 << 305 << QByteArray(kLan) << 325 << yes;
            QTest::addRow("media stream, %s", answer) << 108 << 600 << media << 620 << yes;
            QTest::addRow("cloud host, %s", answer) << 105 << 315 << cloud << 335 << yes;
        }
    }
    void networkSavesAskFirst()
    {
        QFETCH(int, page);
        QFETCH(int, blockCmd);
        QFETCH(QByteArray, block);
        QFETCH(int, setCmd);
        QFETCH(bool, yes);
        RemoteCfg_Widget *widget
                = openPage("p2p_function_config", page, blockCmd, block.constData());
        QVERIFY(widget);
        // The answer is set before the click, because the fake box answers the question the click
        // asks.
        m_messages->answer = yes;
        child<QPushButton>(widget, "save")->click();
        // There is exactly one question per save, whichever answer is given.
        QCOMPARE(m_messages->questions.size(), 1);
        QVERIFY2(m_messages->questions.first().contains("restarts the camera's network"),
                 qPrintable(m_messages->questions.first()));
        // Yes sends exactly one command, "s" plus the page's set number. No sends nothing.
        QCOMPARE(FakeLibrary::sent(),
                 yes ? QStringList{QString("s%1").arg(setCmd)} : QStringList());
    }

    void ethernetDhcp()
    {
        RemoteCfg_Widget *page = openPage("NETWORK_MTU_ADD", 101, 305, kLan);
        QVERIFY(page);
        const char *addressEdits[] = {"ipAddress", "netMask", "gateway", "dns1", "dns2"};
        // kLan has DHCP "0", which shows as index 0 with all five address edits enabled.
        QCOMPARE(child<QComboBox>(page, "dhcp")->currentIndex(), 0);
        for (const char *name : addressEdits)
            QVERIFY(child<QLineEdit>(page, name)->isEnabled());
        // DHCP on disables only the five address edits. The MAC and MTU edits stay editable.
        child<QComboBox>(page, "dhcp")->setCurrentIndex(1);
        for (const char *name : addressEdits)
            QVERIFY(!child<QLineEdit>(page, name)->isEnabled());
        QVERIFY(child<QLineEdit>(page, "macAddress")->isEnabled());
        QVERIFY(child<QLineEdit>(page, "mtu")->isEnabled());
        // Any DHCP text but "0" (an empty one too) reads as DHCP on.
        m_dialog->onRemoteConfigReply(
                kHandle, "<LANConfig MacAddress=\"m\" DHCP=\"\" Gateway=\"g\"/>", 305);
        // A later 305 reply refills the open page in place: the empty DHCP text selects index 1
        // and disables the addresses again.
        QCOMPARE(child<QComboBox>(page, "dhcp")->currentIndex(), 1);
        QVERIFY(!child<QLineEdit>(page, "ipAddress")->isEnabled());
    }

    void mediaStream_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QStringList>("edits"); // name=value typed before the save
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<QString>("message"); // expected box ("" none)
        QTest::addColumn<QByteArray>("sent"); // the 620 text (empty: nothing sent)
        // With Auth off, the camera's ports (1554, 8080) and packet size 8192 are the values the
        // disabled fields must send back unchanged.
        const QByteArray authOff
                = "<MediaStreamConfig><StreamAccess Auth=\"0\" VideoPort=\"1554\" RTPOverRTSP=\"0\" "
                  "PTZPort=\"8091\" WEBPort=\"8080\" RTPPacketSize=\"8192\"/></MediaStreamConfig>";
        // authOn differs from authOff only in the Auth attribute, so the rows below compare like
        // with like.
        const QByteArray authOn = QByteArray(authOff).replace("Auth=\"0\"", "Auth=\"1\"");
        // Each port message names its field with the allowed values in brackets. A port passes
        // only as its fixed default or a whole number from 1000 to 65535.
        const QString web
                = "Error|Web Access Port(80,1000-65535): enter 80 or a whole number from 1000 to 65535.";
        const QString media
                = "Error|Media Access Port(554,1000-65535): enter 554 or a whole number "
                  "from 1000 to 65535.";
        const QString ptz = "Error|PTZ Control Port(8091,1000-65535): enter 8091 or a whole number "
                            "from 1000 to 65535.";
        // Auth off: the disabled access fields go back as the camera gave them.
        QTest::newRow("auth off, protocol blank, packet size clamped high, port 0 typed")
                << QByteArray("RTP_PACKET_SIZE_ADD") << authOff
                << QStringList{"packetSize=99999", "webPort=0"} << false << QString()
                << golden("media_620_packet.txt");
        // Default refills the form without sending. The save that follows sends the defaults,
        // which the golden file holds.
        QTest::newRow("default, then save") << QByteArray("") << authOff << QStringList() << true
                                            << QString() << golden("media_620_default.txt");
        QTest::newRow("web port 81") << QByteArray("") << authOn << QStringList{"webPort=81"}
                                     << false << web << QByteArray();
        // The same port 0 that passes with Auth off is refused with Auth on.
        QTest::newRow("web port 0") << QByteArray("") << authOn << QStringList{"webPort=0"} << false
                                    << web << QByteArray();
        QTest::newRow("media port above 65535")
                << QByteArray("") << authOn << QStringList{"mediaPort=65536"} << false << media
                << QByteArray();
        // Text that is not a whole number is refused like an out-of-range one.
        QTest::newRow("media port 12ab")
                << QByteArray("") << authOn << QStringList{"mediaPort=12ab"} << false << media
                << QByteArray();
        QTest::newRow("empty PTZ port") << QByteArray("") << authOn << QStringList{"ptzPort="}
                                        << false << ptz << QByteArray();
        // Packet sizes that are too large or too small are clamped, but text that is not a number
        // is refused, and nothing is sent.
        QTest::newRow("packet size 9x")
                << QByteArray("RTP_PACKET_SIZE_ADD") << authOn << QStringList{"packetSize=9x"}
                << false << "Error|RTP pack size: enter a whole number of at least 0."
                << QByteArray();
    }
    void mediaStream()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(QByteArray, block);
        QFETCH(QStringList, edits);
        QFETCH(bool, useDefault);
        QFETCH(QString, message);
        QFETCH(QByteArray, sent);
        RemoteCfg_Widget *page = openPage(tokens.constData(), 108, 600, block.constData());
        QVERIFY(page);
        // Auth "0": the access controls are off, the packet size stays on.
        const bool authOff = block.contains("Auth=\"0\"");
        QCOMPARE(child<QComboBox>(page, "auth")->currentIndex(), authOff ? 0 : 1);
        QCOMPARE(child<QLineEdit>(page, "mediaPort")->isEnabled(), !authOff);
        QCOMPARE(child<QComboBox>(page, "protocol")->isEnabled(), !authOff);
        // Both blocks carry RTPOverRTSP "0", and neither selects a protocol item.
        // mediaStreamSmallPacketAndTcp shows that item 0 sends RTPOverRTSP "1".
        QCOMPARE(child<QComboBox>(page, "protocol")->currentIndex(), -1);
        // The packet size edit exists only with RTP_PACKET_SIZE_ADD. When it exists, it stays
        // enabled even with Auth off.
        if (auto *size = page->findChild<QLineEdit *>("packetSize"))
            QVERIFY(size->isEnabled());
        for (const QString &edit : edits) {
            // split keeps empty parts, so "ptzPort=" gives an empty second part, and the PTZ edit
            // is emptied.
            const QStringList parts = edit.split('=');
            child<QLineEdit>(page, parts[0].toLatin1())->setText(parts[1]);
        }
        if (useDefault) {
            // Default fills the form only.
            child<QPushButton>(page, "default")->click();
            QVERIFY(FakeLibrary::sent().isEmpty());
            QCOMPARE(child<QLineEdit>(page, "webPort")->text(), QString("80"));
        }
        child<QPushButton>(page, "save")->click();
        // Either no message or exactly the row's one.
        QCOMPARE(m_messages->messages, message.isEmpty() ? QStringList() : QStringList{message});
        // An empty sent column matches the empty array lastSet gives when no 620 text went out.
        QCOMPARE(FakeLibrary::lastSet(620), sent);
        // Only the clamp row has both a packet size edit and a send. After its save the edit shows
        // 65536, not the 99999 that was typed.
        if (auto *size = page->findChild<QLineEdit *>("packetSize"); size && !sent.isEmpty())
            QCOMPARE(size->text(), QString("65536")); // the edit shows what was sent
    }

    void mediaStreamSmallPacketAndTcp()
    {
        RemoteCfg_Widget *page = openPage(
                "RTP_PACKET_SIZE_ADD",
                108,
                600,
                "<MediaStreamConfig><StreamAccess Auth=\"1\" VideoPort=\"554\" "
                "RTPOverRTSP=\"0\" PTZPort=\"8091\" WEBPort=\"80\"/></MediaStreamConfig>");
        QVERIFY(page);
        // 100 is below the lowest size, so it is raised to 576, both in the text and in the edit.
        child<QLineEdit>(page, "packetSize")->setText("100");
        child<QComboBox>(page, "protocol")->setCurrentIndex(0);
        child<QPushButton>(page, "save")->click();
        const QByteArray text = FakeLibrary::lastSet(620);
        QVERIFY2(text.contains("RTPPacketSize=\"576\"") && text.contains("RTPOverRTSP=\"1\""),
                 text);
        QCOMPARE(child<QLineEdit>(page, "packetSize")->text(), QString("576"));
    }

    void cloudPasswordRules_data()
    {
        // The rules the hint label enforces: 8 to 16 characters, letters and digits only, at least
        // one of each, and a non-empty confirmation equal to the password.
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("confirmation");
        QTest::addColumn<QString>("hint"); // empty: passes
        const QString symbols = "Must contain numbers, letters \n(can not use special symbols)";
        QTest::newRow("letters only")
                << QByteArray("abcdefgh") << QByteArray("abcdefgh") << symbols;
        QTest::newRow("digits only") << QByteArray("12345678") << QByteArray("12345678") << symbols;
        // The underscore is refused as a special symbol, although the text has both letters and
        // digits.
        QTest::newRow("underscore") << QByteArray("abcd_123") << QByteArray("abcd_123") << symbols;
        QTest::newRow("seven characters") << QByteArray("abc1234") << QByteArray("abc1234")
                                          << "The length is 8-16 characters";
        QTest::newRow("empty confirmation")
                << QByteArray("abcd1234") << QByteArray() << "Please enter your password";
        QTest::newRow("differ in one character")
                << QByteArray("abcd1234") << QByteArray("abcd1235")
                << "The secret of the \ntwo inputs is inconsistent";
        // 16 characters is the inclusive upper limit. cloudLoginOff shows that 17 are refused.
        QTest::newRow("sixteen characters")
                << QByteArray("abcdefgh12345678") << QByteArray("abcdefgh12345678") << QString();
        QTest::newRow("digit first")
                << QByteArray("1bcdefgh") << QByteArray("1bcdefgh") << QString();
    }
    void cloudPasswordRules()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, confirmation);
        QFETCH(QString, hint);
        // With CLOUD_PASSWORD the page has the two password inputs and the hint label. The block
        // has the log-in on.
        RemoteCfg_Widget *page
                = openPage("p2p_function_config CLOUD_PASSWORD",
                           105,
                           315,
                           "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"Cloud1234\"/>");
        QVERIFY(page);
        child<QLineEdit>(page, "cloudPassword")->setText(QString::fromLatin1(password));
        child<QLineEdit>(page, "cloudPasswordConfirm")->setText(QString::fromLatin1(confirmation));
        child<QPushButton>(page, "save")->click();
        if (hint.isEmpty()) {
            // A passing password is sent verbatim as Passwd, and the hint label is cleared.
            QVERIFY(FakeLibrary::lastSet(335).contains("Passwd=\"" + password + "\""));
            QCOMPARE(child<QLabel>(page, "passwordHint")->text(), QString());
        } else {
            QCOMPARE(child<QLabel>(page, "passwordHint")->text(), hint);
            QVERIFY(FakeLibrary::sent().isEmpty());
            // A refused save leaves the cached cloud settings as the block gave them.
            QCOMPARE(RemoteConfigData::instance()->p2p.m_Enable_P2PConfig, std::string("1"));
        }
        // Password rules are reported only in the hint label, never in a message box.
        QVERIFY(m_messages->messages.isEmpty());
        QCOMPARE(child<QLineEdit>(page, "cloudPassword")->echoMode(), QLineEdit::Password);
    }

    void cloudSetText()
    {
        // The cloud user setting is in place before the page is built and saved, so the golden
        // text is compared with it set. It is removed at the end of the test.
        AppSettings::setValue("RemoteConfig/CloudUser", "operator");
        RemoteCfg_Widget *page
                = openPage("p2p_function_config CLOUD_PASSWORD",
                           105,
                           315,
                           "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"Cloud1234\"/>");
        QVERIFY(page);
        child<QLineEdit>(page, "cloudPassword")->setText("Abcd1234");
        child<QLineEdit>(page, "cloudPasswordConfirm")->setText("Abcd1234");
        // Sync time index 1 is part of what the golden file expects.
        child<QComboBox>(page, "syncTime")->setCurrentIndex(1);
        child<QPushButton>(page, "save")->click();
        QCOMPARE(FakeLibrary::lastSet(335), golden("cloud_335_on.txt"));
        // On the camera's answer the cache holds the new password.
        m_dialog->onRemoteConfigReply(kHandle, "<RESPONSE_PARAM Result=\"0\"/>", 335);
        // The cache is checked only after the Result "0" reply to 335; the golden compare above is
        // made before that reply.
        QCOMPARE(RemoteConfigData::instance()->p2p.m_Passwd_P2PConfig, std::string("Abcd1234"));
        AppSettings::remove("RemoteConfig/CloudUser");
    }

    void cloudLoginOff()
    {
        RemoteCfg_Widget *page
                = openPage("p2p_function_config CLOUD_PASSWORD",
                           105,
                           315,
                           "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"Cloud1234\"/>");
        QVERIFY(page);
        auto *login = child<QComboBox>(page, "cloudLogin");
        // Enable "1" selects log-in index 1 and fills the password edit with the camera's
        // password.
        QCOMPARE(login->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(page, "cloudPassword")->text(), QString("Cloud1234"));
        // Switching the log-in off empties and disables the password edit. The hint then shows all
        // three rules joined by line breaks.
        login->setCurrentIndex(0);
        QCOMPARE(child<QLineEdit>(page, "cloudPassword")->text(), QString());
        QVERIFY(!child<QLineEdit>(page, "cloudPassword")->isEnabled());
        QCOMPARE(
                child<QLabel>(page, "passwordHint")->text(),
                QString("The length is 8-16 characters,\nMust contain numbers, letters\n(can not use special symbols)"));
        // The inputs take 16 characters; longer texts are refused all the same.
        QCOMPARE(static_cast<NW_Ptz_Widget *>(page)->checkPasswords("abcdefgh123456789",
                                                                    "abcdefgh123456789"),
                 -1);
        child<QPushButton>(page, "save")->click();
        QCOMPARE(FakeLibrary::lastSet(335), golden("cloud_335_off.txt"));
        // Unlike the password in cloudSetText, the cached enable flag already reads "0" straight
        // after the save, with no camera reply.
        QCOMPARE(RemoteConfigData::instance()->p2p.m_Enable_P2PConfig, std::string("0"));
        // Closing the dialog empties the inputs.
        login->setCurrentIndex(1);
        child<QLineEdit>(page, "cloudPassword")->setText("Abcd1234");
        // Closing through the dialog's close handler clears the password edit of the page, even
        // though the page object still exists.
        m_dialog->onCloseBtnClick();
        QCOMPARE(child<QLineEdit>(page, "cloudPassword")->text(), QString());
    }

    void cloudWithoutPasswordFeature()
    {
        // No password inputs to fill: the cloud log-in can be switched on, and
        // the camera's own password goes back.
        RemoteCfg_Widget *page
                = openPage("p2p_function_config",
                           105,
                           315,
                           "<P2PConfig Enable=\"0\" SyncTime=\"0\" Passwd=\"Keep5678\"/>");
        QVERIFY(page);
        // isVisibleTo checks visibility relative to the page, so it does not depend on whether the
        // dialog window is shown.
        QVERIFY(!child<QLineEdit>(page, "cloudPassword")->isVisibleTo(page));
        child<QComboBox>(page, "cloudLogin")->setCurrentIndex(1);
        child<QPushButton>(page, "save")->click();
        const QByteArray text = FakeLibrary::lastSet(335);
        // Turning the log-in on sends Enable "1" with the block's own password, because there is
        // no input to take a new one from.
        QVERIFY2(text.contains("Enable=\"1\"") && text.contains("Passwd=\"Keep5678\""), text);
    }

    void statusLabels_data()
    {
        QTest::addColumn<QByteArray>("tokens"); // null: no capability record
        QTest::addColumn<QByteArray>("status"); // the 1026 reply
        QTest::addColumn<QByteArray>("cloud");  // the 315 reply, or empty
        QTest::addColumn<QString>("ipType");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("cloudId");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("qr");
        // Builds a 1026 reply: a wired part with the given IP type and address, followed by the
        // given cloud part.
        auto status = [](const char *ipType, const char *cloud) {
            return QByteArray("<RESPONSE_PARAM><WIRE_NETWORK MacAddress=\"M\" IPType=\"") + ipType
                   + "\" IPAddress=\"127.0.0.11\"/>" + cloud + "</RESPONSE_PARAM>";
        };
        const QByteArray on = "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"Cloud1234\"/>";
        const QByteArray off = "<P2PConfig Enable=\"0\" SyncTime=\"0\" Passwd=\"Cloud1234\"/>";
        const QByteArray noPassword = "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"\"/>";
        // The ID suffix set up in statusLabels is cut from "C100.kvcloud". The enable button stays
        // hidden, because the cloud log-in is already on.
        QTest::newRow("static, online, suffix cut")
                << QByteArray("p2p_function_config")
                << status("STATIC", "<CLOUD LoginStatus=\"1\" ID=\"C100.kvcloud\"/>") << on
                << "Static IP"
                << "Online"
                << "C100" << true << false << true;
        // "01" reads as online, like "1". With the log-in off and p2p_function_config registered,
        // the enable button shows.
        QTest::newRow("dhcp, 01 is online")
                << QByteArray("p2p_function_config")
                << status("DHCP", "<CLOUD LoginStatus=\"01\" ID=\"C100\"/>") << off << "DHCP"
                << "Online"
                << "C100" << true << true << true;
        // Only the upper-case type gets the "Static IP" caption; "static" is shown as it came.
        // "1a" reads as offline. ".kvcloudX" keeps its text, because the suffix is not at its end.
        QTest::newRow("lower-case static, letter after digits")
                << QByteArray("")
                << status("static", "<CLOUD LoginStatus=\"1a\" ID=\".kvcloudX\"/>") << on
                << "static"
                << "Offline"
                << ".kvcloudX" << true << false << true;
        // An empty cloud ID hides both the copy button and the pairing button.
        QTest::newRow("no cloud id: no copy, no code")
                << QByteArray("") << status("STATIC", "<CLOUD LoginStatus=\"0\" ID=\"\"/>") << on
                << "Static IP"
                << "Offline"
                << "" << false << false << false;
        // With CLOUD_PASSWORD registered, an empty cloud password means no pairing code is
        // offered.
        QTest::newRow("cloud password wanted but empty")
                << QByteArray("CLOUD_PASSWORD")
                << status("STATIC", "<CLOUD LoginStatus=\"2\" ID=\"C7\"/>") << noPassword
                << "Static IP"
                << "Offline"
                << "C7" << true << false << false;
        // Without CLOUD_PASSWORD the same empty password still gets a pairing code.
        QTest::newRow("no password feature: empty password drawn")
                << QByteArray("") << status("STATIC", "<CLOUD LoginStatus=\"1\" ID=\"C7\"/>")
                << noPassword << "Static IP"
                << "Online"
                << "C7" << true << false << true;
        QTest::newRow("no_qr_code")
                << QByteArray("no_qr_code")
                << status("STATIC", "<CLOUD LoginStatus=\"1\" ID=\"C7\"/>") << on << "Static IP"
                << "Online"
                << "C7" << true << false << false;
        // A null tokens array skips registerCamera, so the camera has no capability record and
        // gets no pairing code.
        QTest::newRow("no record: no code")
                << QByteArray() << status("STATIC", "<CLOUD LoginStatus=\"1\" ID=\"C7\"/>") << on
                << "Static IP"
                << "Online"
                << "C7" << true << false << false;
        // Without p2p_function_config the enable button stays hidden, even though the log-in is
        // off.
        QTest::newRow("no cloud host page: no enable")
                << QByteArray("") << status("STATIC", "<CLOUD LoginStatus=\"0\" ID=\"C7\"/>") << off
                << "Static IP"
                << "Offline"
                << "C7" << true << false << true;
    }
    void statusLabels()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, cloud);
        QFETCH(QString, ipType);
        QFETCH(QString, login);
        QFETCH(QString, cloudId);
        QFETCH(bool, copy);
        QFETCH(bool, enable);
        QFETCH(bool, qr);
        // The old settings scope ends before the new one is made. The new address holds exactly
        // one "%s", as appDownloadAddress requires, and ".kvcloud" is the suffix cut from cloud
        // IDs.
        m_settings.reset();
        m_settings = std::make_unique<SettingsScope>(
                300, "http://127.0.0.1/client/appget.php?pkgname=x&g_f=1&q.php?s=%s", ".kvcloud");
        // Handles run 152, 153, and so on, one per row, so no row sees a camera registered or
        // shown by an earlier row.
        static int handle = kHandle + 100;
        ++handle;
        if (!tokens.isNull())
            registerCamera(handle, tokens.constData());
        showDialog(handle);
        // The 315 reply comes first, so the cloud settings are in place before the 1026 status
        // reply draws the page.
        if (!cloud.isEmpty())
            m_dialog->onRemoteConfigReply(handle, cloud.constData(), 315);
        m_dialog->onRemoteConfigReply(handle, status.constData(), 1026);
        // Page 100 is the status page, and it is on top without being selected.
        auto *page = static_cast<NW_NetWorkStatus_Widget *>(m_dialog->page(100));
        QCOMPARE(m_dialog->pageStack()->currentWidget(), page);
        const QList<QLabel *> labels = page->findChildren<QLabel *>();
        // True when any label on the page holds exactly the text; the position is not checked.
        auto has = [&](const QString &text) {
            for (QLabel *l : labels)
                if (l->text() == text)
                    return true;
            return false;
        };
        QVERIFY2(has(ipType), qPrintable(ipType));
        QVERIFY2(has(login), qPrintable(login));
        if (!cloudId.isEmpty())
            QVERIFY2(has(cloudId), qPrintable(cloudId));
        QCOMPARE(page->copyButton()->isVisible(), copy);
        QCOMPARE(page->enableButton()->isVisible(), enable);
        // The code holds the cloud log-in: offered, and drawn only once asked for.
        QVERIFY(!page->qrCodeLabel()->isVisible());
        QCOMPARE(page->pairingButton()->isVisible(), qr);
        if (qr) {
            // Asking for the code first raises one question warning that the code gives the log-in
            // to anyone who scans it. Only then are the code drawn and the button hidden.
            page->pairingButton()->click();
            QCOMPARE(m_messages->questions.size(), 1);
            QVERIFY2(m_messages->questions.last().contains("anyone who scans it"),
                     qPrintable(m_messages->questions.last()));
            QVERIFY(page->qrCodeLabel()->isVisible());
            QVERIFY(!page->qrCodeLabel()->pixmap(Qt::ReturnByValue).isNull());
            QVERIFY(!page->pairingButton()->isVisible());
            // The next report hides it again.
            m_dialog->onRemoteConfigReply(handle, status.constData(), 1026);
            QVERIFY(!page->qrCodeLabel()->isVisible());
            QVERIFY(page->pairingButton()->isVisible());
        }
        // None of these replies has a WIRELESS_NETWORK part, so the wireless box stays hidden.
        QVERIFY(!page->wirelessBox()->isVisible());
    }

    void statusWireless()
    {
        // Page 100 through openPage: it is not selected, and it must simply be on top after the
        // reply.
        RemoteCfg_Widget *page = openPage(
                "",
                100,
                1026,
                "<RESPONSE_PARAM><WIRE_NETWORK IPType=\"STATIC\"/><WIRELESS_NETWORK MacAddress=\"WM\" "
                "IPAddress=\"10.0.0.5\" Netmask=\"255.255.0.0\" Gateway=\"10.0.0.1\" ESSID=\"HomeNet\" "
                "OperationMode=\"Managed\" AccessPoint=\"AP\" Bitrate=\"54Mb/s\" Frequency=\"2.437GHz\" "
                "EncrptType=\"WPA2\" LinkQuality=\"70/100\" SignalLevel=\"-45\" Noise=\"-90\"/></RESPONSE_PARAM>");
        QVERIFY(page);
        auto *status = static_cast<NW_NetWorkStatus_Widget *>(page);
        QVERIFY(status->wirelessBox()->isVisible());
        // Each value beside its caption, signal and noise in dB.
        QGridLayout *grid = status->wirelessBox()->findChild<QGridLayout *>();
        QVERIFY(grid);
        auto valueBeside = [grid](const QString &caption) {
            for (int r = 0; r < grid->rowCount(); ++r) {
                auto *c = qobject_cast<QLabel *>(grid->itemAtPosition(r, 0)
                                                         ? grid->itemAtPosition(r, 0)->widget()
                                                         : nullptr);
                if (c && c->text() == caption)
                    return qobject_cast<QLabel *>(grid->itemAtPosition(r, 1)->widget())->text();
            }
            return QString("<none>");
        };
        QCOMPARE(valueBeside("ESSID"), QString("HomeNet"));
        QCOMPARE(valueBeside("Access Point"), QString("AP"));
        // Signal and noise get " dB" appended: SignalLevel "-45" shows as "-45 dB".
        QCOMPARE(valueBeside("Signal Intensity"), QString("-45 dB"));
        QCOMPARE(valueBeside("Signal Noise"), QString("-90 dB"));
        QCOMPARE(valueBeside("Connection Quality"), QString("70/100"));
        // A later report without the wireless part leaves the box as it was.
        m_dialog->onRemoteConfigReply(
                kHandle, "<RESPONSE_PARAM><WIRE_NETWORK IPType=\"DHCP\"/></RESPONSE_PARAM>", 1026);
        QVERIFY(status->wirelessBox()->isVisible());
        QCOMPARE(valueBeside("ESSID"), QString("HomeNet"));
    }

    void copyCloudId()
    {
        m_settings.reset();
        // An empty app address, while the ID suffix is still ".kvcloud".
        m_settings = std::make_unique<SettingsScope>(300, QString(), ".kvcloud");
        RemoteCfg_Widget *page = openPage(
                "",
                100,
                1026,
                "<RESPONSE_PARAM><WIRE_NETWORK IPType=\"STATIC\"/><CLOUD LoginStatus=\"1\" "
                "ID=\"C2000001.kvcloud\"/></RESPONSE_PARAM>");
        QVERIFY(page);
        // The copy takes the ID without its suffix and reports it in an information message, whose
        // level part is empty.
        static_cast<NW_NetWorkStatus_Widget *>(page)->copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), QString("C2000001"));
        QCOMPARE(m_messages->messages, QStringList{"|Cloud ID has been copied to clipboard."});
        // No address setting: no pairing code is drawn.
        QVERIFY(!static_cast<NW_NetWorkStatus_Widget *>(page)->qrCodeLabel()->isVisible());
    }

    void scramble_data()
    {
        QTest::addColumn<QByteArray>("text");
        // 20 characters give a code of 6 + 2 × 20 = 46 symbols.
        QTest::newRow("20 characters") << QByteArray("admin:Cloud1234@C100");
        QTest::newRow("empty password") << QByteArray("admin:@C1000001");
        // Bytes 1 to 255, every value but zero, each once.
        QTest::newRow("all byte values") << [] {
            QByteArray all;
            for (int i = 1; i < 256; ++i)
                all.append(char(i));
            return all;
        }();
        QTest::newRow("longest") << QByteArray(kMaxCloudLoginText, 'a');
    }
    void scramble()
    {
        QFETCH(QByteArray, text);
        // The code has six leading symbols and then two symbols per text byte, all drawn from the
        // 64-symbol base64url alphabet.
        const QByteArray code = encodeCloudLogin(text);
        QCOMPARE(code.size(), 6 + 2 * text.size());
        for (const char c : code)
            QVERIFY(QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_")
                            .contains(c));
        QByteArray back;
        // Decoding reports success and returns the original bytes.
        QVERIFY(decodeCloudLogin(code, &back));
        QCOMPARE(back, text);
        // Equal bytes at different positions give different symbols.
        if (text == QByteArray(kMaxCloudLoginText, 'a')) {
            // From position 6, every two-symbol pair encodes one byte. With every byte 'a', the
            // count of distinct pairs equals the text length, capped at 512.
            QSet<QByteArray> pairs;
            for (int i = 6; i < code.size(); i += 2)
                pairs.insert(code.mid(i, 2));
            QCOMPARE(pairs.size(), text.size() > 512 ? 512 : text.size());
        }
        // A changed symbol is found out.
        QByteArray broken = code;
        // The second-to-last symbol is always changed, swapping 'A' and 'B', and the decoder must
        // refuse the result.
        broken[code.size() - 2] = broken[code.size() - 2] == 'A' ? 'B' : 'A';
        QVERIFY(!decodeCloudLogin(broken, &back));
    }

    void scrambleBounds()
    {
        // One byte over kMaxCloudLoginText and the empty text both give no code.
        QCOMPARE(encodeCloudLogin(QByteArray(kMaxCloudLoginText + 1, 'a')), QByteArray());
        QCOMPARE(encodeCloudLogin(QByteArray()), QByteArray());
        // The longest text the code takes still fits the link's 1024 bytes.
        const QByteArray longest = encodeCloudLogin(QByteArray(kMaxCloudLoginText, 'a'));
        QVERIFY(!longest.isEmpty());
        // A bare "%s" returns the code unchanged, so the longest code alone passes the address
        // length limit.
        QCOMPARE(NW_NetWorkStatus_Widget::appDownloadAddress("%s", longest), longest);
        // 46 = 6 + 2 × 20, the code length of a 20-byte text such as the first scramble row's
        // "admin:Cloud1234@C100".
        QCOMPARE(NW_NetWorkStatus_Widget::encodeCloudLogin("C100", "admin", "Cloud1234").size(),
                 46);
        // The address needs exactly one "%s" and must fit 1024 bytes.
        QCOMPARE(NW_NetWorkStatus_Widget::appDownloadAddress("http://h/q.php?s=%s", "abc"),
                 QByteArray("http://h/q.php?s=abc"));
        QCOMPARE(NW_NetWorkStatus_Widget::appDownloadAddress("http://h/q.php?s=", "abc"),
                 QByteArray());
        QCOMPARE(NW_NetWorkStatus_Widget::appDownloadAddress("%s%s", "abc"), QByteArray());
        QCOMPARE(
                NW_NetWorkStatus_Widget::appDownloadAddress("http://h/?s=%s", QByteArray(1011, 'a'))
                        .size(),
                1023);
        QCOMPARE(NW_NetWorkStatus_Widget::appDownloadAddress("http://h/?s=%s",
                                                             QByteArray(1012, 'a')),
                 QByteArray());
        QCOMPARE(NW_NetWorkStatus_Widget::appDownloadAddress("", "abc"), QByteArray());
    }

    void translations_data()
    {
        // Each row names a compiled translation file, a context and a source text, and the exact
        // translation expected, placeholders included.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::newRow("zh dialog title") << "korvane_zh.qm"
                                         << "RemoteConfigSetting"
                                         << "Remote Config"
                                         << "远程配置";
        QTest::newRow("zh combo item") << "korvane_zh.qm"
                                       << "QWidget"
                                       << "Disable"
                                       << "禁用";
        // The named refusals of the field checks shared by the pages.
        QTest::newRow("zh field range") << "korvane_zh.qm"
                                        << "FieldChecks"
                                        << "%1: enter a whole number from %2 to %3."
                                        << "%1：请输入 %2 到 %3 之间的整数。";
        QTest::newRow("tr unlisted value") << "korvane_turkey.qm"
                                           << "FieldChecks"
                                           << "Other (%1)"
                                           << "Diğer (%1)";
        QTest::newRow("tr rules hint")
                << "korvane_turkey.qm"
                << "NW_Ptz_Widget"
                << "The length is 8-16 characters,\nMust contain numbers, letters\n(can not "
                   "use special symbols)"
                << "Uzunluk 8-16 karakterdir,\nRakam ve harf içermelidir\n(özel simgeler "
                   "kullanılamaz)";
        QTest::newRow("tr hint")
                << "korvane_turkey.qm"
                << "RemoteConfigSetting"
                << "The camera now uses the address %1. Log it in at that address to go on "
                   "configuring it."
                << "Kamera artık %1 adresini kullanıyor. Yapılandırmaya devam etmek için kamerada "
                   "bu adresle oturum açın.";
    }
    void translations()
    {
        QFETCH(QString, file);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QTranslator translator;
        // The .qm files are loaded from the directory in KORVANE_BIN. A missing file fails the
        // load check.
        QVERIFY(translator.load(qEnvironmentVariable("KORVANE_BIN") + "/" + file));
        // The lookup must match both context and source, so the same source under another context
        // would not count.
        QCOMPARE(translator.translate(context.toLatin1(), source.toUtf8()), translation);
    }

    void qrImageFollowsTheModules()
    {
        // The link is built like the status page's: the address with the scrambled log-in after
        // "s=".
        const QByteArray text = "http://127.0.0.1/client/appget.php?pkgname=x&g_f=1&q.php?s="
                                + encodeCloudLogin("admin:Cloud1234@C100");
        const QSize size(150, 150);
        // The QR image is painted at 150 × 150 pixels.
        const QImage image = paintQrCode(text, size);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        // The reference symbol: version 2 as the minimum, error level Q, 8-bit mode,
        // case-sensitive. Its width is the number of modules per side.
        QRcode *qr = QRcode_encodeString(text.constData(), 2, QR_ECLEVEL_Q, QR_MODE_8, 1);
        QVERIFY(qr);
        const int m = qr->width;
        int mismatches = 0;
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < m; ++c) {
                // Each module is sampled at its centre. If the symbol were 33 modules wide, module
                // 0 would be read at pixel int(0.5 × 150 / 33) = 2.
                const int x = int((c + 0.5) * size.width() / m);
                const int y = int((r + 0.5) * size.height() / m);
                const bool dark = qGray(image.pixel(x, y)) < 128;
                // Bit 0 of each libqrencode module byte marks a dark module.
                mismatches += dark != bool(qr->data[r * m + c] & 1);
            }
        QRcode_free(qr);
        // Every module must match, so the painter has to encode with the same version, error level
        // and mode as the reference call.
        QCOMPARE(mismatches, 0);
        // No quiet zone: the corners are the finder patterns' dark modules.
        QVERIFY(qGray(image.pixel(0, 0)) < 128);
        // The top-right corner pixel, at x = 149, must also be dark, because the image has no
        // quiet zone.
        QVERIFY(qGray(image.pixel(149, 0)) < 128);
    }
};

// QTEST_MAIN creates the application object, which the widgets and the clipboard in these tests
// need.
QTEST_MAIN(tst_NetworkPages)
#include "tst_NetworkPages.moc"
