// Every page and dialog of the client as an operator sees it, in English,
// Chinese and Turkish, against a private simulator: the remote configuration
// dialog of each kind of camera (every page it offers, and the pages it does
// not offer shown on their own), the recorder dialog's pages and dialogs, the
// main window's tool pages and the client's dialogs. Each page is read for
// untranslated texts, English texts in Chinese, cut texts and fields, texts
// over other controls, blank push buttons and texts too pale to read
// (CrawlSupport.h); a picture of each is left in the working folder.
//
// The test functions are areas, run as ctest entries of their own.
#include "CrawlSupport.h"
#include "PageInspector.h"
#include "common/ChannelName.h"
#include "common/ReplayWindow.h"

#include "tests/devmgmt/FirmwareFixture.h"
#include "tests/nvrconfig/NvrFakes.h"
#include "tests/nvrconfig/NvrSimClient.h"
#include "tests/remotecfg/AccessPageHost.h"
#include "tests/remotecfg/ConfigSimHost.h"
#include "tests/remotecfg/RemoteCfgFixture.h"
#include "tests/support/SimProcess.h"

#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/Subnet.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "device/RecordEngine.h"
#include "devmgmt/AddClientDevDlg.h"
#include "devmgmt/BatchOperationDlg.h"
#include "devmgmt/CAutoModifyIPDlg.h"
#include "devmgmt/CCountDownDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/EditClientDevDlg.h"
#include "devmgmt/InputPasswordDlg.h"
#include "devmgmt/ModifyAllIPDlg.h"
#include "devmgmt/ModifyNetInfoDlg.h"
#include "devmgmt/SearchResultRow.h"
#include "liveview/AddPresetDlg.h"
#include "liveview/PTZPresetWidget.h"
#include "liveview/VideoForm.h"
#include "nvrconfig/CNVRConfig.h"
#include "nvrconfig/QAddUserDlg.h"
#include "nvrconfig/QAuthorityUserDlg.h"
#include "nvrconfig/QEthernetCloudPwSet.h"
#include "nvrconfig/QSysCnfChannelSel.h"
#include "nvrconfig/QSysCnfEthernetSetting.h"
#include "nvrconfig/QSysCnfPreviewSetting.h"
#include "nvrconfig/QSysCnfStreamSetting.h"
#include "nvrconfig/QSysCnfUserSetting.h"
#include "platform/HostAddresses.h"
#include "platform/PlatformFakes.h"
#include "playwin/ReplayWindows.h"
#include "recording/AddstrategyDlg.h"
#include "recording/RecordManager.h"
#include "recording/RecordSchedule.h"
#include "recording/recordAddDevicesDlg.h"
#include "recording/recordAdvanceConfigDlg.h"
#include "remotecfg/NW_ADSL_Widget.h"
#include "remotecfg/NW_DDNS_Widget.h"
#include "remotecfg/NW_PPTP_Widget.h"
#include "remotecfg/NW_PlatformJoin_Widget.h"
#include "remotecfg/NW_WiFi_Widget.h"
#include "remotecfg/ST_AlarmRecordPages.h"
#include "remotecfg/ST_OffNetCapture_Widget.h"
#include "remotecfg/ST_OffNetVideo_Widget.h"
#include "remotecfg/ST_StoreSet_Widget.h"
#include "remotecfg/ST_TimeVideo_Widget.h"
#include "shell/AboutWidget.h"
#include "shell/CSystemConfig.h"
#include "shell/LockScreenWidget.h"
#include "shell/LoginWidget.h"
#include "shell/LoginWidgetStore.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "ui_BatchOperationDlg.h"
#include "widgets/ClientFont.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

using namespace crawl;

namespace {

// Small pictures, no sound unless asked, one clip for every camera.
std::string camera(const char *serial, const std::string &extra)
{
    // The JSON is built by plain concatenation, so `extra` must be key/value pairs with no leading
    // or trailing comma; for example camera("X1", R"("audio": false)") ends in "fps": 5, "audio":
    // false}. The "K-" name prefix and the type are listed in deviceData, so these names are not
    // reported as untranslated text.
    return std::string(R"({"name": "K-)") + serial
           + R"(", "kind": "ipc", "type": "IPC-A1", "serial": ")" + serial
           + R"(", "user": "admin", "password": "pw", "main": "320x180", "sub": "160x96", "fps": 5, )"
           + extra + "}";
}

// One row of the data-driven cameraPages test. A kind's index in cameraKinds() is also its
// simulator device number, because startCameras pushes the JSON in the same order and cameraPages
// logs in to m_rig.sim->device(kind).
struct CameraKind
{
    // The QTest row name, and the prefix of every page name in the findings, such as "region-200".
    const char *name;
    std::string json; // the simulator's settings of the camera
    // When non-empty, cameraPages visits only these ids, in this order, instead of every key of
    // the dialog's pageMap. An id the dialog refuses is noted as "page not offered" and not
    // visited.
    QList<int> pages; // the pages that differ for it; empty: every page offered
};

