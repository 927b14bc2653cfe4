// The "Record Schedule" tool page: the strategy tree, the shown strategy's
// devices (five cells a row), its week in seven day strips ("All day",
// "Workday", "Custom", "Save"), "Configuration", adding and deleting
// strategies and devices, the on/off button, "Start record" / "Stop record"
// in the tree's menu, and the messages of a strategy the engine gave up.
//
// Every change reaches the engine as update, notify, save (storing); a store
// the database refuses is reported. The page's running flags say which
// strategies it started; the engine's job state is read when a strategy is
// shown. GUI thread only; the engine's give-up arrives queued
// (onRecordScheduleToStop), as do its write failures (onRecordWriteFailed).
// Those, and the stored strategies that are on but have no room to start,
// are told in the page's one non-modal notice (RecordNotice), each once and
// never in a box opened from a queued call. Messages about full disks name
// the paths.
#pragma once

#include "store/StoreRows.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

namespace Ui {
class RecordSchedule;
}
class DeviceManager;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTableWidget;
class QTableWidgetItem;
class QTreeView;
class RecordManager;
class RecordNotice;
class TimeRangeCtrl;
struct LiveDevice;

class RecordSchedule : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDeviceColumns = 5;
    // A strategy item's stored name (its text is the name as shown).
    static constexpr int kStoredNameRole = Qt::UserRole + 1;
    static constexpr int kGroupLimit
            = 20; // devices the group record and the default filling add up to

    // engine and devices null: the client core's.
    explicit RecordSchedule(QWidget *parent = nullptr,
                            RecordManager *engine = nullptr,
                            DeviceManager *devices = nullptr);
    ~RecordSchedule() override;

    void layoutWidgets();
    // Shows the strategy and makes it the page's copy; -1 for null.
    int showSchedule(const RecordScheduleInfo *rec);
    // The engine's strategy of that name; -1 (page unchanged) when there is none.
    int showScheduleByName(const QString &name);
    // name: the stored name; the item shows it in the operator's language.
    QStandardItem *addScheduleItem(const QString &name);
    static QString storedNameOf(const QStandardItem *item);

    // The live view's group record ("Open all video record"): up to 20 on-line,
    // unlisted devices of the group join the shown strategy, which then runs.
    void addDevicesToCurrentSchedule(QString groupName);
    // "Close all video record": the shown strategy stops (when it runs).
    void toggleCurrentSchedule();
    void fillDefaultSchedule(RecordScheduleInfo *rec);
    // Drops the entries that have the devId, type and channel of an entry of
    // remove. 0.
    int removeScheduleDevices(RecordScheduleInfo *rec, const QList<RecordScheduleDevice> *remove);
    void selectedDeviceItems(QList<QTableWidgetItem *> *out);
    void collectSelectedDevices(const QList<QTableWidgetItem *> &items,
                                QList<RecordScheduleDevice> *out);
    void stopOneSchedule(const RecordScheduleInfo *rec);
    // Shutdown: every strategy stops; turn_on stays as stored.
    void stopAllSchedules();

    // What tests and the main window look at.
    QString currentScheduleName() const { return m_curScheduleName; }
    const RecordScheduleInfo &currentSchedule() const { return *m_curSchedule; }
    bool isRunningFlagSet(const QString &name) const;
    bool allStarted() const { return m_allStarted != 0; }
    TimeRangeCtrl *dayStrip(int day) const
    {
        return day >= 0 && day < 7 ? m_timeRangeCtrls[day] : nullptr;
    }
    QTreeView *scheduleTree() const;
    QTableWidget *deviceTable() const;
    QPushButton *onOffButton() const;
    QRadioButton *patternButton(const QString &objectName) const;
    QPushButton *timeSaveButton() const { return m_btnSaveTime; }
    // The window that tells what recording did on its own (a child window).
    RecordNotice *notice() const { return m_notice; }

signals:
    // The main window emits it for each device record that leaves the client
    // (a recorder's channels first), while the records still exist.
    void delDevice(LiveDevice *dev);

public slots:
    void on_m_treeRecordSchedule_clicked(const QModelIndex &index);
    void on_m_btnAddSchedule_clicked();
    void on_m_btnDelSchedule_clicked();
    void on_m_btnAddDevices_clicked();
    void on_m_btnDelDevices_clicked();
    void on_m_btnAdvance_clicked();
    void on_m_btnSave_clicked();
    void on_m_btnOn_clicked();
    void onTimeRangeChanged(int identify);
    void onBtnEveryDayClicked(bool checked);
    void onBtnWorkDayClicked(bool checked);
    void onBtnCustomClicked(bool checked);
    void onBtnSaveTimeClicked(bool checked);
    void onCustomContextMenuRequested(const QPoint &pos);
    void onStartAllSchedule();
    void onStopAllSchedule();
    void onRecordScheduleToStop(QString schName, int reason);
    // The engine could not write a device's file (connected queued when
    // the page is made).
    void onRecordWriteFailed(QString schName, QString device, QString detail);
    void onDelDevice(LiveDevice *dev);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initScheduleTree();
    void loadScheduleItems();
    void startStoredSchedules();
    void setDeviceColumnWidths();
    void buildTimeHeader();
    void buildDayRows();
    void showDayRanges(const RecordScheduleInfo &rec);
    void setRowsEnabled(bool enabled);
    void checkPattern(const char *objectName);
    QString deviceText(const RecordScheduleDevice &entry) const;
    bool &runningFlag(const char *name);
    bool &runningFlag(const QString &name);
    void setOnText(bool running);
    // Update, notify, save; false (and a message) when the store refused it.
    bool storeSchedule(RecordScheduleInfo *rec);
    // Says that the strategy could not be saved (result: the store's), and
    // why when the database is in use by another program.
    void saveRefused(int result);
    // The page's copy takes the stored switch of rec when it is that strategy.
    void keepTurnOn(const RecordScheduleInfo &rec);
    // A strategy is switched on (running) or off; nothing when it already is.
    void switchCurrentSchedule(bool on);
    // Message boxes of the page: an information box (OK, or OK and Cancel),
    // a question (OK and Cancel; true for OK).
    void hint(const QString &text, bool withCancel);
    bool ask(const QString &text);
    // An event the operator must hear of, whatever is open: into the notice.
    void tell(const QString &text);
    // The lines of a message, cut to ten and how many more.
    static QString listLines(const QStringList &lines);

    std::unique_ptr<Ui::RecordSchedule> ui;
    RecordManager *m_engine = nullptr;  // not owned
    DeviceManager *m_devices = nullptr; // not owned
    QPixmap m_headerPixmap;
    QStandardItemModel *m_scheduleModel = nullptr; // child of the tree
    QStandardItem *m_rootItem = nullptr;           // owned by the model
    QString m_curScheduleName;
    QIcon m_scheduleIcon;
    TimeRangeCtrl *m_timeRangeCtrls[7] = {};
    std::unique_ptr<RecordScheduleInfo> m_curSchedule; // the page's copy of the shown strategy
    QList<RecordScheduleDevice> m_pendingDelete;
    bool m_restartNeeded = false;
    std::map<std::string, bool> m_scheduleRunning;
    int m_allStarted = 0;
    QPushButton *m_btnSaveTime = nullptr; // the time header's "Save"
    RecordNotice *m_notice = nullptr;     // child
};
