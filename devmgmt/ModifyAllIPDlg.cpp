/*
 * Re-addresses searched devices using a worker thread. OK validates the fields, captures them,
 * starts ModifyIPThread and starts a progress timer. On the worker thread, applyAddresses parses
 * the settings, sweeps for free addresses and sends each device its new settings in turn. The two
 * threads share m_rows and m_refused under m_rowsMutex, the atomic m_done counter and m_stop. The
 * timer accepts once m_done reaches the row count; done() and the destructor both stop and join
 * the worker.
 */
#include "devmgmt/ModifyAllIPDlg.h"

#include "common/Ipv4Text.h"
#include "common/Subnet.h"
#include "device/LibraryApi.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/DialogInput.h"
#include "devmgmt/NetSettingsCheck.h"
#include "ui_ModifyAllIPDlg.h"

#include <QTimerEvent>
#include <cstring>

void ModifyIPThread::run()
{
    // Runs on the worker thread; the dialog stays alive because done() and the destructor join the
    // thread first.
    m_dialog->applyAddresses();
}

ModifyAllIPDlg::ModifyAllIPDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::ModifyAllIPDlg>())
{
    ui->setupUi(this);
    styleCloseButton(ui->m_btnClose);
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    connect(ui->m_OKBtn, SIGNAL(clicked()), this, SLOT(onbtnOkClicked()));
    connect(ui->m_CancelBtn, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
}

ModifyAllIPDlg::~ModifyAllIPDlg()
{
    // Covers a dialog destroyed without going through done().
    stopWorker();
}

void ModifyAllIPDlg::setDevices(const QList<SearchResultRow> &rows)
{
    {
        QMutexLocker lock(&m_rowsMutex);
        m_rows = rows;
    }
    const QList<AdapterAddress> adapters = adapterAddresses(32);
    if (adapters.isEmpty())
        return;
    // Takes the first adapter with a real gateway, falling back to the first adapter.
    AdapterAddress chosen = adapters.first();
    for (const AdapterAddress &adapter : adapters) {
        if (!adapter.gateway.isEmpty() && adapter.gateway != QLatin1String("0.0.0.0")) {
            chosen = adapter;
            break;
        }
    }
    const int dot = chosen.address.lastIndexOf(QLatin1Char('.'));
    ui->m_StartIPAddrlineEdit->setText(
            dot < 0 ? QString() : chosen.address.left(dot + 1) + QStringLiteral("11"));
    ui->m_NetmasklineEdit->setText(chosen.mask);
    ui->m_GatewaylineEdit->setText(chosen.gateway);
}

void ModifyAllIPDlg::getDeviceList(QList<SearchResultRow> *out) const
{
    if (!out)
        return;
    QMutexLocker lock(&m_rowsMutex);
    *out = m_rows;
}

QStringList ModifyAllIPDlg::refusedDevices() const
{
    QMutexLocker lock(&m_rowsMutex);
    return m_refused;
}

void ModifyAllIPDlg::onbtnOkClicked()
{
    NetSettingsInput input;
    input.address = ui->m_StartIPAddrlineEdit->text();
    input.mask = ui->m_NetmasklineEdit->text();
    input.gateway = ui->m_GatewaylineEdit->text();
    const NetSettingsError error = checkNetSettings(input, false);
    QString message;
    // This dialog's own words for the empty fields.
    if (error == NetSettingsError::AddressEmpty)
        message = tr("The IP address can not be null");
    else if (error == NetSettingsError::MaskEmpty)
        message = tr("The Subnet mask can not be null");
    else if (error == NetSettingsError::GatewayEmpty)
        message = tr("The Gateway can not be null");
    else
        message = netSettingsMessage(error);
    int rows = 0;
    {
        QMutexLocker lock(&m_rowsMutex);
        rows = m_rows.size();
    }
    // The row limit is tested only once the fields pass.
    if (message.isEmpty() && rows > kMaxRows)
        message = tr("At most %1 devices can be modified at once").arg(kMaxRows);
    if (!message.isEmpty()) {
        ui->m_lblTextInfo->setText(message);
        return;
    }
    // The worker is created once and reused on later runs.
    if (!m_worker)
        m_worker = std::make_unique<ModifyIPThread>(this);
    // An OK pressed while the worker runs neither restarts it nor changes the captured settings;
    // it only restarts the timer.
    if (!m_worker->isRunning()) {
        if (m_worker->isFinished())
            m_worker->wait();
        m_start = input.address;
        m_mask = input.mask;
        m_gateway = input.gateway;
        m_done = 0;
        // Resetting the flag before start keeps an earlier stop from ending the new run at once.
        m_stop.reset();
        m_worker->start(QThread::InheritPriority);
    }
    if (m_progressTimerId)
        killTimer(m_progressTimerId);
    m_progressTimerId = startTimer(m_progressMs, Qt::CoarseTimer);
}

void ModifyAllIPDlg::applyAddresses()
{
    int n = 0;
    {
        QMutexLocker lock(&m_rowsMutex);
        // Capped at kMaxRows, which matches the limit onbtnOkClicked enforces.
        n = qMin(m_rows.size(), int(kMaxRows));
    }
    quint32 start = 0, mask = 0, gateway = 0;
    // Unparsable settings end the job with m_done unchanged.
    if (n == 0 || !parseIpv4(m_start, &start) || !parseIpv4(m_mask, &mask)
        || !parseIpv4(m_gateway, &gateway))
        return;
    // Upwards from the start within its /24 and its subnet: neither the
    // gateway nor the subnet's network or broadcast address.
    const QVector<quint32> candidates = sweepCandidates(start, mask, gateway, SweepDirection::Up);
    // This can return fewer than n addresses.
    const QStringList free = collectFreeAddresses(candidates, n, m_stop.flag());
    for (int i = 0; i < free.size() && !m_stop.requested(); ++i) {
        SearchResultRow row;
        {
            QMutexLocker lock(&m_rowsMutex);
            // The row is copied out under the lock so that the device call runs without holding
            // it.
            row = m_rows[i];
        }
        SearchDevInfo sent = row.info;
        copyToField(sent.ip, free[i].toUtf8());
        copyToField(sent.netmask, m_mask.toUtf8());
        copyToField(sent.gateway, m_gateway.toUtf8());
        const int result = zentrikApi().setSearchedDeviceNet(row.searchIndex, &sent);
        {
            QMutexLocker lock(&m_rowsMutex);
            if (result == 0)
                m_rows[i].info = sent; // only what the device took
            else
                m_refused << QString::fromLatin1(row.info.ip,
                                                 int(strnlen(row.info.ip, sizeof row.info.ip)));
        }
        m_stop.pause(m_pacingMs);
        // m_done is atomic, so timerEvent can read it on the GUI thread.
        m_done = i + 1;
    }
    // Rows without a free address keep their settings and count as done.
    if (!m_stop.requested())
        m_done = n;
}

void ModifyAllIPDlg::timerEvent(QTimerEvent *event)
{
    // Ignores any timer other than the progress timer.
    if (event->timerId() != m_progressTimerId)
        return;
    ++m_ticks;
    int rows = 0;
    {
        QMutexLocker lock(&m_rowsMutex);
        rows = m_rows.size();
    }
    const int done = m_done.load();
    ui->m_lblTextInfo->setText(tr("Modifying device's IP") + QStringLiteral("...%1").arg(m_ticks)
                               + tr("Total") + QStringLiteral(":%1").arg(rows) + tr("Finish")
                               + QStringLiteral(":%1").arg(done));
    if (done >= rows) {
        killTimer(m_progressTimerId);
        m_progressTimerId = 0;
        // m_done reaches the row count only at the worker's end, so this wait returns promptly.
        if (m_worker)
            m_worker->wait(); // at its end already
        accept();
    }
}

void ModifyAllIPDlg::stopWorker()
{
    m_stop.stop();
    if (m_worker)
        m_worker->wait();
}

void ModifyAllIPDlg::done(int result)
{
    // Killing the timer first means no later tick can call accept on a dialog that has already
    // ended.
    if (m_progressTimerId) {
        killTimer(m_progressTimerId);
        m_progressTimerId = 0;
    }
    // Nothing of the worker outlives the dialog's run: stopped before its
    // next probe or device, and joined.
    stopWorker();
    DropShadowWidget::done(result);
}

void ModifyAllIPDlg::onbtnCancleClicked()
{
    ui->m_lblTextInfo->clear();
    reject();
}

void ModifyAllIPDlg::onbtnCloseclicked()
{
    ui->m_lblTextInfo->clear();
    // Rejects first, then closes the window.
    reject();
    close();
}