// One camera of each kind whose dialog shows a different set of pages or a
// page laid out differently.
const QVector<CameraKind> &cameraKinds()
{
    // A function-local static, so the list is built once and every caller sees the same order.
    // That order fixes the simulator device numbers. Each serial is different, so each camera is a
    // distinct device.
    static const QVector<CameraKind> kinds = {
            {"full", camera("CRAWL01", R"("audio": true, "capability": "full")"), {}},
            {"mixed",
             camera("CRAWL02",
                    R"("audio": true, "audioCodec": "G711A", "capability": "mixed", "ipcType": 102)"),
             {}},
            {"bare", camera("CRAWL03", R"("audio": false, "capability": "bare")"), {}},
            {"type100",
             camera("CRAWL04", R"("audio": false, "capability": "full", "ipcType": 100)"),
             {300, 302}},
            {"region",
             camera("CRAWL05",
                    R"("audio": false, "capability": "RegionDetection,gpio_input,gpio_output,MOTION_DETECT_22X18_BLOCK_ADD")"),
             {200, 201, 202}},
            {"crossline",
             camera("CRAWL06",
                    R"("audio": false, "capability": "CrossBoundaryDetection,gpio_output")"),
             {200, 202}},
            {"video-basic",
             camera("CRAWL41",
                    R"("audio": false, "capability": "video-basic", "capListV2": false)"),
             {300, 302}},
            {"video-ircut-luma",
             camera("CRAWL42", R"("audio": false, "capability": "video-ircut-luma")"),
             {300}},
            {"video-ircut-soft",
             camera("CRAWL43",
                    R"("audio": false, "capability": "video-ircut-soft", "capListV2": false, "h265Plus": true)"),
             {300, 302, 308}},
            {"video-ircut-yaotouji",
             camera("CRAWL44", R"("audio": false, "capability": "video-ircut-yaotouji")"),
             {300}},
            {"video-advanced",
             camera("CRAWL45",
                    R"("audio": false, "capability": "video-advanced", "h265Plus": true)"),
             {300}},
            {"video-wdr", camera("CRAWL46", R"("audio": false, "capability": "video-wdr")"), {300}},
            {"video-wdr-notime",
             camera("CRAWL47",
                    R"("audio": false, "capability": "video-wdr-notime", "capListV2": false)"),
             {300}},
    };
    // Returned by reference, so indexing with cameraKinds()[i] makes no copy.
    return kinds;
}

// What the devices bring along and nobody translates.
QStringList deviceData()
{
    // Texts handed to each Crawl as device data: the serial and name prefixes, the camera type and
    // the recorder's serial prefix. toolPages adds more entries to its own copy of this list.
    return {QStringLiteral("CRAWL"),
            QStringLiteral("K-"),
            QStringLiteral("IPC-A1"),
            QStringLiteral("NVR-")};
}

// The log-in dialog's store with nobody stored.
class EmptyLoginStore : public LoginWidgetStore
{
public:
    // Each override leaves its out-parameters untouched. loadUsers reports zero rows, the two
    // lookups return -1 and the writes return 0, so the log-in dialog starts with nobody stored
    // and the crawl never touches a real store.
    int loadUsers(int, QVector<LoginUserRow> *) override { return 0; }
    int loadLoginSettings(int *, QByteArray *) override { return -1; }
    int saveLoginSettings(int, const QByteArray &) override { return 0; }
    int saveUser(LoginUserRow *) override { return 0; }
    int checkLocalUser(const QByteArray &, const QByteArray &) override { return -1; }
    int setLocalPassword(const QByteArray &, const QByteArray &) override { return 0; }
};

// A program folder of the run: the skins, style sheet and translations of
// the built program, a database and settings of its own.
class ProgramFolder
{
public:
    // toolPages creates this object first, so the links, environment variables and settings path
    // are in place before the database is opened under path() and before any window is made.
    ProgramFolder()
    {
        // initTestCase has already failed the run if this variable is empty. Only names that
        // entryList finds are linked, so a missing skin or translation is silently left out.
        const QDir bin(qEnvironmentVariable("KORVANE_BIN"));
        // The name filters allow wildcards, so every file matching the translation pattern is
        // linked. The files are linked, not copied, and a failed link is ignored.
        for (const QString &name : bin.entryList({QStringLiteral("Skin"),
                                                  QStringLiteral("image"),
                                                  QStringLiteral("replay.css"),
                                                  QStringLiteral("korvane_*.qm")}))
            QFile::link(bin.filePath(name), m_dir.filePath(name));
        // Code that reads these variables from the environment finds the temporary folder instead
        // of the user's own folders. XDG_CONFIG_HOME keeps per-user configuration inside the run's
        // folder.
        qputenv("KORVANE_APP_DIR", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        // Settings are written to an ini file of the run's own, so the value set below does not
        // leak into the user's settings.
        AppSettings::setFilePath(m_dir.filePath(QStringLiteral("korvane.ini")));
        AppSettings::setValue(QStringLiteral("Network/LocalAddresses"),
                              QStringLiteral("127.0.0.1"));
    }
    // The body runs before m_dir is destroyed. The settings path is therefore cleared while the
    // folder still exists, and nothing is left pointing into a deleted folder.
    ~ProgramFolder() { AppSettings::setFilePath(QString()); }
    QString path() const { return m_dir.path(); }

private:
    // Deleted with its contents when the ProgramFolder goes out of scope.
    QTemporaryDir m_dir;
};

// The camera dialog's host: the simulator's messages go to the dialog.
struct CameraRig
{
    // Held through pointers so that startCameras can create them lazily, once per run, and
    // cleanupTestCase can destroy them in a chosen order: messages, then settings, then the
    // simulator last.
    std::unique_ptr<simtest::SimProcess> sim;
    std::unique_ptr<rctest::SettingsScope> settings;
    std::unique_ptr<rctest::MessageRecorder> messages;
};

} // namespace

// qExec runs the private slots in the order they are declared. m_rig is started by the first
// cameraPages row and kept until cleanupTestCase, so later rows and cameraPagesNotOffered reuse
// the same simulator. m_dialogHost lives only through the cameraPages rows; each later area resets
// it first.
class tst_PageCrawler : public QObject
{
    Q_OBJECT

