/*
 * Re-addresses searched devices from a worker thread while the GUI thread only polls and commits.
 * setDevices copies the rows and the caller's record addresses and sizes the result vector before
 * starting the thread, so the worker reads data that no longer changes. The worker matches each
 * row to a record by its current address and sends the new settings. It notes success or refusal
 * under the mutex and advances the atomic done count. The timer reads that count for its labels
 * and accepts; done() stops the timer, joins the worker and only then writes the new addresses
 * into the caller's array.
 */
#include "devmgmt/CAutoModifyIPDlg.h"

#include "common/Ipv4Text.h"
#include "common/Subnet.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/DialogInput.h"
#include "ui_CAutoModifyIPDlg.h"

#include <QTimer>
#include <cstring>

namespace {

// This computer's address, mask and gateway: the first adapter with a
// gateway, else the first; a mask that is no contiguous mask is /24 and a
// missing gateway is x.y.z.1.
bool ownSubnet(quint32 *address, quint32 *mask, quint32 *gateway)
{
    const QList<AdapterAddress> adapters = adapterAddresses(32);
    if (adapters.isEmpty())
        return false;
    AdapterAddress chosen = adapters.first();
    for (const AdapterAddress &adapter : adapters) {
        if (!adapter.gateway.isEmpty() && adapter.gateway != QLatin1String("0.0.0.0")) {
            chosen = adapter;
            break;
        }
    }
    // Without a readable own address there is nothing to sweep, and work skips every row.
    if (!parseIpv4(chosen.address, address))
        return false;
    if (!parseIpv4(chosen.mask, mask) || !isContiguousMask(*mask) || *mask == 0)
        *mask = 0xFFFFFF00u;
    if (!parseIpv4(chosen.gateway, gateway) || (*gateway & *mask) != (*address & *mask))
        *gateway = (*address & 0xFFFFFF00u) | 1;
    return true;
}

} // namespace

CAutoModifyIPDlg::CAutoModifyIPDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::CAutoModifyIPDlg>())
{
    ui->setupUi(this);
    setModal(true);
    styleCloseButton(ui->m_btnClose, QStringLiteral("mw_closA.png"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    m_timer = new QTimer(this);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(OnModifyIPTimer()));
    m_timer->start(1000);
}

CAutoModifyIPDlg::~CAutoModifyIPDlg()
{
    stopWorker();
}

void CAutoModifyIPDlg::setIntervalMs(int ms)
{
    m_timer->start(ms);
}

bool CAutoModifyIPDlg::setDevices(const QList<SearchResultRow> &rows,
                                  DeviceConfig *devices,
                                  int count)
{
    // A started worker stays joinable until done() or the destructor joins it, so a second call on
    // the same dialog is refused.
    if (m_worker.joinable())
        return false; // one run per dialog
    if (rows.size() > kMaxRows)
        return false; // refused as a whole, not cut
    m_rows = rows;
    m_total = rows.size();
    m_devices = devices;
    m_count = devices ? count : 0;
    m_recordAddresses.clear();
    // strnlen bounds each address by its field, so a field filled without a terminator still gives
    // a bounded copy.
    for (int i = 0; i < m_count; ++i)
        m_recordAddresses << QByteArray(
                devices[i].address, int(strnlen(devices[i].address, sizeof devices[i].address)));
    // One empty slot per record; a slot that stays empty means that record keeps its address.
    m_newAddresses = QVector<QByteArray>(m_count);
    m_worker = std::thread(autoModifyIpWorker, this);
    return true;
}

QStringList CAutoModifyIPDlg::refusedDevices() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_refused;
}

QString CAutoModifyIPDlg::tooManyRowsText()
{
    return tr("At most %1 devices can be modified at once").arg(kMaxRows);
}

QString CAutoModifyIPDlg::refusedText(const QStringList &refused)
{
    return tr("These devices did not take the new address: %1")
            .arg(refused.join(QStringLiteral(", ")));
}

void CAutoModifyIPDlg::autoModifyIpWorker(CAutoModifyIPDlg *dialog)
{
    dialog->work();
}

