// The network pages the dialog does not offer (ADSL, DDNS, PPTP, platform,
// Wi-Fi) over a recording device library: reload from the cache, the set
// texts as golden files (values escaped), the switch, service-type, method,
// address and ping rules, the Wi-Fi key checks, the search table (answer,
// silence, empty list, sort order, row click), the save reported by the
// camera's answer, and password echo.
#include "RemoteCfgFixture.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/NW_ADSL_Widget.h"
#include "remotecfg/NW_DDNS_Widget.h"
#include "remotecfg/NW_PPTP_Widget.h"
#include "remotecfg/NW_PlatformJoin_Widget.h"
#include "remotecfg/NW_WiFi_Widget.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace rctest;

namespace {

// The log-in handle every page in this test is built for. No camera is logged in; openFilledPage
// resets the cache for this handle, and kHandle + 1 serves as a second camera whose replies must
// be ignored.
constexpr int kHandle = 61;

// A full Wi-Fi block: interface on, DHCP, the WPA variant in use with an AES/WPA2PSK key, a WEP
// variant with KeyIndex 2, and ping watch on. The escaped ESSID and WPA key check unescaping.
// wifiReload edits MacMode, the WirelessEncrypt EncryptType and the interface's own Enable by
// exact substring lengths (11, 17 and 10 characters), so those attribute texts must stay as
// written.
const char kWifi[]
        = "<WIFIConfig Version=\"1\" Enable=\"1\" DHCP=\"1\" IPAddress=\"127.0.0.21\" Netmask=\"255.0.0.0\" "
          "Gateway=\"127.0.0.1\" OperationMode=\"Managed\" MacAddress=\"00:1A:2B:00:00:09\" ChannelNumber=\"6\" Region=\"2\" "
          "ESSID=\"Lab&amp;Net\" BitRate=\"33\" MacMode=\"9\"><WirelessEncrypt Enable=\"1\" EncryptType=\"wpa\">"
          "<WEPEncrypt AuthMode=\"OPEN\" KeyIndex=\"2\" EncryptType=\"WEP\" KeyMode=\"HEX\" KeyValue=\"abcde\"/>"
          "<WPAEncrypt EncryptType=\"AES\" AuthMode=\"WPA2PSK\" KeyValue=\"wpa&lt;key\"/></WirelessEncrypt>"
          "<PingWatchConfig Enable=\"1\" PingAddress=\"127.0.0.1\" Interval=\"60\" MaxFail=\"3\"/></WIFIConfig>";

// A search answer with three access points. Their qualities (9, 10, 70) sort differently as text
// ("10" < "70" < "9") and as numbers, so the sort test can tell the two apart. The rows cover an
// AuthMode spelled "WPA2-PSK", an EncryptType of "none" and a WEP/SHARED network.
const char kAps[]
        = "<RESPONSE_PARAM>"
          "<WifiAp Ssid=\"Alpha\" WirelessMode=\"11bgn\" AuthMode=\"WPA2-PSK\" EncryptType=\"AES\" "
          "Quality=\"9\" SignalLevel=\"-60\" NoiseLevel=\"-90\"/>"
          "<WifiAp Ssid=\"Beta\" WirelessMode=\"11g\" AuthMode=\"OPEN\" EncryptType=\"none\" Quality=\"10\" "
          "SignalLevel=\"-45\" NoiseLevel=\"-90\"/>"
          "<WifiAp Ssid=\"Gamma\" WirelessMode=\"11b\" AuthMode=\"SHARED\" EncryptType=\"WEP\" Quality=\"70\" "
          "SignalLevel=\"-80\" NoiseLevel=\"-90\"/></RESPONSE_PARAM>";

// The page for the camera, filled from the reply of its block (or not).
template<class Page> std::unique_ptr<Page> openPage(int cmd, const char *reply)
{
    // With cmd 0 and a null reply, the page only asks for its block and stays unfilled. In every
    // case the calls recorded so far are cleared, so a test sees only what its own actions send.
    return openFilledPage<Page>(kHandle, cmd, reply);
}

} // namespace