    // The client's dialogs as the pages open them (shown, not run modally),
    // over the main window with its devices.
    void crawlDialogs(Crawl &crawl, const Language &language, QWidget *window)
    {
        // Uses the g_clientCore that toolPages made for the current language, so this helper is
        // only called from inside that loop.
        DeviceManager *registry = g_clientCore->deviceManager();
        QMap<QString, LiveDevice *> devices;
        registry->getDevices(&devices);
        // QMap iterates in key order, so for a given set of keys the first single camera found is
        // always the same one.
        LiveDevice *camera = nullptr;
        for (LiveDevice *d : qAsConst(devices)) {
            if (d->kind == DeviceKind::SingleByAddress && !camera)
                camera = d;
        }
        // QVERIFY returns only from this helper. On failure toolPages still goes on to
        // crawlFirmwareCheck, while QtTest records the failure.
        QVERIFY(camera);
        // The fields are filled as a search hit for the chosen camera, so the network dialogs open
        // on one device; each qstrncpy truncates to the field's size and always ends the copy with
        // a NUL.
        SearchResultRow found;
        qstrncpy(found.info.serial, camera->serialNumber, sizeof found.info.serial);
        qstrncpy(found.info.type, "IPC-A1", sizeof found.info.type);
        qstrncpy(found.info.ip, camera->address, sizeof found.info.ip);
        qstrncpy(found.info.netmask, "255.0.0.0", sizeof found.info.netmask);
        qstrncpy(found.info.gateway, "127.0.0.1", sizeof found.info.gateway);
        qstrncpy(found.info.dns1, "127.0.0.1", sizeof found.info.dns1);
        qstrncpy(found.info.user, "admin", sizeof found.info.user);
        found.searchIndex = 0;
        // Filled with the record manager's defaults, so the strategy dialogs open on a complete
        // schedule.
        RecordScheduleInfo schedule;
        g_clientCore->recordManager()->fillScheduleDefaults(&schedule);
        QString strategyName;
        // Zeroed buffers, so the password dialog starts with empty, NUL-terminated user and
        // password strings.
        char user[64] = {};
        char password[64] = {};
        // A copy of the camera's configuration, declared by value, so the edit dialog works on
        // this copy and not on the device's own.
        DeviceConfig edited = camera->config();
        // These objects are captured by reference in the lambdas below. They stay alive until the
        // function returns, which is after every dialog has been built and destroyed.
        EmptyLoginStore logins;
        PTZPresetWidget presets;

        // Each factory runs only when the loop reaches its entry, so every dialog is built after
        // the one before it has been destroyed. `[=]` copies only the window pointer; `[&]`
        // entries depend on the locals above.
        const QList<QPair<QString, std::function<QWidget *()>>> dialogs = {
                {QStringLiteral("add-device"), [=] { return new AddClientDevDlg(window); }},
                {QStringLiteral("edit-device"),
                 [&] {
                     auto *d = new EditClientDevDlg(window);
                     // The dialog is given a pointer to the local copy, which outlives the dialog
                     // because the dialog is deleted within the same loop iteration.
                     d->setDevice(&edited);
                     return d;
                 }},
                {QStringLiteral("modify-ip"),
                 [&] {
                     auto *d = new ModifyNetInfoDlg(window);
                     d->setDevice(&found.info, 0);
                     return d;
                 }},
                {QStringLiteral("batch-modify-ip"),
                 [&] {
                     auto *d = new ModifyAllIPDlg(window);
                     // The batch dialog gets a list holding the single search row.
                     d->setDevices({found});
                     return d;
                 }},
                {QStringLiteral("auto-modify-ip"), [=] { return new CAutoModifyIPDlg(window); }},
                {QStringLiteral("batch-operation"),
                 [=] {
                     auto *d = new BatchOperationDlg(window);
                     // Reset before showing, so the dialog's list is built for the devices the
                     // core holds now.
                     d->reset();
                     return d;
                 }},
                {QStringLiteral("count-down"), [=] { return new CCountDownDlg(window); }},
                {QStringLiteral("device-password"),
                 [&] {
                     auto *d = new InputPasswordDlg(window);
                     d->setDeviceInfo(camera->address, user, password);
                     return d;
                 }},
                {QStringLiteral("add-strategy"),
                 [&] { return new AddstrategyDlg(&strategyName, window); }},
                {QStringLiteral("add-strategy-full"),
                 [&] {
                     // A name typed past the limit: the field stops and says so.
                     auto *d = new AddstrategyDlg(&strategyName, window);
                     // The field receives a long name so the crawl sees the dialog in its "full"
                     // state.
                     d->nameEdit()->setText(QStringLiteral("Gece vardiyasi"));
                     return d;
                 }},
                {QStringLiteral("strategy-devices"),
                 [&] { return new recordAddDevicesDlg(&schedule, window); }},
                {QStringLiteral("strategy-settings"),
                 [&] { return new recordAdvanceConfigDlg(&schedule, window); }},
                {QStringLiteral("add-preset"),
                 [&] {
                     // Laid out as the preset page lays it out before showing it.
                     auto *d = new AddPresetDlg(&presets);
                     // prepareLayout is called before show, so the crawl sees the sizes the preset
                     // page would give it.
                     d->prepareLayout();
                     return d;
                 }},
                {QStringLiteral("log-in"), [&] { return new LoginWidget(nullptr, &logins); }},
                {QStringLiteral("log-in-platform"),
                 [&] {
                     auto *d = new LoginWidget(nullptr, &logins);
                     // If no combo box has this object name, the dialog is visited with its
                     // default index, and this entry reads the same as "log-in".
                     if (auto *type = d->findChild<QComboBox *>(QStringLiteral("m_LangTypeCmbBox")))
                         type->setCurrentIndex(1);
                     return d;
                 }},
                {QStringLiteral("lock-screen"), [] { return new LockScreenWidget(nullptr); }},
                {QStringLiteral("about"), [=] { return new AboutWidget(window); }},
                {QStringLiteral("message"),
                 [=] {
                     auto *d = new QNvrWebMessageBox(window);
                     d->setTitle(MainWindow::tr("Hint"));
                     d->setMessage(QCoreApplication::translate("BatchOperationDlg", "Uplode File"));
                     return d;
                 }},
        };
        for (const auto &d : dialogs) {
            // The unique_ptr deletes the dialog at the end of the iteration. Deleting a child also
            // removes it from the window's children, so the parent never deletes it a second time.
            std::unique_ptr<QWidget> dialog(d.second());
            dialog->show();
            // A dialog that is never exposed is noted but still visited, so its texts and layout
            // are read anyway.
            if (!QTest::qWaitForWindowExposed(dialog.get()))
                crawl.note(d.first, language, QStringLiteral("dialog not shown"));
            crawl.visit(dialog.get(), d.first, language);
        }

        // Boxes of one kind carry one title, whichever part of the client
        // opens them.
        const char *const hintTitles[][2] = {{"MainWindow", "Hint"},
                                             {"LoginWidget", "Hint"},
                                             {"VideoForm", "Hint"},
                                             {"DeviceManageWidget", "Hint"},
                                             {"RecordSchedule", "Hint"},
                                             {"RecordWnd", "Hint"},
                                             {"RecordWnd", "prompt"},
                                             {"QSysCnfGeneralSetting", "Hint"},
                                             {"RemoteConfigSetting", "Hint"},
                                             {"NW_WiFi_Widget", "Tips"}};
        // QMap keeps the titles sorted, so the note lists them in the same order on every run.
        QMap<QString, QStringList> titles; // title -> where it stands
        for (const auto &t : hintTitles)
            titles[QCoreApplication::translate(t[0], t[1])] << QLatin1String(t[0]);
        if (titles.size() > 1) {
            QStringList seen;
            for (auto it = titles.cbegin(); it != titles.cend(); ++it)
                seen << QStringLiteral("\"%1\" (%2)").arg(it.key(), it.value().join(", "));
            crawl.note(QStringLiteral("hint-boxes"),
                       language,
                       QStringLiteral("one kind of box, several titles: ") + seen.join("; "));
        }
    }

