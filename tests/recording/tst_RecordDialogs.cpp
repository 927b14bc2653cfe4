// The record strategy page's dialogs: the strategy name, the advanced
// settings (storage roots instead of drive letters) and the device picker.
#include "ModalAnswers.h"
#include "RecordFixtures.h"

#include "common/AppSettings.h"
#include "device/LoginScope.h"
#include "recording/AddstrategyDlg.h"
#include "recording/recordAddDevicesDlg.h"
#include "recording/recordAdvanceConfigDlg.h"
#include "store/CmsDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace recordtest;

namespace {

// Returns a schedule record with every byte zeroed, so both counts start at 0 and every path and
// device slot is empty; the dialogs see a strategy with nothing set.
std::unique_ptr<RecordScheduleInfo> blank()
{
    auto rec = std::make_unique<RecordScheduleInfo>();
    std::memset(rec.get(), 0, sizeof *rec);
    return rec;
}

// Writes the entry at index iDevCount and then advances the count, so callers must stay within
// dev_info's slots; qstrncpy cuts the serial to fit devId and always ends it with a zero.
void addEntry(RecordScheduleInfo &rec, const char *serial, int kind, int channel, int stream = 0)
{
    RecordScheduleDevice &e = rec.dev_info[rec.iDevCount++];
    qstrncpy(e.devId, serial, sizeof e.devId);
    e.type = kind;
    e.channel = channel;
    e.streamType = stream;
}

// Reads column c top to bottom; every row must have an item in that column, because a missing item
// would be dereferenced here.
QStringList column(QTableWidget *table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, c)->text();
    return out;
}

// Storage path i as text; the index is not checked against iStoragePathCount.
QString pathAt(const RecordScheduleInfo &rec, int i)
{
    return QString::fromUtf8(rec.storage_path[i]);
}

} // namespace

// The tests share one temporary folder, which holds the settings file, the database and the
// storage roots r1 and r2.
class tst_RecordDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counter behind each test's login user: init() turns it into "dialogs1", "dialogs2" and so
    // on.
    int m_user = 0;
    QString root(const char *name) const { return m_dir.path() + "/" + name; }

private slots:
    // The settings file path is set before any value is written, so the roots land in the
    // temporary file; r3 is listed but never created, which the advanced dialog must show as a
    // disabled box.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        for (const char *name : {"r1", "r2"})
            QDir().mkpath(root(name));
        // r3 is configured but not there (a disk not mounted).
        AppSettings::setValue("Record/StorageRoots",
                              QStringList{root("r1"), root("r2"), root("r3")}.join(','));
    }

    // Every test its own user, so their strategies do not meet.
    void init() { setLoginUser(QByteArray("dialogs") + QByteArray::number(++m_user)); }

    // Each *_data function supplies rows that the test of the same name reads through QFETCH.
    void strategyName();
    void advancedShowsTheRecord_data();
    void advancedShowsTheRecord();
    void advancedSaves();
    void advancedNeedsAPath();
    void pickerOffersUnlistedDevices();
    void pickerAdds_data();
    void pickerAdds();
};

// The dialog writes into name only when it is accepted; Cancel, Escape and the close button must
// all leave "unchanged" in place.
void tst_RecordDialogs::strategyName()
{
    QString name = "unchanged";
    {
        AddstrategyDlg dialog(&name);
        QTest::keyClicks(dialog.nameEdit(), "abcdefghi");
        QVERIFY(dialog.limitNote()->isHidden());
        // Typing stops at ten characters, and the dialog says why.
        QTest::keyClicks(dialog.nameEdit(), "jkl");
        // "abcdefghi" is nine characters, so of "jkl" only "j" gets in, giving ten: "abcdefghij".
        QCOMPARE(dialog.nameEdit()->text(), QString("abcdefghij"));
        QVERIFY(!dialog.limitNote()->isHidden());
        // The button's object name is spelled as the dialog's form has it.
        dialog.findChild<QPushButton *>("m_btnCancle")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(name, QString("unchanged"));
    }
    {
        // Escape cancels as in every other dialog: nothing written.
        AddstrategyDlg dialog(&name);
        dialog.show();
        QTest::keyClicks(dialog.nameEdit(), "Day");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(name, QString("unchanged"));
    }
    {
        AddstrategyDlg dialog(&name);
        dialog.findChild<QPushButton *>("m_btnClose")->click();
        QCOMPARE(name, QString("unchanged"));
    }
    {
        // Return with nothing typed accepts an empty name.
        AddstrategyDlg dialog(&name);
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(name, QString());
    }
    // The keypad Enter key accepts just as Return does, and the typed text becomes the name.
    AddstrategyDlg dialog(&name);
    QCOMPARE(dialog.objectName(), QString("AddstrategyDlg"));
    QCOMPARE(dialog.size(), QSize(302, 196));
    QTest::keyClicks(dialog.nameEdit(), "Night");
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QCOMPARE(name, QString("Night"));
}

