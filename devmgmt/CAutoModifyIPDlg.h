// The first-run search's address change: the found devices that lie in
// another segment than this computer get free addresses of this computer's
// subnet (a downward sweep of its /24), with the adapter's mask and gateway.
// A worker thread finds the addresses and sends the settings, one device
// every 2.5 s; a 1 s timer shows the progress and accepts when every row is
// done (skipped rows count). Only devices that took their new address get
// it in the caller's records, written on the GUI thread when the dialog
// ends; the others are listed by refusedDevices(). More rows than one run
// can re-address are refused as a whole. The worker stops when the dialog
// ends and is joined before it goes.
#pragma once

#include "devmgmt/SearchResultRow.h"
#include "devmgmt/WorkerStop.h"
#include "widgets/DropShadowWidget.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <memory>
#include <thread>

namespace Ui {
class CAutoModifyIPDlg;
}

struct DeviceConfig;
struct LiveDevice;
class QTimer;

class CAutoModifyIPDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 253;

    explicit CAutoModifyIPDlg(QWidget *parent = nullptr);
    ~CAutoModifyIPDlg() override;

    // The rows, and the caller's array of device records (not owned; the
    // caller leaves it alone while the dialog runs). Starts the worker; more
    // than kMaxRows rows are refused: false, nothing starts, and the caller
    // tells the operator with tooManyRowsText().
    bool setDevices(const QList<SearchResultRow> &rows, DeviceConfig *devices, int count);
    // An array of registry records would be walked with the wrong stride.
    bool setDevices(const QList<SearchResultRow> &rows, LiveDevice *devices, int count) = delete;
    // Addresses (before the change) of the devices that refused their new
    // address; complete once the dialog has ended.
    QStringList refusedDevices() const;

    // What the operator is told: more rows than one run takes, and the
    // devices that kept their address.
    static QString tooManyRowsText();
    static QString refusedText(const QStringList &refused);

    const QList<SearchResultRow> &rows() const { return m_rows; }
    int doneCount() const { return m_done.load(); }
    int total() const { return m_total; }
    // Waits (tests shorten them); before setDevices.
    void setPacingMs(int ms) { m_pacingMs = ms; }
    void setIntervalMs(int ms);
    Ui::CAutoModifyIPDlg *form() const { return ui.get(); }

    void done(int result) override;

private slots:
    void OnModifyIPTimer();
    void onbtnCloseclicked();

private:
    static void autoModifyIpWorker(CAutoModifyIPDlg *dialog);
    void work();
    void stopWorker();

    std::unique_ptr<Ui::CAutoModifyIPDlg> ui;
    QList<SearchResultRow> m_rows; // immutable once the worker runs
    QVector<QByteArray>
            m_recordAddresses; // the caller's record addresses; immutable once the worker runs
    DeviceConfig *m_devices = nullptr; // the caller's; GUI thread only
    int m_count = 0;
    mutable QMutex m_resultMutex;       // guards m_newAddresses and m_refused
    QVector<QByteArray> m_newAddresses; // per caller record: the address it took, or empty
    QStringList m_refused;              // rows whose device refused, by their old address
    std::atomic<int> m_done{0};
    WorkerStop m_stop;
    std::thread m_worker;
    QTimer *m_timer = nullptr; // child
    int m_ticks = 0;
    int m_total = 0;
    int m_pacingMs = 2500; // set before the worker starts
};