    // The device page's batch dialog while a camera checks its new firmware
    // (a file the camera refuses after the check: it does not restart).
    void crawlFirmwareCheck(Crawl &crawl,
                            const Language &language,
                            QWidget *window,
                            const QString &address)
    {
        // The device page's batch dialog belongs to the page and is reused: it is closed with
        // reject at the end, never deleted here.
        auto *page = window->findChild<DeviceManageWidget *>();
        QVERIFY(page);
        BatchOperationDlg *batch = page->batchDialog();
        // The address is that of the second stored camera, the one the simulator is given firmware
        // settings for.
        LiveDevice *camera = g_clientCore->deviceManager()->findDevice(address);
        QVERIFY(camera);
        // Waits up to 20 s until the camera has reported a non-empty firmware id. Without it, the
        // clicked upgrade would not reach the check.
        QVERIFY(QTest::qWaitFor([camera] { return camera->firmwareId[0] != '\0'; }, 20000));
        // The file stays in place until the function returns, which is after the dialog has been
        // rejected.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("fw.bin"));
        QVERIFY(writeFile(file, makeFirmware("IPC_A1", 1024, 1)));
        batch->reset();
        QStandardItemModel *model = batch->model();
        int row = -1;
        // Only the row whose first column equals the address is checked; every other row is
        // unchecked, so only that camera takes part. If the address appeared in two rows, `row`
        // would hold the last one.
        for (int r = 0; r < model->rowCount(); ++r) {
            const bool it = model->item(r, 0)->text() == address;
            model->item(r, 0)->setCheckState(it ? Qt::Checked : Qt::Unchecked);
            if (it)
                row = r;
        }
        // If the camera is not listed, the helper returns here and nothing is clicked.
        QVERIFY(row >= 0);
        batch->form()->m_OneUpgradeFilelineEdit->setText(file);
        batch->show();
        QVERIFY(QTest::qWaitForWindowExposed(batch));
        QTest::mouseClick(batch->form()->m_OneUpgradeBtn, Qt::LeftButton);
        // The translated status prefix in the current language, compared against column 3 of the
        // chosen row.
        const QString checking = QCoreApplication::translate("BatchOperationDlg", "Checking file");
        // Succeeds only on a status that starts with the prefix and carries something more. A bare
        // "Checking file" keeps waiting, so the visit sees the fuller status text.
        const bool seen = QTest::qWaitFor(
                [&] {
                    const QStandardItem *state = model->item(row, 3);
                    return state && state->text().startsWith(checking) && state->text() != checking;
                },
                20000);
        // On a timeout, the status as it stands (or an empty text if there is no item) goes into
        // the note, and the dialog is still visited.
        if (!seen)
            crawl.note(QStringLiteral("batch-firmware-check"),
                       language,
                       QStringLiteral("the camera's firmware check did not show: ")
                               + (model->item(row, 3) ? model->item(row, 3)->text() : QString()));
        crawl.visit(batch, QStringLiteral("batch-firmware-check"), language);
        batch->reject();
    }

    CameraRig m_rig;
    std::unique_ptr<ConfigSimHost> m_dialogHost;
    QMap<QString, int> m_handles;

    // Idempotent: the first caller starts the simulator with one device per kind, in cameraKinds
    // order; later callers return at once.
    void startCameras()
    {
        if (m_rig.sim)
            return;
        std::vector<std::string> devices;
        for (const CameraKind &kind : cameraKinds())
            devices.push_back(kind.json);
        m_rig.sim = std::make_unique<simtest::SimProcess>(devices, R"("drawName": false)");
        m_rig.settings = std::make_unique<rctest::SettingsScope>(5000);
        m_rig.messages = std::make_unique<rctest::MessageRecorder>();
    }

private slots:
    // Runs before any area, so a missing KORVANE_BIN stops the whole run before any window is
    // built.
    void initTestCase()
    {
        g_appDir = qEnvironmentVariable("KORVANE_BIN");
        QVERIFY(!g_appDir.isEmpty());
    }