void tst_RecordDialogs::advancedShowsTheRecord_data()
{
    QTest::addColumn<int>("storageType");
    QTest::addColumn<int>("timeFile");
    QTest::addColumn<int>("audio");
    QTest::addColumn<int>("stream"); // first entry's, -1 without devices
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("fileItem");
    QTest::addColumn<QStringList>("ticked"); // box texts
    // Row one checks that a stored path matches its root with or without a trailing slash; row two
    // that 15 minutes shows the item "5"; row three that a stored folder that is not a root still
    // gets a ticked box.
    QTest::newRow("delete, 10 min, roots 1 and 2")
            << 0 << 10 << 0 << 1 << QStringList{"r1/", "r2"} << "10" << QStringList{"r1", "r2"};
    QTest::newRow("stop, 15 min shows 5, no devices")
            << 1 << 15 << 1 << -1 << QStringList{"r2"} << "5" << QStringList{"r2"};
    QTest::newRow("a stored folder that is no root keeps a box")
            << 0 << 60 << 0 << 0 << QStringList{"elsewhere"} << "60" << QStringList{"elsewhere"};
}

void tst_RecordDialogs::advancedShowsTheRecord()
{
    QFETCH(int, storageType);
    QFETCH(int, timeFile);
    QFETCH(int, audio);
    QFETCH(int, stream);
    QFETCH(QStringList, paths);
    QFETCH(QString, fileItem);
    QFETCH(QStringList, ticked);
    auto rec = blank();
    rec->storage_type = storageType;
    rec->time_file = timeFile;
    rec->audio_record = audio;
    if (stream >= 0)
        addEntry(*rec, "SN", 0, 0, stream);
    // The stored paths are made absolute under the temporary folder, as root() builds them.
    for (const QString &p : paths)
        qstrncpy(rec->storage_path[rec->iStoragePathCount++],
                 root(p.toUtf8().constData()).toUtf8().constData(),
                 kSchedulePathBytes);
    recordAdvanceConfigDlg dialog(rec.get());
    // storage_type 0 selects the delete option; any other value selects stop.
    QCOMPARE(dialog.findChild<QRadioButton *>("m_radioStop")->isChecked(), storageType != 0);
    QCOMPARE(dialog.findChild<QRadioButton *>("m_radioDelete")->isChecked(), storageType == 0);
    QCOMPARE(dialog.findChild<QComboBox *>("m_cbxFileLength")->currentText(), fileItem);
    QCOMPARE(dialog.findChild<QCheckBox *>("m_chkAudio")->isChecked(), audio == 1);
    // The stream combo shows index 1 when the first entry's stream is above 0, and index 0
    // otherwise, including when there are no entries at all.
    QCOMPARE(dialog.findChild<QComboBox *>("m_cbxStreamType")->currentIndex(), stream > 0 ? 1 : 0);
    QStringList boxes, on, enabled;
    // Each box is named by the last part of its tooltip path, so it can be compared with the short
    // root names.
    for (QCheckBox *box : dialog.pathBoxes()) {
        const QString name = QFileInfo(box->toolTip()).fileName();
        boxes << name;
        if (box->isChecked())
            on << name;
        if (box->isEnabled())
            enabled << name;
    }
    // The expected boxes are the three configured roots in their configured order, then any ticked
    // path that is not one of them, such as "elsewhere".
    QStringList expectedBoxes{"r1", "r2", "r3"};
    for (const QString &t : ticked)
        if (!expectedBoxes.contains(t))
            expectedBoxes << t;
    QCOMPARE(boxes, expectedBoxes);
    QCOMPARE(on, ticked);
    QVERIFY(!enabled.contains("r3")); // not there
    QVERIFY(enabled.contains("r1"));
    // Only showing the record must not mark the dialog as changed.
    QVERIFY(!dialog.modified());
}

