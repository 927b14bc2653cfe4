// Pictures of the record strategy page (a custom week with several ranges
// and an all-day strategy), its advanced settings and its device picker,
// drawn under the X server and saved beside the test (record_schedule.png,
// record_advanced.png, record_picker.png) for a person to look at; each is
// checked for its size and for not being blank.
#include "RecordFixtures.h"

#include "common/AppSettings.h"
#include "device/LoginScope.h"
#include "recording/RecordSchedule.h"
#include "recording/recordAddDevicesDlg.h"
#include "recording/recordAdvanceConfigDlg.h"
#include "store/CmsDb.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace recordtest;

namespace {

// Colours of a picture, on a coarse grid.
int colours(const QImage &image)
{
    // Reads every third pixel in both directions, so a 1036×730 picture costs about 346 × 244
    // reads. Alpha is part of each QRgb, so the same colour at two opacities counts twice; a blank
    // or single-colour widget scores 1 or 2.
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

// The order matters: the widget is shown, waited on until exposed, and pending events are run
// before grab(), so the picture holds laid-out, painted content. The file name is relative, so the
// PNG lands in the working directory. A failed check returns only from this helper, but QtTest has
// already marked the calling slot failed.
void save(QWidget &widget, const char *file, const QSize &size)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    QCOMPARE(shot.size(), size);
    QVERIFY2(colours(shot) > 8, file);
    QVERIFY(shot.save(QString::fromLatin1(file)));
    QVERIFY(QFileInfo(QString::fromLatin1(file)).size() > 1000);
}

} // namespace

// m_engine is reset in cleanupTestCase, while m_dir with its settings file, database and disk
// folders lives until the object goes.
class tst_RecordScheduleScreenshot : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Engine> m_engine;

private slots:
    // The settings path must be set before any setValue, and the database opened before strategies
    // are stored. Cameras CAM1–CAM3 get addresses .21 to .23 (20 + i); the 8-channel recorder
    // gives channels 1–4 to "Default Strategy" and channel 5 to "Always". Each week entry lists
    // start/end minute pairs per day, so the first day is 00:00–06:00, 08:00–12:00 and
    // 13:00–18:00, and the last day is empty.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        for (const char *name : {"disk1", "disk2"})
            QDir().mkpath(m_dir.filePath(name));
        AppSettings::setValue("Record/StorageRoots",
                              m_dir.filePath("disk1") + "," + m_dir.filePath("disk2"));
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        setLoginUser("shots");
        m_engine = std::make_unique<Engine>();
        Engine &e = *m_engine;
        std::vector<Entry> entries;
        for (int i = 1; i <= 3; ++i) {
            const std::string serial = "CAM" + std::to_string(i);
            e.add(("192.168.1." + std::to_string(20 + i)).c_str(), serial.c_str());
            entries.push_back({serial});
        }
        e.addRecorder("192.168.1.30", "NVR", 8);
        for (int n = 1; n <= 4; ++n)
            entries.push_back({"NVR", 1, n});
        QVERIFY(storeStrategy(&e.manager,
                              "Default Strategy",
                              {m_dir.filePath("disk1")},
                              entries,
                              {{0, 360, 480, 720, 780, 1080},
                               {480, 1080},
                               {480, 1080},
                               {60, 300, 1200, 1440},
                               {480, 1080},
                               {600, 900},
                               {}}));
        QVERIFY(storeStrategy(&e.manager, "Always", {m_dir.filePath("disk2")}, {{"NVR", 1, 5}}));
    }
    void cleanupTestCase() { m_engine.reset(); }

    // layoutWidgets runs after resize so the children fit 1036×730 before the picture is taken.
    void page()
    {
        RecordSchedule page(nullptr, &m_engine->manager, &m_engine->registry);
        page.resize(1036, 730);
        page.layoutWidgets();
        save(page, "record_schedule.png", QSize(1036, 730));
    }
    void advancedSettings()
    {
        // rec is declared before the dialog, so it is destroyed after it and outlives the dialog's
        // pointer to it. The expected size is the dialog's own, since it is never resized.
        auto rec = std::make_unique<RecordScheduleInfo>();
        m_engine->manager.getSchedule("Default Strategy", rec.get());
        recordAdvanceConfigDlg dialog(rec.get());
        save(dialog, "record_advanced.png", QSize(692, 410));
    }
    void devicePicker()
    {
        // Same pattern as advancedSettings, with the one-channel "Always" strategy handed to the
        // picker along with the registry and manager.
        auto rec = std::make_unique<RecordScheduleInfo>();
        m_engine->manager.getSchedule("Always", rec.get());
        recordAddDevicesDlg dialog(rec.get(), nullptr, &m_engine->registry, &m_engine->manager);
        save(dialog, "record_picker.png", QSize(800, 450));
    }
};

// A full application object is needed, because every slot draws real widgets.
QTEST_MAIN(tst_RecordScheduleScreenshot)
#include "tst_RecordScheduleScreenshot.moc"