// The pages are built directly, without the dialog. init() and cleanup() wrap every test function,
// so each one gets a new FakeLibrary. Its constructor sets the static result() back to 0, which
// means a test that leaves it at -1 does not affect the next one.
class tst_AccessPages : public PageTestBase
{
    Q_OBJECT

private slots:
    void init() { startScope(); }
    void cleanup() { endScope(); }

    // The ADSL block arrives inside the network block (reply 300), while the save goes out as 330.
    // The stored password also fills the confirmation field, so the two only differ once the
    // operator types a new password.
    void adsl()
    {
        auto page = openPage<NW_ADSL_Widget>(
                CMD_NETWORK_CONFIG,
                "<NetworkConfig><ADSLConfig Enable=\"1\" Username=\"dial&quot;up\" "
                "Password=\"old\"/></NetworkConfig>");
        QCOMPARE(child<QComboBox>(page.get(), "enable")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(page.get(), "username")->text(), QString("dial\"up"));
        QCOMPARE(child<QLineEdit>(page.get(), "confirm")->text(), QString("old"));
        // Password and confirmation differ: nothing sent.
        child<QLineEdit>(page.get(), "password")->setText("p&w<1>");
        // The mismatch is caught before anything is sent. The new password contains & and < so
        // that the golden file proves they are escaped.
        page->onSaveBtnClicked();
        QCOMPARE(m_messages->last(), QString("Error|Two cipher inconsistencies"));
        QVERIFY(FakeLibrary::calls().empty());
        child<QLineEdit>(page.get(), "confirm")->setText("p&w<1>");
        page->onSaveBtnClicked();
        // Only the set is listed, because openFilledPage already forgot the get that opened the
        // page.
        QCOMPARE(FakeLibrary::sent(), QStringList{"s330"});
        QCOMPARE(FakeLibrary::lastSet(330), golden("adsl_330.txt"));
        // Reported when the camera answers.
        QCOMPARE(m_messages->messages.size(), 1);
        page->onDeviceReply(kHandle, CMD_SET_ADSL_CONFIG, "<RESPONSE_PARAM Result=\"0\"/>");
        QCOMPARE(m_messages->last(), QString("Success|Configuration success"));
        // Switched off with both passwords empty: sent with Enable 0.
        child<QComboBox>(page.get(), "enable")->setCurrentIndex(0);
        QVERIFY(!child<QLineEdit>(page.get(), "username")->isEnabled());
        child<QLineEdit>(page.get(), "password")->clear();
        child<QLineEdit>(page.get(), "confirm")->clear();
        page->onSaveBtnClicked();
        QVERIFY(FakeLibrary::lastSet(330).contains(
                "Enable=\"0\"\nUsername=\"dial&quot;up\"\nPassword=\"\""));
    }

