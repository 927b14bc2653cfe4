// Shared pieces of the device management tests: a scripted device library,
// an event sink standing in for the main window, a client core over a
// private database, search records, and an answerer for modal dialogs.
#pragma once

#include "common/AppSettings.h"
#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/InputPasswordDlg.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/StoreSettings.h"
#include "tests/support/LibraryFake.h"
#include "tests/support/QuestionAnswers.h"
#include "ui_InputPasswordDlg.h"
#include "zentrik.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>

// A LAN search record.
inline SearchDevInfo searchRecord(const char *serial,
                                  const char *type,
                                  const char *ip,
                                  const char *user = "admin",
                                  bool defaultLogin = true)
{
    SearchDevInfo info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.serial, serial, sizeof info.serial - 1);
    std::strncpy(info.type, type, sizeof info.type - 1);
    std::strncpy(info.ip, ip, sizeof info.ip - 1);
    std::strncpy(info.user, user, sizeof info.user - 1);
    std::strcpy(info.netmask, "255.255.255.0");
    std::strcpy(info.gateway, "127.0.0.1");
    std::strcpy(info.dns1, "127.0.0.1");
    std::strcpy(info.dns2, "127.0.0.1");
    info.loginFlags = defaultLogin ? ZK_SEARCH_DEFAULT_LOGIN : 0;
    return info;
}

// The device library as a script: search records, failing indices, a count
// that may be forced, and the results of every other call of device
// management. Records calls. On the one library fake over the real
// libraries, installed while it lives; one at a time.
class FakeLibrary : public LibraryFake
{
public:
    QList<SearchDevInfo> records;
    QSet<int> failingReads;
    int forcedCount = -1; // >= 0: searchCount() answers this
    QVector<int> reads;   // indices read, in order
    QStringList calls;
    QMap<QString, int> netResults; // by serial: result of setSearchedDeviceNet (default 0)
    int restoreResult = 0;
    QMap<int, int> progress;        // by log-in handle
    QMap<int, int> upgradeResults;  // by log-in handle (default 0)
    QMap<int, int> transferResults; // by log-in handle (default 0)
    QList<SearchDevInfo> netSent;   // records given to setSearchedDeviceNet
    mutable QMutex mutex;           // guards netSent, calls for worker threads

    FakeLibrary()
        : LibraryFake(RealLibraries)
    {
        self() = this;
        zk.startSearch = [] { return self()->startSearch(); };
        zk.stopSearch = [] { return self()->stopSearch(); };
        zk.getSearchCount = [] { return self()->searchCount(); };
        zk.getSearchResult
                = [](int index, SearchDevInfo *info) { return self()->searchResult(index, info); };
        zk.setSearchedDeviceNet = [](int index, const SearchDevInfo *info) {
            return self()->setSearchedDeviceNet(index, info);
        };
        zk.restoreSearchedDevice = [](int index, const SearchDevInfo *info) {
            return self()->restoreSearchedDevice(index, info);
        };
        zk.upgradeFirmware
                = [](int login, const char *path) { return self()->upgradeFirmware(login, path); };
        zk.getUpgradeProgress = [](int login) { return self()->upgradeProgress(login); };
        zk.uploadConfigFile
                = [](int login, const char *path) { return self()->uploadConfigFile(login, path); };
        zk.downloadConfigFile = [](int login, const char *target) {
            return self()->downloadConfigFile(login, target);
        };
    }
    ~FakeLibrary() { self() = nullptr; }

    static FakeLibrary *&self()
    {
        static FakeLibrary *current = nullptr;
        return current;
    }

