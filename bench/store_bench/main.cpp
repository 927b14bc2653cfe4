// Store benchmark: page throughput through the codec against plain SQLite on
// the same machine in the same run, and the time of the store's typical
// operations on 1,000 devices. Runs in a temporary folder, bounded in size.
#include "common/AppSettings.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Prints "name: value unit" for the scope it lives in.
class ScopeTimer
{
public:
    explicit ScopeTimer(const char *name)
        : m_name(name)
    {
        m_timer.start();
    }
    // The elapsed time is printed when the timer is destroyed, at the end of its block; for
    // example, 1,500,000 ns prints "1.50 ms".
    ~ScopeTimer() { printf("%s: %.2f ms\n", m_name, double(m_timer.nsecsElapsed()) / 1e6); }

private:
    // The pointer is kept, not the text, so the name must outlive the timer; the string literals
    // in main do.
    const char *m_name;
    QElapsedTimer m_timer;
};

struct Throughput
{
    double writePagesPerSec = 0;
    double readPagesPerSec = 0;
};

constexpr int kRows = 6000; // about 2,000 pages of 4 KiB

// Write speed is one timed transaction of kRows inserts, divided into the file's page count. Read
// speed is the best of three scans, each through a freshly opened connection.
Throughput pageThroughput(const QString &path, const QByteArray &key)
{
    Throughput t;
    int pages = 0;
    {
        // The connection lives only in this block, so it is closed before the read rounds reopen
        // the file.
        auto db = SQLiteDatabase::open(path, SQLiteDatabase::kOpenCreateFlags, key);
        // With synchronous off, SQLite does not wait for disk flushes, so the time measures the
        // page path rather than the disk.
        db->execSQL("PRAGMA synchronous=OFF");
        db->execSQL("CREATE TABLE t(id INTEGER PRIMARY KEY, body TEXT)");
        const std::string body(1200, 'b');
        QElapsedTimer timer;
        timer.start();
        // A single transaction for all rows, so the time is not one commit per insert.
        db->execSQL("BEGIN");
        for (int i = 0; i < kRows; ++i)
            db->execSQL("INSERT INTO t(id, body) VALUES(?, ?)", {i, body});
        db->execSQL("COMMIT");
        const double secs = double(timer.nsecsElapsed()) / 1e9;
        // The page count is read after the timer, so the query stays out of the measured time; it
        // counts every page of the file.
        pages = db->query("PRAGMA page_count")->getInt(0);
        // For example, 1,800 pages written in 0.5 s gives 3,600 pages/s.
        t.writePagesPerSec = pages / secs;
    }
    // A new connection has an empty page cache: every page is read from the file.
    double best = 0;
    // Three rounds keep the fastest, which lowers noise from other work on the machine.
    for (int round = 0; round < 3; ++round) {
        auto db = SQLiteDatabase::open(path, SQLiteDatabase::kOpenExistingFlags, key);
        QElapsedTimer timer;
        timer.start();
        // Scans every row of t; its result is not used.
        db->query("SELECT sum(length(body)) FROM t");
        // Reads are rated against the page count from the write pass, since the file has not
        // changed since.
        const double rate = pages / (double(timer.nsecsElapsed()) / 1e9);
        best = rate > best ? rate : best;
    }
    t.readPagesPerSec = best;
    return t;
}

DeviceRow device(int i)
{
    // Zero-initialised, so fields left unset and the string ends are zero.
    DeviceRow r{};
    snprintf(r.ip, sizeof r.ip, "127.0.%d.%d", i / 250, i % 250 + 1);
    snprintf(r.name, sizeof r.name, "Camera %d", i);
    snprintf(r.sn, sizeof r.sn, "SN%08d", i);
    strcpy(r.dev_group, "Default");
    strcpy(r.user, "admin");
    strcpy(r.pwd, "907381");
    r.type = i % 4;
    r.status = 1;
    strcpy(r.play_status, "0,1");
    r.ptz_port = 8091;
    r.video_port = 554;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Points the settings file into the temporary folder before any store call, so the run never
    // touches the real korvane.ini.
    AppSettings::setFilePath(dir.filePath("korvane.ini"));

    const Throughput codec
            = pageThroughput(dir.filePath("codec.db"), QByteArray("Rk7wTq2H\0\0", 10));
    const Throughput plain = pageThroughput(dir.filePath("plain.db"), QByteArray());
    printf("codec_write: %.0f pages/s\n", codec.writePagesPerSec);
    printf("plain_write: %.0f pages/s\n", plain.writePagesPerSec);
    printf("codec_read: %.0f pages/s\n", codec.readPagesPerSec);
    printf("plain_read: %.0f pages/s\n", plain.readPagesPerSec);
    // Below 1 the codec is slower; for example, 40,000 against 50,000 pages/s prints 0.800.
    printf("codec_vs_plain_write: %.3f ratio\n", codec.writePagesPerSec / plain.writePagesPerSec);
    printf("codec_vs_plain_read: %.3f ratio\n", codec.readPagesPerSec / plain.readPagesPerSec);

    const QByteArray storePath = dir.filePath("Korvane.db").toUtf8();
    {
        ScopeTimer t("store_open_create");
        // The second argument is 1 here on the new file and 0 at the later reopen, which the timer
        // names call create and open existing.
        cms_db_open(storePath.constData(), 1);
    }
    std::vector<DeviceRow> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(device(i));
    {
        ScopeTimer t("store_save_1000_devices_insert");
        cms_db_saveDevices("admin", rows.data(), int(rows.size()), 0);
    }
    {
        ScopeTimer t("store_save_1000_devices_update");
        // The same 1000 rows saved again, now already in the store, time the update path.
        cms_db_saveDevices("admin", rows.data(), int(rows.size()), 0);
    }
    // The buffer holds 1024 rows, more than the 1000 saved; count starts at that capacity.
    std::vector<DeviceRow> out(1024);
    {
        ScopeTimer t("store_get_1000_devices");
        int count = int(out.size());
        cms_db_getDevices("admin", out.data(), &count, 0);
    }
    {
        ScopeTimer t("store_modify_device");
        // The copy differs from row 500 only in play_status; both the old and the new row are
        // passed.
        DeviceRow changed = rows[500];
        strcpy(changed.play_status, "2,3");
        cms_db_modifyDevice("admin", &rows[500], &changed, 0);
    }
    {
        ScopeTimer t("store_open_existing");
        cms_db_open(storePath.constData(), 0);
    }
    // cfg is zero-initialised, saved, then loaded back into the same struct.
    SysConfigRecord cfg{};
    {
        ScopeTimer t("store_save_settings");
        cms_db_saveSysConfig("admin", &cfg);
    }
    {
        ScopeTimer t("store_load_settings");
        cms_db_loadSysConfig("admin", &cfg);
    }
    {
        ScopeTimer t("store_check_user");
        cms_db_checkUser("admin", "907381");
    }
    {
        ScopeTimer t("store_delete_1000_devices");
        // Results of the store calls are not checked; the figures are times only.
        cms_db_deleteDevice("admin", rows.data(), int(rows.size()));
    }
    printf("bench: done\n");
    return 0;
}