    void ddns()
    {
        // The server matches no known service, so the service type falls to entry 3. The type list
        // contains escaped angle brackets, which the golden file checks in the set text.
        auto page = openPage<NW_DDNS_Widget>(
                CMD_DDNS_CONFIG,
                "<DDNSConfig Enable=\"1\" Server=\"ddns.example.invalid\" Domain=\"cam'1.example.invalid\" "
                "Username=\"ddnsuser\" Password=\"dd&quot;pw\" FreshInterval=\"600\" "
                "DdnsTypeList=\"0,1,&lt;2&gt;\"/>");
        QCOMPARE(child<QComboBox>(page.get(), "interval")->currentText(), QString("600"));
        QCOMPARE(child<QComboBox>(page.get(), "serviceType")->currentIndex(),
                 3); // a server of no known service
        child<QComboBox>(page.get(), "interval")->setCurrentIndex(3);
        page->onSaveBtnClicked();
        QCOMPARE(FakeLibrary::lastSet(331), golden("ddns_331.txt"));
        // failure() sets bit 31 of the number; for example, failure(330) is 0x8000014A. A refused
        // answer ends the save with an error, so the plain answer that follows finds no save
        // waiting and shows nothing.
        page->onDeviceReply(kHandle, failure(CMD_SET_DDNS_CONFIG), "");
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
        page->onDeviceReply(kHandle, CMD_SET_DDNS_CONFIG, "");
        QCOMPARE(m_messages->messages.size(), 1); // no save waits any more

        // The service type: a known one fills its server; the first entry switches off.
        QComboBox *type = child<QComboBox>(page.get(), "serviceType");
        // The expected server depends on the text of entry 1. It is the fixed address only when
        // that entry reads "DynDNS", and empty otherwise.
        page->onClickedComboBoxChangeDDNS(1);
        QCOMPARE(child<QLineEdit>(page.get(), "server")->text(),
                 type->itemText(1) == "DynDNS" ? QString("members.dyndns.org") : QString());
        QCOMPARE(child<QComboBox>(page.get(), "enable")->currentIndex(), 1);
        // Entry 0 of the service type turns the switch off, which disables every field of the
        // form. Turning the switch back on enables them again.
        page->onClickedComboBoxChangeDDNS(0);
        QCOMPARE(child<QComboBox>(page.get(), "enable")->currentIndex(), 0);
        for (const char *name :
             {"serviceType", "server", "domain", "interval", "username", "password", "confirm"})
            QVERIFY2(!child<QWidget>(page.get(), name)->isEnabled(), name);
        child<QComboBox>(page.get(), "enable")->setCurrentIndex(1);
        QVERIFY(child<QWidget>(page.get(), "confirm")->isEnabled());

        // Without a parsed reply the type list is empty.
        auto fresh = openPage<NW_DDNS_Widget>(0, nullptr);
        fresh->onSaveBtnClicked();
        QVERIFY(FakeLibrary::lastSet(331).endsWith("DdnsTypeList=\"\"\n/>"));
        QVERIFY(FakeLibrary::lastSet(331).contains("FreshInterval=\"600\""));
    }

    void pptpKeepsItsNumber()
    {
        // PPTP sends its set under the same number as its block, 314. pendingSave() is what tells
        // the answer to a save apart from a fresh block.
        auto page = openPage<NW_PPTP_Widget>(
                CMD_PPTP_CONFIG,
                "<PPTPConfig Enable=\"1\" Server=\"vpn.example.invalid\" "
                "Username=\"pptpuser\" Password=\"x\" MTU=\"1400\"/>");
        QCOMPARE(child<QLineEdit>(page.get(), "mtu")->text(), QString("1400"));
        child<QComboBox>(page.get(), "enable")->setCurrentIndex(0);
        child<QLineEdit>(page.get(), "password")->setText("pp&pw");
        page->onSaveBtnClicked();
        QCOMPARE(FakeLibrary::sent(), QStringList{"s314"});
        QCOMPARE(FakeLibrary::lastSet(314), golden("pptp_314.txt"));
        QCOMPARE(page->pendingSave(), 314);
        // The answer of the set comes under 314: it ends the save, the form stays.
        page->onDeviceReply(kHandle, CMD_PPTP_CONFIG, "<RESPONSE_PARAM Result=\"0\"/>");
        QCOMPARE(m_messages->last(), QString("Successe|Configuration successe"));
        QCOMPARE(child<QLineEdit>(page.get(), "password")->text(), QString("pp&pw"));
        // With no save waiting, a 314 is the block again.
        page->onDeviceReply(
                kHandle,
                CMD_PPTP_CONFIG,
                "<PPTPConfig Enable=\"1\" Server=\"s2\" Username=\"u\" Password=\"\" MTU=\"1300\"/>");
        QCOMPARE(child<QLineEdit>(page.get(), "server")->text(), QString("s2"));
        // A save the library cannot send is reported at once.
        FakeLibrary::result() = -1;
        page->onSaveBtnClicked();
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
        QCOMPARE(page->pendingSave(), 0);
    }

    void platform()
    {
        // The platform block arrives with Enable 0, so the port starts disabled. The switch
        // enables it, and the changed port and escaped user name are checked against the golden
        // file.
        auto page = openPage<NW_PlatformJoin_Widget>(
                CMD_PLATFORM_CONFIG,
                "<PlatformConfig><NadrixConfig Enable=\"0\" Server=\"platform.example.invalid\" "
                "Port=\"5060\" Username=\"p&lt;user\" Password=\"psecret\"/></PlatformConfig>");
        QVERIFY(!child<QLineEdit>(page.get(), "port")->isEnabled());
        child<QComboBox>(page.get(), "enable")->setCurrentIndex(1);
        QVERIFY(child<QLineEdit>(page.get(), "port")->isEnabled());
        child<QLineEdit>(page.get(), "port")->setText("5061");
        page->onSaveBtnClicked();
        QCOMPARE(FakeLibrary::lastSet(670), golden("platform_670.txt"));
    }