// Starts from 15 minutes and root r2, then picks stream 1, ticks r1 and chooses stop; saving
// writes the ticked roots in root order, each with a trailing slash, and also sets the pre-record
// and alarm times.
void tst_RecordDialogs::advancedSaves()
{
    auto rec = blank();
    rec->time_file = 15;
    rec->iDevCount = 0;
    qstrncpy(rec->storage_path[0], root("r2").toUtf8().constData(), kSchedulePathBytes);
    rec->iStoragePathCount = 1;
    recordAdvanceConfigDlg dialog(rec.get());
    dialog.findChild<QComboBox *>("m_cbxStreamType")->setCurrentIndex(1);
    QCheckBox *r1 = dialog.pathBoxes().value(0);
    // The first box is r1, because boxes follow the configured root order.
    QTest::mouseClick(r1, Qt::LeftButton);
    QVERIFY(dialog.modified());
    dialog.findChild<QRadioButton *>("m_radioStop")->setChecked(true);
    dialog.findChild<QPushButton *>("m_btnOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(rec->time_file, 5); // item "5" was shown for 15 and saved as it stands
    QCOMPARE(rec->storage_type, 1);
    QCOMPARE(rec->iStoragePathCount, 2);
    QCOMPARE(pathAt(*rec, 0), root("r1") + "/");
    QCOMPARE(pathAt(*rec, 1), root("r2") + "/");
    // The loop covers every dev_info slot, not only the first iDevCount, since the count is 0 here
    // and all slots are expected to get stream 1.
    for (const RecordScheduleDevice &entry : rec->dev_info)
        QCOMPARE(entry.streamType, 1);
    QCOMPARE(rec->pre_record_time, 3);
    QCOMPARE(rec->alarm_record_time, 30);
}

void tst_RecordDialogs::advancedNeedsAPath()
{
    auto rec = blank();
    rec->time_file = 10;
    qstrncpy(rec->storage_path[0], root("r1").toUtf8().constData(), kSchedulePathBytes);
    rec->iStoragePathCount = 1;
    recordAdvanceConfigDlg dialog(rec.get());
    QTest::mouseClick(dialog.pathBoxes().value(0), Qt::LeftButton); // untick the only one
    // Made before OK is clicked so it catches the message box that OK shows.
    ModalAnswers answers;
    dialog.findChild<QPushButton *>("m_btnOK")->click();
    QCOMPARE(answers.texts, QStringList{"Please add at least one video save path"});
    QCOMPARE(answers.titles, QStringList{"Hint"});
    QCOMPARE(dialog.result(), 0); // stays open
    // The path count is already 0 after the refused OK, even though the dialog stays open.
    QCOMPARE(rec->iStoragePathCount, 0);
}

// Devices left out of the table: CAM-LISTED and NVR channel 3, which the other strategy holds;
// NVR-EMPTY, which has no channels; and the video server. The offline channel 2 is still offered.
void tst_RecordDialogs::pickerOffersUnlistedDevices()
{
    Engine e;
    e.add("127.0.3.9", "CAM-Z");
    LiveDevice *recorder = e.addRecorder("127.0.3.2", "NVR", 3);
    e.add("127.0.3.10", "CAM-LISTED");
    e.addRecorder("127.0.3.5", "NVR-EMPTY", 0);
    e.add("127.0.3.6", "DVS", DeviceKind::VideoServer);
    e.add("C1000001", "CLOUD-CAM", DeviceKind::SingleById);
    e.channel(recorder, 2)->state = DeviceState::Offline;
    // {"NVR", 1, 3} is serial NVR, kind 1, channel 3.
    QVERIFY(storeStrategy(&e.manager, "Other", {}, {{"CAM-LISTED"}, {"NVR", 1, 3}}));
    auto rec = blank();
    recordAddDevicesDlg dialog(rec.get(), nullptr, &e.registry, &e.manager);
    QTableWidget *table = dialog.table();
    // By address text; the recorder's channels at its place, in order.
    QCOMPARE(column(table, 0), (QStringList{"127.0.3.2", "127.0.3.2", "127.0.3.9", "C1000001"}));
    QCOMPARE(column(table, 1), (QStringList{"CH_01", "CH_02", "127.0.3.9", "C1000001"}));
    QCOMPARE(column(table, 2), (QStringList{"NVR", "NVR", "IPC", "IPC"}));
    QCOMPARE(column(table, 4), (QStringList{"NVR", "NVR", "CAM-Z", "CLOUD-CAM"}));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("State"));
    QCOMPARE(table->columnWidth(0), 150);
}