void CAutoModifyIPDlg::work()
{
    const int n = m_rows.size(); // at most kMaxRows (setDevices)
    quint32 own = 0, mask = 0, gateway = 0;
    if (n == 0 || !ownSubnet(&own, &mask, &gateway)) {
        m_done = m_total; // nothing can be done: every row counts as skipped
        return;
    }
    // Downwards through the own /24, within the own subnet: neither this
    // computer, the gateway, nor the subnet's network or broadcast address.
    const QVector<quint32> candidates
            = sweepCandidates(own, mask, gateway, SweepDirection::Down, own);
    // Asks for at most n addresses; when fewer are free, only that many rows are handled.
    const QStringList free = collectFreeAddresses(candidates, n, m_stop.flag());
    const QByteArray maskText = ipv4Text(mask).toLatin1();
    const QByteArray gatewayText = ipv4Text(gateway).toLatin1();
    for (int i = 0; i < free.size() && !m_stop.requested(); ++i) {
        const SearchResultRow &row = m_rows[i];
        const QByteArray rowAddress(row.info.ip, int(strnlen(row.info.ip, sizeof row.info.ip)));
        // Rows are matched by address, and when two records share an address the first one takes
        // the result.
        const int record = m_recordAddresses.indexOf(rowAddress);
        if (record < 0) {
            m_done = i + 1; // no device record: skipped with its address
            continue;
        }
        SearchDevInfo sent = row.info;
        copyToField(sent.ip, free[i].toLatin1());
        copyToField(sent.netmask, maskText);
        copyToField(sent.gateway, gatewayText);
        const int result = zentrikApi().setSearchedDeviceNet(row.searchIndex, &sent);
        {
            QMutexLocker lock(&m_resultMutex);
            // The lock covers only these writes, so refusedDevices() on the GUI thread never waits
            // through a send or a pause.
            if (result == 0)
                m_newAddresses[record] = free[i].toLatin1();
            else
                m_refused << QString::fromLatin1(rowAddress);
        }
        m_stop.pause(m_pacingMs);
        // The done count moves only after the pause, so the timer counts a row as finished once
        // its wait has passed.
        m_done = i + 1;
    }
    // Rows beyond the free addresses keep their address.
    if (!m_stop.requested())
        m_done = m_total;
}

void CAutoModifyIPDlg::OnModifyIPTimer()
{
    ++m_ticks;
    const int done = m_done.load();
    ui->m_lblModifyInfo->setText(tr("Modifying device's IP")
                                 + QStringLiteral("...%1").arg(m_ticks));
    ui->m_lblFinshInfo->setText(tr("Total") + QStringLiteral(":%1").arg(m_total) + tr("Finish")
                                + QStringLiteral(":%1").arg(done));
    // With rows, acceptance waits for a worker that was started; with no rows (total 0) the first
    // tick accepts even without one. A stopped worker never sets the count to total, so it is not
    // accepted here.
    if (done >= m_total && (m_worker.joinable() || m_total == 0)) {
        m_timer->stop();
        accept();
    }
}

void CAutoModifyIPDlg::stopWorker()
{
    m_stop.stop();
    if (m_worker.joinable())
        m_worker.join();
}

void CAutoModifyIPDlg::done(int result)
{
    // Stopping the timer first keeps a tick from calling accept() again while the join waits.
    m_timer->stop();
    stopWorker();
    // The caller's records change here, on the GUI thread, and only for
    // devices that took their new address.
    QMutexLocker lock(&m_resultMutex);
    for (int i = 0; i < m_newAddresses.size() && m_devices; ++i) {
        if (m_newAddresses[i].isEmpty())
            continue;
        // Both the address and the name fields take the new address.
        copyToField(m_devices[i].address, m_newAddresses[i]);
        copyToField(m_devices[i].name, m_newAddresses[i]);
    }
    // Emptied slots make a second done() write nothing.
    m_newAddresses.fill(QByteArray());
    DropShadowWidget::done(result);
}

void CAutoModifyIPDlg::onbtnCloseclicked()
{
    // The stop request comes first, so the worker can end before reject() reaches done() and joins
    // it.
    m_stop.stop();
    close();
    reject();
}