    void blockRepliesThatDoNotParse()
    {
        auto page = openPage<NW_PlatformJoin_Widget>(
                CMD_PLATFORM_CONFIG,
                "<PlatformConfig><NadrixConfig Enable=\"1\" Server=\"a\"/></PlatformConfig>");
        // Three replies that cannot fill the page: a refusal (bit 31 set), a block with no
        // NadrixConfig element, and truncated XML. Each must show the get error and leave the form
        // as it was.
        const struct
        {
            int type;
            const char *text;
        } replies[] = {{failure(CMD_PLATFORM_CONFIG), ""},
                       {CMD_PLATFORM_CONFIG, "<PlatformConfig/>"},
                       {CMD_PLATFORM_CONFIG, "<PlatformConfig><Nadrix"}};
        for (const auto &r : replies) {
            m_messages->messages.clear();
            page->onDeviceReply(kHandle, r.type, r.text);
            QCOMPARE(m_messages->last(),
                     QString("Error|Failed to get the configuration from the device."));
            QCOMPARE(child<QLineEdit>(page.get(), "server")->text(), QString("a"));
        }
        // Another camera's reply and numbers the page did not ask for change nothing.
        m_messages->messages.clear();
        // Replies for a different handle, or for a number the page did not ask for, are dropped
        // silently. No box is shown and no field changes.
        page->onDeviceReply(kHandle + 1,
                            CMD_PLATFORM_CONFIG,
                            "<PlatformConfig><NadrixConfig Server=\"b\"/></PlatformConfig>");
        page->onDeviceReply(kHandle, CMD_LAN_CONFIG, "<LANConfig/>");
        QCOMPARE(child<QLineEdit>(page.get(), "server")->text(), QString("a"));
        QVERIFY(m_messages->messages.isEmpty());
    }