    int startSearch()
    {
        QMutexLocker lock(&mutex);
        calls << "start";
        return 0;
    }
    int stopSearch()
    {
        QMutexLocker lock(&mutex);
        calls << "stop";
        return 0;
    }
    int searchCount() { return forcedCount >= 0 ? forcedCount : records.size(); }
    int searchResult(int index, SearchDevInfo *info)
    {
        reads << index;
        if (failingReads.contains(index) || index < 0 || index >= records.size())
            return -1;
        *info = records[index];
        return 0;
    }
    int setSearchedDeviceNet(int searchIndex, const SearchDevInfo *info)
    {
        QMutexLocker lock(&mutex);
        calls << QString("net:%1:%2").arg(searchIndex).arg(QString::fromLatin1(info->ip));
        netSent << *info;
        return netResults.value(QString::fromLatin1(info->serial), 0);
    }
    int restoreSearchedDevice(int searchIndex, const SearchDevInfo *)
    {
        QMutexLocker lock(&mutex);
        calls << QString("restore:%1").arg(searchIndex);
        return restoreResult;
    }
    int upgradeFirmware(int login, const char *path)
    {
        QMutexLocker lock(&mutex);
        calls << QString("upgrade:%1:%2").arg(login).arg(QString::fromLocal8Bit(path));
        return upgradeResults.value(login, 0);
    }
    int upgradeProgress(int login)
    {
        QMutexLocker lock(&mutex);
        calls << QString("progress:%1").arg(login);
        return progress.value(login, 0);
    }
    int uploadConfigFile(int login, const char *path)
    {
        QMutexLocker lock(&mutex);
        calls << QString("upload:%1:%2").arg(login).arg(QString::fromUtf8(path));
        return transferResults.value(login, 0);
    }
    int downloadConfigFile(int login, const char *target)
    {
        QMutexLocker lock(&mutex);
        calls << QString("download:%1:%2").arg(login).arg(QString::fromUtf8(target));
        return transferResults.value(login, 0);
    }
    QStringList callsStartingWith(const QString &prefix) const
    {
        QMutexLocker lock(&mutex);
        QStringList out;
        for (const QString &c : calls)
            if (c.startsWith(prefix))
                out << c;
        return out;
    }
};

// Stands in for the main window: records events 1007-1009 with copies of
// their devices and keeps the registry in step, as the main window does.
class EventSink : public QObject
{
public:
    struct Event
    {
        int type = 0;
        int value = 0;
        QVector<DeviceConfig> devices;
        QVector<int> storeResults; // event 1007: each device's store result
    };
    QList<Event> events;

    bool event(QEvent *e) override
    {
        const int type = int(e->type());
        if (type != EVENT_DEVICES_ADDED && type != EVENT_DEVICES_DELETED
            && type != EVENT_DEVICE_EDITED)
            return QObject::event(e);
        auto *ev = static_cast<KorvaneEvent *>(e);
        Event record;
        record.type = type;
        record.value = ev->value();
        if (const EventAddedDevices *list = ev->payload<EventAddedDevices>()) {
            for (const AddedDevice &d : *list) {
                record.devices << d.config;
                record.storeResults << d.storeResult;
            }
        } else if (const EventDevices *list = ev->payload<EventDevices>()) {
            for (const DeviceConfig &d : *list)
                record.devices << d;
        } else if (const DeviceConfig *edited = ev->payload<DeviceConfig>()) {
            record.devices << *edited;
        }
        events << record;
        DeviceManager *devices = g_clientCore ? g_clientCore->deviceManager() : nullptr;
        for (int i = 0; i < record.devices.size(); ++i) {
            const DeviceConfig &d = record.devices[i];
            if (!devices)
                break;
            if (type == EVENT_DEVICES_ADDED && record.storeResults.value(i) >= 0)
                devices->addDevice(&d, nullptr);
            else if (type == EVENT_DEVICES_DELETED)
                devices->removeDevice(QString::fromUtf8(d.address));
        }
        return true;
    }
    QList<Event> ofType(int type) const
    {
        QList<Event> out;
        for (const Event &e : events)
            if (e.type == type)
                out << e;
        return out;
    }
};

