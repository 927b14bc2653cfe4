// Gives several devices found by the LAN search consecutive free addresses
// of one subnet: the operator confirms a start address, mask and gateway
// (proposed from this computer's adapters); a worker thread sweeps for free
// addresses from the start upwards and sends each device its new settings,
// one every 2.5 s; a 1 s timer shows the progress and accepts when all are
// done. Only devices that took their settings get them in the dialog's list;
// the others are listed by refusedDevices().
//
// The worker stops when the dialog ends (it checks a stop flag before every
// probe and every device) and is joined before the dialog goes.
#pragma once

#include "devmgmt/SearchResultRow.h"
#include "devmgmt/WorkerStop.h"
#include "widgets/DropShadowWidget.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>

namespace Ui {
class ModifyAllIPDlg;
}

class ModifyAllIPDlg;

class ModifyIPThread : public QThread
{
    Q_OBJECT
public:
    explicit ModifyIPThread(ModifyAllIPDlg *dialog)
        : m_dialog(dialog)
    {}

protected:
    void run() override;

private:
    ModifyAllIPDlg *m_dialog = nullptr; // immutable; joined before the dialog goes
};

class ModifyAllIPDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 253;

    explicit ModifyAllIPDlg(QWidget *parent = nullptr);
    ~ModifyAllIPDlg() override;

    // The rows to re-address; fills the fields from the adapters.
    void setDevices(const QList<SearchResultRow> &rows);
    // After acceptance: the rows, those that took new settings changed.
    void getDeviceList(QList<SearchResultRow> *out) const;
    // Addresses (before the change) of the devices that refused it.
    QStringList refusedDevices() const;

    // The worker's job (ModifyIPThread).
    void applyAddresses();

    int doneCount() const { return m_done.load(); }
    bool isWorking() const { return m_worker && m_worker->isRunning(); }
    void setPacingMs(int ms) { m_pacingMs = ms; }
    void setProgressIntervalMs(int ms) { m_progressMs = ms; }
    Ui::ModifyAllIPDlg *form() const { return ui.get(); }

    void done(int result) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void onbtnCloseclicked();
    void onbtnOkClicked();
    void onbtnCancleClicked();

private:
    void stopWorker();

    std::unique_ptr<Ui::ModifyAllIPDlg> ui;
    mutable QMutex m_rowsMutex;    // guards m_rows' records and m_refused
    QList<SearchResultRow> m_rows; // size fixed while the worker runs
    QStringList m_refused;
    std::atomic<int> m_done{0};
    WorkerStop m_stop;
    int m_ticks = 0;
    int m_progressTimerId = 0;
    std::unique_ptr<ModifyIPThread> m_worker;
    // What the worker works on: captured at the accepted OK (GUI thread,
    // before the worker starts; read-only while it runs).
    QString m_start, m_mask, m_gateway;
    int m_pacingMs = 2500;   // GUI thread before the worker starts
    int m_progressMs = 1000; // GUI thread
};