    // The remote configuration dialog of each kind of camera: every page it
    // offers (or the pages that differ for the kind), in each language.
    void cameraPages_data()
    {
        // One row per camera kind, named after the kind and carrying its index, so each kind fails
        // or passes on its own.
        QTest::addColumn<int>("kind");
        for (int i = 0; i < cameraKinds().size(); ++i)
            QTest::newRow(cameraKinds()[i].name) << i;
    }
    void cameraPages()
    {
        QFETCH(int, kind);
        startCameras();
        QVERIFY(m_rig.sim->ready());
        // Made once and shared by every row. Later areas reset it, so it exists only while the
        // cameraPages rows run.
        if (!m_dialogHost)
            m_dialogHost = std::make_unique<ConfigSimHost>();
        const CameraKind &k = cameraKinds()[kind];
        // Logs in with the password that camera() stores for every camera. The index is both the
        // kind and the simulator device number.
        const int handle = m_dialogHost->login(m_rig.sim->device(kind), "pw");
        QVERIFY2(handle > 0, k.name);

        Crawl crawl(QStringLiteral("camera"), deviceData());
        for (const Language &language : languages()) {
            // The scope covers one language. The dialog is opened inside it, so its texts are
            // built in that language, and it is closed before the scope ends.
            LanguageScope scope(language);
            RemoteConfigSetting *dialog = m_dialogHost->openDialog(handle);
            QVERIFY(dialog);
            auto shown = [dialog] { return dialog->pageStack()->currentWidget(); };
            // The next pages are selected only after the page with id 100 is shown. If that never
            // happens, the row fails here.
            QVERIFY(QTest::qWaitFor([&] { return shown() == dialog->page(100); }, kHostWaitMs));
            // pageMap().keys() comes back in ascending order. For "type100" only 300 and then 302
            // are visited.
            const QList<int> ids = k.pages.isEmpty() ? dialog->pageMap().keys() : k.pages;
            for (int id : ids) {
                const QString page = QStringLiteral("%1-%2").arg(QLatin1String(k.name)).arg(id);
                if (!dialog->selectPage(id)) {
                    crawl.note(page, language, QStringLiteral("page not offered"));
                    continue;
                }
                (void)QTest::qWaitFor(
                        [&] { return shown() == dialog->page(id) || !dialog->isWaitingForPage(); },
                        kHostWaitMs);
                if (shown() != dialog->page(id)) {
                    crawl.note(page, language, QStringLiteral("page did not open"));
                    continue;
                }
                // The whole dialog is visited, with the page showing, under the page's own name.
                crawl.visit(dialog, page, language);
            }
            // Closed before the next language, so the next iteration opens a fresh dialog.
            m_dialogHost->closeDialog();
        }
        // A row fails with the full report of its findings, labelled with the kind's name.
        QVERIFY2(crawl.findings().isEmpty(), qPrintable(crawl.report(QLatin1String(k.name))));
    }

    // The camera pages the dialog does not offer, each shown on its own and
    // filled from the camera with everything.
    void cameraPagesNotOffered()
    {
        // The earlier area's host and its dialog are destroyed before this host logs in to the
        // same simulator.
        m_dialogHost.reset();
        startCameras();
        QVERIFY(m_rig.sim->ready());
        AccessPageHost host;
        host.setWindowTitle(QString()); // the test's window, not the client's
        // Device 0 is the "full" kind, which every page can be filled from.
        const int handle = host.login(m_rig.sim->device(0), "pw");
        QVERIFY(handle > 0);

        struct Page
        {
            const char *name;
            std::function<RemoteCfg_Widget *()> make;
            // Compared against host.messages after showing the page. The recording and alarm pages
            // wait for two blocks, the others for one.
            int replies; // the blocks it asks for
        };
        const Page pages[] = {
                {"adsl", [] { return new NW_ADSL_Widget(nullptr); }, 1},
                {"ddns", [] { return new NW_DDNS_Widget(nullptr); }, 1},
                {"pptp", [] { return new NW_PPTP_Widget(nullptr); }, 1},
                {"platform", [] { return new NW_PlatformJoin_Widget(nullptr); }, 1},
                {"wifi", [] { return new NW_WiFi_Widget(nullptr); }, 1},
                {"storage", [] { return new ST_StoreSet_Widget(nullptr); }, 1},
                {"offline-capture", [] { return new ST_OffNetCapture_Widget(nullptr); }, 1},
                {"offline-recording", [] { return new ST_OffNetVideo_Widget(nullptr); }, 1},
                {"timed-recording", [] { return new ST_TimeVideo_Widget(nullptr); }, 2},
                {"input-alarm-capture", [] { return new ST_IOAlarmCapture_Widget(nullptr); }, 2},
                {"motion-alarm-capture",
                 [] { return new ST_MotionAlarmCapture_Widget(nullptr); },
                 2},
                {"input-alarm-recording", [] { return new ST_IOAlarmVideo_Widget(nullptr); }, 2},
                {"motion-alarm-recording",
                 [] { return new ST_MotionAlarmVideo_Widget(nullptr); },
                 2},
        };
        Crawl crawl(QStringLiteral("camera"), deviceData());
        for (const Language &language : languages()) {
            LanguageScope scope(language);
            for (const Page &p : pages) {
                // A new page is made for each language. The showPage overload is chosen by type,
                // and the else branch relies on every listed page that is neither of the first two
                // kinds deriving from ST_AlarmRecordPage.
                RemoteCfg_Widget *page = p.make();
                if (auto *access = qobject_cast<NW_AccessPage *>(page)) {
                    host.showPage(access, handle);
                } else if (auto *record = qobject_cast<RecordBlockPage *>(page)) {
                    host.showPage(record, handle);
                } else {
                    auto *alarm = static_cast<ST_AlarmRecordPage *>(page);
                    host.showPage(alarm, handle);
                }
                const QString name = QStringLiteral("other-%1").arg(QLatin1String(p.name));
                // A page whose blocks do not arrive is noted and still visited, so its unfilled
                // state is read too.
                if (!QTest::qWaitFor([&] { return host.messages >= p.replies; }, kHostWaitMs))
                    crawl.note(name, language, QStringLiteral("the camera's blocks did not come"));
                // The host window is visited, not the page alone; its title was cleared above so
                // it is not read as a client text.
                crawl.visit(&host, name, language);
                host.closePage();
            }
        }
        QVERIFY2(crawl.findings().isEmpty(), qPrintable(crawl.report(QStringLiteral("other"))));
    }

