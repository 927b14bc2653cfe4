// The ADSL, DDNS, PPTP, platform and Wi-Fi pages against a private simulator
// through the real device library, each shown in a small host window with
// the camera's log-in handle: filled from the camera (a screenshot of each),
// a round trip per page (change, save, the camera's answer reported, reload,
// see it, and see it in the simulator's block), the Wi-Fi search with a row
// picked and a key entered, an empty search, and a refused save.
#include "AccessPageHost.h"
#include "SimTestBase.h"

#include "common/Globals.h"
#include "remotecfg/NW_ADSL_Widget.h"
#include "remotecfg/NW_DDNS_Widget.h"
#include "remotecfg/NW_PPTP_Widget.h"
#include "remotecfg/NW_PlatformJoin_Widget.h"
#include "remotecfg/NW_WiFi_Widget.h"
#include "tests/support/SimProcess.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace rctest;

namespace {

enum Camera { Full = 0, Quiet = 1 };

} // namespace

class tst_AccessPagesSim : public SimTest<AccessPageHost>
{
    Q_OBJECT

    // Shows the page for the camera and waits until the named edit shows
    // the camera's value.
    template<class Page> Page *show(int camera, const char *edit, const QString &value)
    {
        auto *page = new Page(nullptr);
        m_host->showPage(page, m_handles.value(camera));
        const bool filled = QTest::qWaitFor([&] { return text(page, edit) == value; }, kHostWaitMs);
        return filled ? page : nullptr;
    }
    static QString text(QWidget *page, const char *edit)
    {
        auto *e = page->findChild<QLineEdit *>(QLatin1String(edit));
        return e ? e->text() : QStringLiteral("<no edit>");
    }
    static void setText(QWidget *page, const char *edit, const QString &value)
    {
        page->findChild<QLineEdit *>(QLatin1String(edit))->setText(value);
    }
    static QComboBox *combo(QWidget *page, const char *name)
    {
        return page->findChild<QComboBox *>(QLatin1String(name));
    }
    // Saves and waits for the box that reports the camera's answer.
    QString save(QWidget *page)
    {
        m_messages->messages.clear();
        page->findChild<QPushButton *>(QStringLiteral("save"))->click();
        (void)QTest::qWaitFor([&] { return !m_messages->messages.isEmpty(); }, kHostWaitMs);
        return m_messages->last();
    }
    // Asks for the page's block again and waits for the edit to show the value.
    bool reload(NW_AccessPage *page, const char *edit, const QString &value)
    {
        setText(page, edit, QString());
        page->getRemoteConfigCmd(page->loginHandle());
        return QTest::qWaitFor([&] { return text(page, edit) == value; }, kHostWaitMs);
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{
                        R"({"name": "Full", "kind": "ipc", "serial": "AP-FULL", "password": "pw", "capability": "full",
                    "wifiAps": [{"ssid": "Office Net", "wirelessMode": "11bgn", "authMode": "WPA2PSK",
                                 "encryptType": "AES", "quality": 80, "signalLevel": -40},
                                {"ssid": "Cafe", "wirelessMode": "11g", "authMode": "OPEN", "encryptType": "NONE",
                                 "quality": 35, "signalLevel": -75}]})",
                        R"({"name": "Quiet", "kind": "ipc", "serial": "AP-QUIET", "password": "pw", "capability": "bare",
                    "wifiAps": []})"},
                R"("wifiSearchMs": 300)");
        QVERIFY(m_sim->ready());
        startHost();
        const std::string failed = loginAll({Full, Quiet});
        QVERIFY2(failed.empty(), failed.c_str());
    }
    void cleanupTestCase() { stopHost(); }
    void init() { m_messages->messages.clear(); }
    void cleanup() { m_host->closePage(); }

    void wifiRoundTrip()
    {
        auto *page = show<NW_WiFi_Widget>(Full, "essid", "SimNet");
        QVERIFY(page);
        QVERIFY(saveShot(m_host.get(), "netpage_wifi.png"));
        page->findChild<QPushButton *>(QStringLiteral("search"))->click();
        QVERIFY(page->isSearching());
        auto *table = page->findChild<QTableView *>(QStringLiteral("searchTable"));
        QVERIFY(QTest::qWaitFor([&] { return !page->isSearching(); }, kHostWaitMs));
        QCOMPARE(table->model()->rowCount(), 2);
        QVERIFY(saveShot(m_host.get(), "netpage_wifi_search.png"));
        // Pick the row, switch the interface on, enter the key, save.
        page->onTableViewClicked(table->model()->index(0, 0));
        QCOMPARE(text(page, "essid"), QString("Office Net"));
        combo(page, "wifi")->setCurrentIndex(1);
        QCOMPARE(combo(page, "method")->currentIndex(), 1);
        setText(page, "key", "n3w&key\"1");
        QCOMPARE(save(page), QString("Success|Configuration success"));
        const QString block = control("config " + dev(Full) + " 306");
        QVERIFY2(block.contains("ESSID=\"Office Net\"") && block.contains("Enable=\"1\""),
                 qPrintable(block));
        QVERIFY2(block.contains("n3w&amp;key&quot;1"), qPrintable(block));
        // Reload: the form shows what the camera now holds.
        QVERIFY(reload(page, "essid", "Office Net"));
        QCOMPARE(text(page, "key"), QString("n3w&key\"1"));
        QCOMPARE(combo(page, "wifi")->currentIndex(), 1);
        QCOMPARE(combo(page, "keyType")->currentText(), QString("AES"));
    }

    void wifiSearchFindsNothing()
    {
        auto *page = show<NW_WiFi_Widget>(Quiet, "essid", "SimNet");
        QVERIFY(page);
        page->onSearchWifiBtnClicked();
        QVERIFY(QTest::qWaitFor([&] { return !page->isSearching(); }, kHostWaitMs));
        QCOMPARE(m_messages->last(), QString("Tips|No wireless network was found."));
        // Silence: the table stays and the page says so.
        QCOMPARE(control("mute " + dev(Quiet) + " 1050 on"), QString("ok"));
        m_settings.reset(); // the old file goes first, so the short wait is the one read
        m_settings = std::make_unique<SettingsScope>(600);
        page->onSearchWifiBtnClicked();
        QVERIFY(QTest::qWaitFor([&] { return !page->isSearching(); }, kHostWaitMs));
        QCOMPARE(m_messages->last(),
                 QString("Error|The device did not answer the search; the list is unchanged."));
        QCOMPARE(control("mute " + dev(Quiet) + " 1050 off"), QString("ok"));
        m_settings.reset();
        m_settings = std::make_unique<SettingsScope>(3000);
    }

    void ddnsRoundTrip()
    {
        auto *page = show<NW_DDNS_Widget>(Full, "domain", "camera.ddns.invalid");
        QVERIFY(page);
        QVERIFY(saveShot(m_host.get(), "netpage_ddns.png"));
        combo(page, "enable")->setCurrentIndex(1);
        setText(page, "domain", "cam<2>.ddns.invalid");
        setText(page, "username", "owner");
        combo(page, "interval")->setCurrentIndex(6);
        QCOMPARE(save(page), QString("success|Configuration success"));
        QVERIFY(reload(page, "domain", "cam<2>.ddns.invalid"));
        QCOMPARE(text(page, "username"), QString("owner"));
        QCOMPARE(combo(page, "interval")->currentText(), QString("3600"));
        QCOMPARE(combo(page, "enable")->currentIndex(), 1);
        QVERIFY(control("config " + dev(Full) + " 311").contains("DdnsTypeList=\"0,1,2\""));
        // A refused save is reported as a failure.
        QCOMPARE(control("fail " + dev(Full) + " 331 on"), QString("ok"));
        setText(page, "domain", "refused.invalid");
        QCOMPARE(save(page), QString("Error|Configuration failure"));
        QCOMPARE(control("fail " + dev(Full) + " 331 off"), QString("ok"));
        QVERIFY(reload(page, "domain", "cam<2>.ddns.invalid"));
    }

    void pptpRoundTrip()
    {
        auto *page = show<NW_PPTP_Widget>(Full, "mtu", "1400");
        QVERIFY(page);
        QVERIFY(saveShot(m_host.get(), "netpage_pptp.png"));
        combo(page, "enable")->setCurrentIndex(1);
        setText(page, "server", "127.0.0.9");
        setText(page, "mtu", "1300");
        setText(page, "password", "vpn&pw");
        QCOMPARE(save(page), QString("Successe|Configuration successe"));
        QVERIFY(reload(page, "mtu", "1300"));
        QCOMPARE(text(page, "server"), QString("127.0.0.9"));
        QCOMPARE(text(page, "password"), QString("vpn&pw"));
        QCOMPARE(combo(page, "enable")->currentIndex(), 1);
    }

    void platformRoundTrip()
    {
        auto *page = show<NW_PlatformJoin_Widget>(Full, "port", "5060");
        QVERIFY(page);
        QVERIFY(saveShot(m_host.get(), "netpage_platform.png"));
        combo(page, "enable")->setCurrentIndex(1);
        setText(page, "port", "5070");
        setText(page, "username", "site\"1");
        QCOMPARE(save(page), QString("Successe|Configuration successe"));
        QVERIFY(reload(page, "port", "5070"));
        QCOMPARE(text(page, "username"), QString("site\"1"));
    }

    void adslRoundTrip()
    {
        auto *page = new NW_ADSL_Widget(nullptr);
        m_host->showPage(page, m_handles.value(Full));
        QVERIFY(QTest::qWaitFor([&] { return m_host->messages > 0; }, kHostWaitMs));
        QVERIFY(saveShot(m_host.get(), "netpage_adsl.png"));
        combo(page, "enable")->setCurrentIndex(1);
        setText(page, "username", "dial-user");
        setText(page, "password", "d1al&pw");
        setText(page, "confirm", "d1al&pw");
        QCOMPARE(save(page), QString("Success|Configuration success"));
        QVERIFY(reload(page, "username", "dial-user"));
        QCOMPARE(text(page, "password"), QString("d1al&pw"));
        QCOMPARE(combo(page, "enable")->currentIndex(), 1);
        // Closing wipes what the page showed.
        page->dialogClosed();
        QCOMPARE(text(page, "password"), QString());
    }
};

QTEST_MAIN(tst_AccessPagesSim)
#include "tst_AccessPagesSim.moc"