void tst_RecordDialogs::pickerAdds_data()
{
    QTest::addColumn<int>("listed");      // devices the strategy has already
    QTest::addColumn<QList<int>>("rows"); // rows selected
    QTest::addColumn<QStringList>("box"); // the box's text, empty: none
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("count"); // entries afterwards
    // Twenty is the limit: 18 + 2 fits; 18 + 3 is refused and leaves 18 entries; with nothing
    // selected the dialog is not accepted and no box is shown.
    QTest::newRow("18 + 2") << 18 << QList<int>{0, 1} << QStringList{} << true << 20;
    QTest::newRow("18 + 3 refused")
            << 18 << QList<int>{0, 1, 2}
            << QStringList{"Only 20 devices are allowed to be added to a single strategy"} << false
            << 18;
    QTest::newRow("nothing selected") << 0 << QList<int>{} << QStringList{} << false << 0;
    // Row 3 is CAM-Z, which another strategy takes after the table is built. The message names its
    // address, and the dialog accepts only when a free row is added with it.
    QTest::newRow("one listed meanwhile: stays open")
            << 0 << QList<int>{3} << QStringList{"127.0.3.9The other strategy have been added!"}
            << false << 0;
    QTest::newRow("listed and free: the free one")
            << 0 << QList<int>{0, 3} << QStringList{"127.0.3.9The other strategy have been added!"}
            << true << 1;
}

void tst_RecordDialogs::pickerAdds()
{
    QFETCH(int, listed);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, box);
    QFETCH(bool, accepted);
    QFETCH(int, count);
    Engine e;
    e.addRecorder("127.0.3.2", "NVR", 3);
    e.add("127.0.3.9", "CAM-Z");
    auto rec = blank();
    for (int i = 0; i < listed; ++i)
        addEntry(*rec, "OLD", 0, 0, 1);
    // With no entries, slot 0's stream is set while iDevCount stays 0; new entries then copy
    // stream 1 from slot 0.
    if (listed == 0)
        rec->dev_info[0].streamType = 1; // the stream the advanced settings chose
    recordAddDevicesDlg dialog(rec.get(), nullptr, &e.registry, &e.manager);
    // Four rows: the NVR's three channels first, then CAM-Z.
    QCOMPARE(dialog.table()->rowCount(), 4);
    // A strategy takes the camera while the dialog is open.
    QVERIFY(storeStrategy(&e.manager, "Other", {}, {{"CAM-Z"}}));
    for (int row : rows)
        dialog.table()->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, 4), true);
    ModalAnswers answers;
    dialog.on_m_btnOK_clicked();
    QCOMPARE(answers.texts, box);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(rec->iDevCount, count);
    // Entries from index listed on come from the NVR channel rows: for example, row 0 becomes
    // channel 1 of kind 1 with stream 1.
    for (int i = listed; i < count; ++i) {
        QCOMPARE(QByteArray(rec->dev_info[i].devId), QByteArray("NVR"));
        QCOMPARE(rec->dev_info[i].type, 1);
        QCOMPARE(rec->dev_info[i].channel, rows[i - listed] + 1);
        QCOMPARE(rec->dev_info[i].streamType, 1); // the first entry's stream
    }
}

// QTEST_MAIN creates the application and runs the private slots in order; the .moc include is
// needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_RecordDialogs)
#include "tst_RecordDialogs.moc"