    // The recorder dialog: every item's page filled from a recorder, and
    // the dialogs its pages open.
    void recorderPages()
    {
        m_dialogHost.reset();
        // A recorder is simulated, reached through a client that owns it, rather than through the
        // camera rig.
        nvrtest::NvrSimClient client({nvrtest::recorderJson("NVR-CRAWL")}, std::string(), 5000);
        QVERIFY(client.ready());
        LiveDevice *recorder = client.addRecorder(0, "NVR-CRAWL");
        QVERIFY(recorder);
        // Its channels on line, as the main window sets them from the
        // recorder's channel states: the channel pages ask only for those.
        for (int n = 1; n <= recorder->channelCount; ++n) {
            LiveDevice *channel
                    = g_clientCore->deviceManager()->findDevice(channelKey(recorder->address, n));
            QVERIFY(channel);
            // Set by hand, as the comment above says, so the channel pages have channels to ask
            // about.
            channel->state = DeviceState::Online;
        }
        struct Item
        {
            int category;
            int item;
            const char *name;
            // For the stream and preview pages, formLoaded is polled instead of this count, so
            // their zero is never used.
            int replies; // channel pages: none, they say when their form is filled
        };
        const Item items[] = {{0, 1, "general", 1},
                              {0, 2, "users", 1},
                              {0, 3, "time", 1},
                              {4, 5, "stream", 0},
                              {4, 6, "preview", 0},
                              {7, 8, "network", 1},
                              {9, 10, "record-plan", 1},
                              {11, 12, "information", 2},
                              {11, 13, "maintain", 1},
                              {14, 15, "disks", 2}};
        Crawl crawl(QStringLiteral("recorder"), deviceData());
        for (const Language &language : languages()) {
            LanguageScope scope(language);
            // A fresh dialog on the stack for each language. Its router pointer is cleared at the
            // end of the iteration, before the dialog is destroyed.
            CNVRConfig dialog;
            dialog.layoutPages();
            dialog.hide();
            client.router().dialog = &dialog;
            nvrtest::openFor(dialog, recorder);
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            for (const Item &item : items) {
                // A snapshot of the router's counter. The page is loaded once that many more
                // replies have arrived: "information" with 7 delivered waits for 9.
                const int before = client.router().delivered;
                // The record plan has no category label: the client opens it
                // by its number.
                if (item.category == 9)
                    dialog.selectCategory(item.category);
                else
                    nvrtest::hoverItem(dialog, item.category, item.item);
                // May be null. qobject_cast of null gives null, so a missing page falls through to
                // the counter wait and is then noted as not opened.
                QWidget *page = dialog.pageOfItem(item.item);
                const QString name = QStringLiteral("%1").arg(QLatin1String(item.name));
                bool loaded = false;
                if (auto *stream = qobject_cast<QSysCnfStreamSetting *>(page))
                    loaded = QTest::qWaitFor([stream] { return stream->formLoaded(); }, 10000);
                else if (auto *preview = qobject_cast<QSysCnfPreviewSetting *>(page))
                    loaded = QTest::qWaitFor([preview] { return preview->formLoaded(); }, 10000);
                else
                    loaded = QTest::qWaitFor(
                            [&] { return client.router().delivered >= before + item.replies; },
                            10000);
                // The note is written, but the dialog is still visited, so whatever it shows is
                // read.
                if (!page || !page->isVisible() || !loaded)
                    crawl.note(name, language, QStringLiteral("page did not open or fill"));
                crawl.visit(&dialog, name, language);
            }
            // The dialogs of the pages, each as its page opens it.
            auto *users = dialog.page<QSysCnfUserSetting>();
            auto *ethernet = dialog.page<QSysCnfEthernetSetting>();
            auto *stream = dialog.page<QSysCnfStreamSetting>();
            auto *preview = dialog.page<QSysCnfPreviewSetting>();
            // These dialogs are owned by their pages. They are shown, visited and hidden, never
            // deleted here.
            const QList<QPair<QString, QWidget *>> dialogs = {
                    {QStringLiteral("add-user"), users ? users->addUserDialog() : nullptr},
                    {QStringLiteral("user-rights"), users ? users->authorityDialog() : nullptr},
                    {QStringLiteral("cloud-password"),
                     ethernet ? ethernet->cloudPasswordDialog() : nullptr},
                    {QStringLiteral("stream-channels"),
                     stream ? stream->channelSelector() : nullptr},
                    {QStringLiteral("preview-channels"),
                     preview ? preview->channelSelector() : nullptr},
                    {QStringLiteral("result-box"), dialog.messageBox()},
            };
            for (const auto &d : dialogs) {
                if (!d.second) {
                    crawl.note(d.first, language, QStringLiteral("dialog not made"));
                    continue;
                }
                // The result box gets its message before it is shown. The cast relies on
                // messageBox() returning a QNvrWebMessageBox.
                if (d.first == QLatin1String("result-box"))
                    static_cast<QNvrWebMessageBox *>(d.second)->setMessage(
                            QCoreApplication::translate("QSysCnfGeneralSetting", "Config Success"));
                d.second->show();
                if (!QTest::qWaitForWindowExposed(d.second))
                    crawl.note(d.first, language, QStringLiteral("dialog not shown"));
                crawl.visit(d.second, d.first, language);
                // Hidden so the next dialog is not visited with this one still on screen.
                d.second->hide();
            }
            // Cleared before the dialog goes out of scope, so the router never points at a
            // destroyed dialog.
            client.router().dialog = nullptr;
        }
        QVERIFY2(crawl.findings().isEmpty(), qPrintable(crawl.report(QStringLiteral("pages"))));
    }