    void secretsEchoAsPasswords()
    {
        // All five page types are held through NW_AccessPage, so the same calls (findChildren,
        // dialogClosed) apply to each of them.
        std::vector<std::unique_ptr<NW_AccessPage>> pages;
        pages.push_back(openPage<NW_ADSL_Widget>(0, nullptr));
        pages.push_back(openPage<NW_DDNS_Widget>(0, nullptr));
        pages.push_back(openPage<NW_PPTP_Widget>(0, nullptr));
        pages.push_back(openPage<NW_PlatformJoin_Widget>(0, nullptr));
        pages.push_back(openPage<NW_WiFi_Widget>(0, nullptr));
        int secrets = 0;
        for (auto &page : pages) {
            for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
                const QString name = edit->objectName();
                // Only edits named password, confirm or key echo as passwords; every other edit
                // must show plain text. dialogClosed() must then empty each password-echo field.
                const bool secret = name == "password" || name == "confirm" || name == "key";
                QCOMPARE(edit->echoMode() == QLineEdit::Password, secret);
                if (secret) {
                    ++secrets;
                    edit->setText("s3cret");
                }
            }
            page->dialogClosed();
            for (QLineEdit *edit : page->findChildren<QLineEdit *>())
                if (edit->echoMode() == QLineEdit::Password)
                    QVERIFY(edit->text().isEmpty());
        }
        // Seven secret fields in all, written as one sum per page in the order the pages were
        // pushed.
        QCOMPARE(secrets, 2 + 2 + 1 + 1 + 1);
    }

    void wifiReload()
    {
        auto page = openPage<NW_WiFi_Widget>(CMD_WIFI_CONFIG, kWifi);
        // Switch on, WPA in use (method 1) and DHCP on, so the address is disabled. Under WPA the
        // key index is disabled too. The key shown is the one from the WPA variant.
        QCOMPARE(child<QComboBox>(page.get(), "wifi")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(page.get(), "essid")->text(), QString("Lab&Net"));
        QCOMPARE(child<QComboBox>(page.get(), "rate")->currentIndex(), 16);
        QCOMPARE(child<QComboBox>(page.get(), "macMode")->currentIndex(), 9);
        QCOMPARE(child<QComboBox>(page.get(), "region")->currentText(), QString("2"));
        QCOMPARE(child<QComboBox>(page.get(), "method")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(page.get(), "keyType")->currentText(), QString("AES"));
        QCOMPARE(child<QComboBox>(page.get(), "authMode")->currentText(), QString("WPA2PSK"));
        QCOMPARE(child<QLineEdit>(page.get(), "key")->text(),
                 QString("wpa<key")); // the key of the variant in use
        QVERIFY(!child<QComboBox>(page.get(), "keyIndex")->isEnabled());
        QVERIFY(!child<QLineEdit>(page.get(), "ip")->isEnabled()); // DHCP
        QVERIFY(child<QLineEdit>(page.get(), "pingAddress")->isEnabled());
        QCOMPARE(child<QComboBox>(page.get(), "maxFail")->currentText(), QString("3"));

        // A MAC mode of 11 leaves the combo as it was; a WEP block selects WEP with its key index.
        std::string text = kWifi;
        text.replace(text.find("MacMode=\"9\""), 11, "MacMode=\"11\"");
        text.replace(text.find("EncryptType=\"wpa\""), 17, "EncryptType=\"WEP\"");
        text.replace(text.find("Enable=\"1\" DHCP"), 10, "Enable=\"0\"");
        page->onDeviceReply(kHandle, CMD_WIFI_CONFIG, text.c_str());
        QCOMPARE(child<QComboBox>(page.get(), "macMode")->currentIndex(), 9);
        QCOMPARE(child<QComboBox>(page.get(), "method")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>(page.get(), "keyIndex")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(page.get(), "key")->text(), QString("abcde"));
        // The interface off: the switch at 0 and the form disabled.
        QCOMPARE(child<QComboBox>(page.get(), "wifi")->currentIndex(), 0);
        QVERIFY(!child<QLineEdit>(page.get(), "essid")->isEnabled());
        QVERIFY(!child<QComboBox>(page.get(), "method")->isEnabled());
        // Switching the interface back on under WEP enables the key index, but the address stays
        // disabled because DHCP is still on. Method 0 disables every key field, and ping off
        // disables its interval.
        child<QComboBox>(page.get(), "wifi")->setCurrentIndex(1);
        QVERIFY(child<QComboBox>(page.get(), "keyIndex")->isEnabled());
        QVERIFY(!child<QLineEdit>(page.get(), "ip")->isEnabled());
        child<QComboBox>(page.get(), "method")->setCurrentIndex(0);
        for (const char *name : {"keyType", "authMode", "key", "keyIndex"})
            QVERIFY2(!child<QWidget>(page.get(), name)->isEnabled(), name);
        child<QComboBox>(page.get(), "ping")->setCurrentIndex(0);
        QVERIFY(!child<QWidget>(page.get(), "pingInterval")->isEnabled());
    }

    void wifiSaves()
    {
        auto page = openPage<NW_WiFi_Widget>(CMD_WIFI_CONFIG, kWifi);
        // The key carries a quote and an attribute-like tail. The golden file shows it escaped, so
        // the key cannot add attributes to the set text.
        child<QLineEdit>(page.get(), "key")->setText("wpa<key\" x=\"1");
        page->onSaveBtnClicked();
        QCOMPARE(FakeLibrary::lastSet(326), golden("wifi_326_wpa.txt"));
        page->onDeviceReply(kHandle, CMD_SET_WIFI_CONFIG, "");
        QCOMPARE(m_messages->last(), QString("Success|Configuration success"));

        // Switch off: the camera's values back, no check even with an empty key.
        child<QLineEdit>(page.get(), "key")->clear();
        child<QLineEdit>(page.get(), "essid")->setText("ignored");
        child<QComboBox>(page.get(), "wifi")->setCurrentIndex(0);
        page->onSaveBtnClicked();
        QCOMPARE(FakeLibrary::lastSet(326), golden("wifi_326_off.txt"));

        // Switch on, WPA with an empty key: nothing sent.
        FakeLibrary::clear();
        child<QComboBox>(page.get(), "wifi")->setCurrentIndex(1);
        page->onSaveBtnClicked();
        QCOMPARE(m_messages->last(), QString("Error|The password can not be empty"));
        QVERIFY(FakeLibrary::calls().empty());

        // WEP with a fixed address: the variant follows the method, the typed addresses are sent.
        child<QComboBox>(page.get(), "method")->setCurrentIndex(2);
        child<QComboBox>(page.get(), "authMode")->setCurrentIndex(1);
        child<QLineEdit>(page.get(), "essid")->setText("Office");
        child<QComboBox>(page.get(), "ping")->setCurrentIndex(0);
        child<QComboBox>(page.get(), "dhcp")->setCurrentIndex(0);
        QVERIFY(child<QLineEdit>(page.get(), "ip")->isEnabled());
        child<QLineEdit>(page.get(), "ip")->setText("127.0.0.99");
        child<QLineEdit>(page.get(), "netmask")->setText("255.255.0.0");
        // "127.0.0" has only three parts and is refused as a gateway. A full address then lets the
        // fixed-address WEP set through.
        child<QLineEdit>(page.get(), "gateway")->setText("127.0.0");
        child<QLineEdit>(page.get(), "key")->setText("0123456789");
        page->onSaveBtnClicked();
        QCOMPARE(m_messages->last(), QString("Error|Illegal gateway address"));
        QVERIFY(FakeLibrary::calls().empty());
        child<QLineEdit>(page.get(), "gateway")->setText("127.0.0.2");
        page->onSaveBtnClicked();
        QCOMPARE(FakeLibrary::lastSet(326), golden("wifi_326_wep_fixed.txt"));

        // WEP key lengths in bytes.
        for (int length = 1; length <= 40; ++length) {
            FakeLibrary::clear();
            m_messages->messages.clear();
            child<QLineEdit>(page.get(), "key")->setText(QString(length, QChar('a')));
            page->onSaveBtnClicked();
            const bool valid = NW_WiFi_Widget::validWepKeyLength(length);
            QCOMPARE(valid, QList<int>({5, 10, 13, 16, 26, 32}).contains(length));
            QCOMPARE(FakeLibrary::calls().size(), size_t(valid ? 1 : 0));
            if (!valid)
                QCOMPARE(m_messages->last(),
                         QString("Erroe|The WEP password can only be 5, 13, 16 ASCII characters, "
                                 "or 10, 26, 32 sixteen characters."));
        }
        // Counted in bytes: five two-byte characters are ten bytes.
        FakeLibrary::clear();
        // Five two-byte UTF-8 characters make a ten-byte key, and exactly one set is sent for it.
        child<QLineEdit>(page.get(), "key")
                ->setText(QString::fromUtf8("\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4"));
        page->onSaveBtnClicked();
        QCOMPARE(FakeLibrary::calls().size(), size_t(1));
    }

    void wifiSearch()
    {
        auto page = openPage<NW_WiFi_Widget>(CMD_WIFI_CONFIG, kWifi);
        auto *table = child<QTableView>(page.get(), "searchTable");
        auto *model = qobject_cast<QStandardItemModel *>(table->model());
        // The search is a system control with an empty text. The table stays empty until the
        // answer comes.
        page->onSearchWifiBtnClicked();
        QCOMPARE(FakeLibrary::sent(), QStringList{"c1050"});
        QCOMPARE(FakeLibrary::calls().back().text, QByteArray());
        QVERIFY(page->isSearching());
        QCOMPARE(model->rowCount(), 0); // nothing shown before the answer
        page->onDeviceReply(kHandle, CMD_CTRL_WIFI_SEARCH, kAps);
        QVERIFY(!page->isSearching());
        QCOMPARE(column(model, 0), QStringList({"Alpha", "Beta", "Gamma"}));
        QCOMPARE(column(model, 1), QStringList({"9", "10", "70"}));

        // The first click on a header sorts descending, the next ascending; numbers as numbers.
        page->onWifiSearchSort(1);
        QCOMPARE(column(model, 1), QStringList({"70", "10", "9"}));
        page->onWifiSearchSort(1);
        QCOMPARE(column(model, 1), QStringList({"9", "10", "70"}));
        page->onWifiSearchSort(0);
        QCOMPARE(column(model, 0), QStringList({"Gamma", "Beta", "Alpha"}));
        QVERIFY(table->horizontalHeader()->isSortIndicatorShown());
        page->onWifiSearchSort(7);
        QVERIFY(!table->horizontalHeader()->isSortIndicatorShown());

        // A row click copies the record of that row, whatever the sort order.
        page->onTableViewClicked(model->index(0, 2)); // Gamma, WEP
        QCOMPARE(child<QLineEdit>(page.get(), "essid")->text(), QString("Gamma"));
        QCOMPARE(child<QComboBox>(page.get(), "method")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>(page.get(), "authMode")->currentText(), QString("SHARED"));
        QCOMPARE(child<QComboBox>(page.get(), "macMode")->currentText(), QString("11b"));
        QCOMPARE(child<QComboBox>(page.get(), "keyIndex")->currentIndex(), 1);
        page->onTableViewClicked(model->index(1, 0)); // Beta, "none"
        QCOMPARE(child<QComboBox>(page.get(), "method")->currentIndex(), 0);
        for (const char *name : {"keyType", "authMode", "key"})
            QVERIFY2(!child<QWidget>(page.get(), name)->isEnabled(), name);
        // The search reports "WPA2-PSK", while the combo shows "WPA2PSK". An invalid index is
        // passed last, and nothing is checked after it.
        page->onTableViewClicked(model->index(2, 0)); // Alpha, AES with "WPA2-PSK"
        QCOMPARE(child<QComboBox>(page.get(), "method")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(page.get(), "keyType")->currentText(), QString("AES"));
        QCOMPARE(child<QComboBox>(page.get(), "authMode")->currentText(), QString("WPA2PSK"));
        page->onTableViewClicked(QModelIndex());

        // No answer in time: the table as it was, and said so.
        m_messages->messages.clear();
        // The wait allows up to 3000 ms for the search to give up. The three rows from before must
        // remain, with an error shown.
        page->onSearchWifiBtnClicked();
        QVERIFY(QTest::qWaitFor([&] { return !page->isSearching(); }, 3000));
        QCOMPARE(m_messages->last(),
                 QString("Error|The device did not answer the search; the list is unchanged."));
        QCOMPARE(model->rowCount(), 3);
        // A late answer changes nothing shown.
        page->onDeviceReply(kHandle,
                            CMD_CTRL_WIFI_SEARCH,
                            "<RESPONSE_PARAM><WifiAp Ssid=\"Late\"/></RESPONSE_PARAM>");
        QCOMPARE(model->rowCount(), 3);
        // A refused or damaged answer: the table stays.
        for (const auto &reply :
             {std::make_pair(failure(CMD_CTRL_WIFI_SEARCH), ""),
              std::make_pair(CMD_CTRL_WIFI_SEARCH, "<RESPONSE_PARAM><WifiAp")}) {
            page->onSearchWifiBtnClicked();
            page->onDeviceReply(kHandle, reply.first, reply.second);
            QCOMPARE(m_messages->last(),
                     QString("Error|The search failed; the list is unchanged."));
            QCOMPARE(model->rowCount(), 3);
        }
        // Nothing found.
        page->onSearchWifiBtnClicked();
        // A well-formed answer with no networks is not a failure: it empties the table and shows a
        // tip.
        page->onDeviceReply(kHandle, CMD_CTRL_WIFI_SEARCH, "<RESPONSE_PARAM/>");
        QCOMPARE(m_messages->last(), QString("Tips|No wireless network was found."));
        QCOMPARE(model->rowCount(), 0);
        // Not sent: said at once.
        FakeLibrary::result() = -1;
        page->onSearchWifiBtnClicked();
        QVERIFY(!page->isSearching());
        QCOMPARE(m_messages->last(),
                 QString("Error|The search could not be sent; the list is unchanged."));
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init() and cleanup() around
// it. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_AccessPages)
#include "tst_AccessPages.moc"