// A client core over a private database and settings file, the fake
// library and the event sink in use.
class PageScope
{
public:
    explicit PageScope(FakeLibrary *library, EventSink *sink)
    {
        qputenv("KORVANE_APP_DIR", m_dir.path().toUtf8());
        g_appDir = m_dir.path();
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        AppSettings::setValue("Security/DefaultDevicePassword", "admin123");
        StoreSettings::setDatabasePath(m_dir.filePath("Korvane.db"));
        cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1);
        g_loginType = LoginType::Local;
        setLoginUser("admin");
        setEventReceiver(sink);
        g_clientCore = new ClientCore(nullptr);
        DeviceGroup group{};
        std::strncpy(group.name, "Default", sizeof group.name - 1);
        g_clientCore->deviceManager()->addGroup(group);
    }
    ~PageScope()
    {
        delete g_clientCore;
        g_clientCore = nullptr;
        setEventReceiver(nullptr);
        AppSettings::setFilePath(QString());
    }
    QString path() const { return m_dir.path(); }
    DeviceManager *registry() const { return g_clientCore->deviceManager(); }
    // The stored rows of the user, by serial.
    QMap<QString, DeviceRow> rows() const
    {
        std::vector<DeviceRow> rows(300, DeviceRow{});
        int count = int(rows.size());
        cms_db_getDevices("admin", rows.data(), &count, 0);
        QMap<QString, DeviceRow> out;
        for (int i = 0; i < count; ++i)
            out.insert(QString::fromUtf8(rows[size_t(i)].sn), rows[size_t(i)]);
        return out;
    }
    // Runs SQL on the store's connection (triggers that make statements fail).
    bool exec(const char *sql) const
    {
        auto db = CmsDb::instance()->connection();
        return db && db->execSQL(sql) == 0;
    }

private:
    QTemporaryDir m_dir;
};

// Answers modal dialogs as they come up: the handler gets each new active
// modal widget (once) and returns true when it dealt with it.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(std::function<bool(QWidget *)> handler)
        : m_handler(std::move(handler))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                m_last = nullptr;
                return;
            }
            if (modal == m_last)
                return;
            if (m_handler(modal)) {
                m_last = modal;
                ++answered;
            }
        });
        m_timer.start();
    }
    int answered = 0;

private:
    std::function<bool(QWidget *)> m_handler;
    QTimer m_timer;
    QWidget *m_last = nullptr;
};

// Answers the password prompt with these credentials, or rejects it.
struct PromptAnswer
{
    bool accept = true;
    QString user = "u2";
    QString password = "p2";
    int asked = 0;
};

inline std::unique_ptr<ModalAnswerer> answerPrompts(PromptAnswer *answer)
{
    return std::make_unique<ModalAnswerer>([answer](QWidget *modal) {
        auto *dialog = qobject_cast<InputPasswordDlg *>(modal);
        if (!dialog)
            return false;
        ++answer->asked;
        if (!answer->accept) {
            dialog->reject();
            return true;
        }
        dialog->form()->m_UserNamelineEdit->setText(answer->user);
        dialog->form()->m_PassWdlineEdit->setText(answer->password);
        QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
        return true;
    });
}

// The pieces of a page test, made afresh for every test function. The
// questions before destructive actions are answered Yes.
class PageTestBase : public QObject
{
protected:
    std::unique_ptr<FakeLibrary> m_library;
    std::unique_ptr<EventSink> m_sink;
    std::unique_ptr<PageScope> m_scope;
    std::unique_ptr<QuestionAnswers> m_questions;

    void setUpScope()
    {
        m_library = std::make_unique<FakeLibrary>();
        m_sink = std::make_unique<EventSink>();
        m_scope = std::make_unique<PageScope>(m_library.get(), m_sink.get());
        m_questions = std::make_unique<QuestionAnswers>(true);
    }
    void tearDownScope()
    {
        m_questions.reset();
        m_scope.reset();
        m_sink.reset();
        m_library.reset();
    }
};

// Stores one device row for user "admin".
inline void
storeDeviceRow(const std::string &ip, const char *name, const char *serial, int type = 0)
{
    DeviceRow row{};
    qstrncpy(row.ip, ip.c_str(), sizeof row.ip);
    qstrncpy(row.name, name, sizeof row.name);
    qstrncpy(row.sn, serial, sizeof row.sn);
    qstrncpy(row.dev_group, "Default", sizeof row.dev_group);
    qstrncpy(row.user, "admin", sizeof row.user);
    qstrncpy(row.pwd, "admin123", sizeof row.pwd);
    row.type = type;
    row.ptz_port = type == 1 ? 555 : 8091;
    row.video_port = 554;
    cms_db_saveDevices("admin", &row, 1, 0);
}