    // The main window in each language with the simulator's devices: its
    // tool pages, and the dialogs they open, each shown as they show it.
    void toolPages()
    {
        m_dialogHost.reset();
        // Created first and destroyed last among these locals. Its folder, settings path and
        // environment outlast the simulator, the window and the cleanup guard.
        ProgramFolder folder;
        // The second camera checks a firmware file for a while; the third is
        // stored with a wrong password.
        simtest::SimProcess sim(
                {camera("TOOLCAM1", R"("audio": false, "capability": "full")"),
                 camera("TOOLCAM2",
                        R"("audio": false, "capability": "mixed", "fsIdentify": "IPC_A1", "fsVersion": "IPC_A1-2.1.0")"),
                 nvrtest::recorderJson("TOOLNVR1"),
                 camera("TOOLCAM3", R"("audio": false, "capability": "bare")")},
                R"("drawName": false, "upgradeCheckMs": 10000)");
        // The four simulated devices keep this order; device(i) matches index i of the rows stored
        // below.
        QVERIFY(sim.ready());
        FixedAddressSource local({QString::fromStdString(sim.addr(1))});
        setAddressSourceForTest(&local);
        FakeQuestionAsker asker(false);
        setQuestionAsker(&asker);
        // The playback pages hold their windows, as the client's start-up
        // sets them.
        installReplayWindowFactories({});
        // The record engine, as the client's start-up registers it: the
        // record schedule page shows the user's strategies.
        setRecordEngineFactory(&RecordManager::create);
        // Declared before the guard, so the guard can reach it. Locals are destroyed in reverse
        // order, so the guard runs on every exit, including a failed QVERIFY, and before the
        // simulator is destroyed.
        std::unique_ptr<MainWindow> window;
        // However the test leaves, the window logs its devices out before the
        // simulator goes, and no hook points at this frame's objects.
        const auto cleanUp = qScopeGuard([&] {
            // The window is closed and deleted first. Then every hook installed above is set back
            // to null or empty.
            if (window) {
                window->close();
                window.reset();
            }
            setEventReceiver(nullptr);
            setQuestionAsker(nullptr);
            setAddressSourceForTest(nullptr);
            setLocalReplayWindowFactory({});
            setDeviceReplayWindowFactory({});
            setRecordEngineFactory(nullptr);
        });
        // Set before the database is opened and the devices are saved, which are saved for the
        // user "admin".
        g_loginType = LoginType::Local;
        setLoginUser("admin");
        // The database file lives in the run's temporary folder. A non-zero result fails the area.
        QVERIFY(cms_db_open((folder.path() + QStringLiteral("/Korvane.db")).toUtf8().constData(), 1)
                == 0);

        // The devices as an earlier session stored them: each start logs
        // them in with their own passwords.
        {
            // Parallel arrays indexed like the simulator's devices. Only the fourth device has a
            // password the simulator does not accept, so it is the one expected to be refused.
            const DeviceKind kinds[] = {DeviceKind::SingleByAddress,
                                        DeviceKind::SingleByAddress,
                                        DeviceKind::RecorderByAddress,
                                        DeviceKind::SingleByAddress};
            const char *const serials[] = {"TOOLCAM1", "TOOLCAM2", "TOOLNVR1", "TOOLCAM3"};
            const char *const passwords[] = {"pw", "pw", "admin123", "not-its-password"};
            DeviceRow rows[4];
            for (int i = 0; i < 4; ++i) {
                DeviceRow &row = rows[i];
                // Zeroing the whole row leaves every field not set below at zero and every string
                // terminated.
                std::memset(&row, 0, sizeof row);
                qstrncpy(row.ip, sim.device(i).c_str(), sizeof row.ip);
                // The names are "K-1" to "K-4", which begin with the "K-" that deviceData lists.
                qstrncpy(row.name,
                         QStringLiteral("K-%1").arg(i + 1).toUtf8().constData(),
                         sizeof row.name);
                qstrncpy(row.sn, serials[i], sizeof row.sn);
                qstrncpy(row.dev_group, "Default", sizeof row.dev_group);
                row.type = kindCode(kinds[i]);
                qstrncpy(row.user, "admin", sizeof row.user);
                qstrncpy(row.pwd, passwords[i], sizeof row.pwd);
            }
            // All four rows are saved in one call. A non-zero result fails the area before any
            // window is made.
            QCOMPARE(cms_db_saveDevices("admin", rows, 4, 0), 0);
        }
        // The recorder's channels carry the names the client gives them until
        // the operator renames them: names, not texts.
        Crawl crawl(QStringLiteral("tools"),
                    deviceData() << QStringLiteral("TOOL") << QStringLiteral("CH_"));
        for (const Language &language : languages()) {
            // Value-initialized, so the row is all zeros even if the load fails (its result is not
            // checked). Only the language is changed before the row is saved back.
            SysConfigRecord row{};
            cms_db_loadSysConfig("admin", &row);
            row.language = language.setting;
            QCOMPARE(cms_db_saveSysConfig("admin", &row), 0);

            // The window installs the language of the settings itself.
            window = std::make_unique<MainWindow>();
            setEventReceiver(window.get());
            // A new core for each language, built after the window is made and before the SDK and
            // the simulator's library hook are set up.
            g_clientCore = new ClientCore(nullptr);
            g_clientCore->initSdk(LoginType::Local);
            sim.pointLibraryHere();
            DeviceManager *registry = g_clientCore->deviceManager();
            // Loads the four devices saved above; each of them then logs in with its own stored
            // password.
            registry->loadAll();
            // As the log-in does: the user's strategies ("Default Strategy").
            QCOMPARE(g_clientCore->recordManager()->initDefaultStrategy(), 0);
            window->initWindow(LoginType::Local);
            // A fixed geometry, so every language is laid out in the same space and its layout
            // faults can be compared.
            window->setGeometry(0, 0, 1920, 1040);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QMap<QString, LiveDevice *> devices;
            QString states;
            // Three on line, the fourth refused for its password.
            const bool allOnline = QTest::qWaitFor(
                    [&] {
                        registry->getDevices(&devices);
                        int online = 0;
                        int refused = 0;
                        states.clear();
                        for (LiveDevice *d : qAsConst(devices)) {
                            if (d->channel != 0)
                                continue;
                            online += d->state == DeviceState::Online;
                            refused += d->state == DeviceState::LoginRefused;
                            states += QStringLiteral(" %1=%2")
                                              .arg(QString::fromUtf8(d->name))
                                              .arg(stateCode(d->state));
                        }
                        // Exactly three on line and one refused. A device in any other state keeps
                        // the wait going.
                        return online == 3 && refused == 1;
                    },
                    60000);
            QVERIFY2(allOnline, qPrintable(QStringLiteral("devices not as stored:") + states));

            // Indexed by tool page number. The settings page, number 5, is visited once per entry
            // instead of under its own name.
            const char *const pageNames[] = {"live-view",
                                             "devices",
                                             "local-playback",
                                             "device-playback",
                                             "record-schedule",
                                             "settings"};
            for (int i = 0; i < window->pageCount(); ++i) {
                window->switchToolPage(i);
                // Pending events are processed, so the new page is laid out before it is visited.
                QCoreApplication::processEvents();
                if (i == 5) {
                    // Two settings entries are visited, under the names "settings-language" and
                    // "settings-folders".
                    for (int entry :
                         {int(CSystemConfig::BasicEntry), int(CSystemConfig::PathEntry)}) {
                        window->settingsPage()->showPage(entry);
                        crawl.visit(window.get(),
                                    QStringLiteral("settings-%1")
                                            .arg(entry == CSystemConfig::BasicEntry ? "language"
                                                                                    : "folders"),
                                    language);
                    }
                    continue;
                }
                crawl.visit(window.get(), QLatin1String(pageNames[i]), language);
                // A live cell's menu as its right button opens it.
                if (i == 0) {
                    auto *cell = window->findChild<VideoForm *>();
                    if (!cell) {
                        crawl.note(QStringLiteral("live-cell-menu"),
                                   language,
                                   QStringLiteral("no live cell"));
                    } else {
                        // The marks are updated first, so the menu's checked entries match the
                        // cell's state, as they do when the right button opens it.
                        cell->updateMenuMarks();
                        // The popup is placed 20 pixels into the cell, in screen coordinates.
                        cell->menu()->popup(cell->mapToGlobal(QPoint(20, 20)));
                        if (!QTest::qWaitForWindowExposed(cell->menu()))
                            crawl.note(QStringLiteral("live-cell-menu"),
                                       language,
                                       QStringLiteral("menu not shown"));
                        crawl.visit(cell->menu(), QStringLiteral("live-cell-menu"), language);
                        // Hidden before the next tool page, so the menu is not read again later.
                        cell->menu()->hide();
                    }
                }
                // A pattern's day strips are shown disabled, its ranges and
                // ruler still read.
                if (i == 4) {
                    // Either lookup may fail. The pattern is then noted as missing instead of
                    // failing the area.
                    auto *schedule = window->findChild<RecordSchedule *>();
                    auto *workDay = schedule ? schedule->findChild<QRadioButton *>(
                                            QStringLiteral("btn_work_day"))
                                             : nullptr;
                    if (!workDay) {
                        crawl.note(QStringLiteral("record-schedule-workday"),
                                   language,
                                   QStringLiteral("no work day pattern"));
                    } else {
                        workDay->click();
                        crawl.visit(
                                window.get(), QStringLiteral("record-schedule-workday"), language);
                    }
                }
            }
            // The dialogs are opened over the same window, so they find this language's core and
            // devices.
            crawlDialogs(crawl, language, window.get());
            // Device 1 is the second stored camera, the one the simulator gives a firmware
            // identity and a slow check.
            crawlFirmwareCheck(
                    crawl, language, window.get(), QString::fromStdString(sim.device(1)));

            // The window is closed and deleted, and the event receiver cleared, before the next
            // language makes a new window.
            QVERIFY(window->close());
            window.reset();
            setEventReceiver(nullptr);
        }
        QVERIFY2(crawl.findings().isEmpty(), qPrintable(crawl.report(QStringLiteral("pages"))));
    }

    // The dialog host goes first, then the recorder and settings scope, and the simulator last, so
    // nothing still talks to the simulator once it is gone.
    void cleanupTestCase()
    {
        m_dialogHost.reset();
        m_rig.messages.reset();
        m_rig.settings.reset();
        m_rig.sim.reset();
    }
};

// As QTEST_MAIN, and without arguments the areas named in
// KORVANE_CRAWL_AREAS (comma-separated test functions) are run.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt then uses 96 DPI whatever the screen reports, so point sizes turn into the same pixel
    // sizes on every machine that runs the crawl.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    applyClientFont(); // as the client does at start-up
    tst_PageCrawler test;
    // The list starts with the program name. Any argument given on the command line makes the
    // environment variable ignored.
    QStringList arguments = app.arguments();
    const QString areas = qEnvironmentVariable("KORVANE_CRAWL_AREAS");
    // With KORVANE_CRAWL_AREAS set to "toolPages,recorderPages", the arguments become the program
    // name followed by those two test functions. Empty items, as in ",,", are skipped.
    if (arguments.size() == 1 && !areas.isEmpty())
        arguments += areas.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // qExec treats every extra argument as the name of a test function to run.
    return QTest::qExec(&test, arguments);
}

#include "tst_PageCrawler.moc"
