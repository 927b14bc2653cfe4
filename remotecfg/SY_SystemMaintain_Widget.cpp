/*
 * Runs the maintenance page's control commands. Each button asks the operator, queues one or more
 * controls in m_steps and sends the first. saveAnswered matches each camera answer to the head of
 * that queue, sends the next control once the camera accepts, and reports how the run ended. Only
 * one run can be in flight, because run refuses while m_steps is non-empty. The hardware default
 * recovery queues three controls, and m_inSequence lets a failure message name the step that
 * broke.
 */
#include "remotecfg/SY_SystemMaintain_Widget.h"

#include "common/LogCategories.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "store/CmsDb.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace {
int readFactoryMode()
{
    // The record is zeroed first, so a field the load leaves unfilled reads as 0, which means
    // factory mode off.
    SysConfigRecord record;
    std::memset(&record, 0, sizeof record);
    cms_db_loadSysConfig("admin", &record);
    return record.factory_mode;
}
} // namespace

// A negative factoryMode reads the setting of the user "admin". Any non-zero value, given or read,
// turns factory mode on.
SY_SystemMaintain_Widget::SY_SystemMaintain_Widget(QWidget *parent, int factoryMode)
    : RemoteCfg_Widget(parent)
    , m_factoryMode((factoryMode < 0 ? readFactoryMode() : factoryMode) != 0)
{
    // The handle stays 0 until getRemoteConfigCmd hands over the login. Unlike the other pages,
    // the layout is built right away, because no reply is waited for.
    m_loginHandle = 0;
    initUI();
}

SY_SystemMaintain_Widget::~SY_SystemMaintain_Widget() = default;

void SY_SystemMaintain_Widget::getRemoteConfigCmd(int loginHandle)
{
    // Only the handle is kept; nothing is requested, since the page reads nothing from the camera.
    m_loginHandle = loginHandle;
}

void SY_SystemMaintain_Widget::initUI()
{
    auto *box = makeConfigBox(this, tr("SystemMaintain"), 780, 160);
    auto *boxLayout = new QVBoxLayout(box);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    grid->setContentsMargins(0, 10, 0, 0);
    auto button = [&](const QString &caption, const char *name) {
        PushButton *b = makeSkinButton(box, caption, 130, 23);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_btnSimpleRecovery = button(tr("SimpleRecovery"), "simpleRecovery");
    m_btnFullRecovery = button(tr("FullRecovery"), "fullRecovery");
    m_btnHwDefRecovery = button(tr("HWDefRecovery"), "hwDefRecovery");
    m_btnReboot = button(tr("Reboot"), "reboot");
    m_lblHwDefRecovery = new QLabel(tr("Hardware default values recovery"), box);
    grid->addWidget(m_btnSimpleRecovery, 0, 0);
    grid->addWidget(
            new QLabel(tr("Simply restore device parameters(save Ethernet and password config)"),
                       box),
            0,
            1);
    grid->addWidget(m_btnFullRecovery, 1, 0);
    grid->addWidget(
            new QLabel(tr("Completely restore device parameters to factory settings"), box), 1, 1);
    // Outside factory mode the hardware row is left out and Reboot moves up to row 2. The hidden
    // widgets are still created and connected, but the slot checks m_factoryMode again.
    if (m_factoryMode) {
        grid->addWidget(m_btnHwDefRecovery, 2, 0);
        grid->addWidget(m_lblHwDefRecovery, 2, 1);
        grid->addWidget(m_btnReboot, 3, 0);
    } else {
        m_btnHwDefRecovery->hide();
        m_lblHwDefRecovery->hide();
        grid->addWidget(m_btnReboot, 2, 0);
    }
    boxLayout->addLayout(grid);
    boxLayout->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();

    connect(m_btnSimpleRecovery,
            &QPushButton::clicked,
            this,
            &SY_SystemMaintain_Widget::onSimpleRecoveryBtnClicked);
    connect(m_btnFullRecovery,
            &QPushButton::clicked,
            this,
            &SY_SystemMaintain_Widget::onFullRecoveryBtnClicked);
    connect(m_btnReboot,
            &QPushButton::clicked,
            this,
            &SY_SystemMaintain_Widget::onRebootBtnClicked);
    connect(m_btnHwDefRecovery,
            &QPushButton::clicked,
            this,
            &SY_SystemMaintain_Widget::onHardwareDefaultsRecoveryBtnClicked);
}

void SY_SystemMaintain_Widget::run(const QString &question, const QVector<int> &steps)
{
    // A non-empty m_steps means a run is still waiting for an answer, so a second click is ignored
    // instead of interleaving two runs.
    if (!m_steps.isEmpty())
        return; // the camera has not answered the last one yet
    if (!askConfigQuestion(this, tr("Hint"), question))
        return;
    // The steps are stored only after the operator agrees, so a cancelled question leaves the page
    // idle.
    m_steps = steps;
    sendNext();
}

// Precondition: m_steps is non-empty, because first() is read. The answer arrives later through
// saveAnswered, which removes this step.
void SY_SystemMaintain_Widget::sendNext()
{
    qCDebug(lcRemoteCfg,
            "SY_SystemMaintain_Widget control %d handle=%d",
            m_steps.first(),
            m_loginHandle);
    sendControl(m_steps.first());
}

void SY_SystemMaintain_Widget::onSimpleRecoveryBtnClicked()
{
    run(tr("Restore the device parameters (Ethernet and password settings are kept)?"),
        {CMD_CTRL_SIMPLE_RECOVERY});
}

void SY_SystemMaintain_Widget::onFullRecoveryBtnClicked()
{
    run(tr("Restore every device parameter to the factory settings?"), {CMD_CTRL_RESTORE_DEFAULT});
}

void SY_SystemMaintain_Widget::onRebootBtnClicked()
{
    run(tr("Reboot the device?"), {CMD_CTRL_REBOOT});
}

void SY_SystemMaintain_Widget::onHardwareDefaultsRecoveryBtnClicked()
{
    // The mode is checked again here because the slot is public and the hidden button is still
    // connected.
    if (m_factoryMode)
        run(tr("Restore the hardware default values and reboot the device?"),
            {CMD_CTRL_RESTORE_DEFAULT, CMD_CTRL_HARDWARE_DEFAULT, CMD_CTRL_REBOOT});
}

bool SY_SystemMaintain_Widget::saveAnswered(int cmd, bool accepted)
{
    // Returns false for any answer that is not the control at the head of the queue, including
    // answers that arrive while no run is active.
    if (m_steps.isEmpty() || m_steps.first() != cmd)
        return false;
    // This is decided before removeFirst. The first step of the hardware run sees a queue of 3,
    // and every later step sees m_inSequence set. A single-step run sees a queue of 1 with
    // m_inSequence false, so a refused full recovery, which sends the same restore control, gets
    // the plain message.
    const bool hardwareSequence = m_steps.size() == 3 || m_steps.size() == 2 || m_inSequence;
    m_steps.removeFirst();
    if (!accepted) {
        // Clearing the queue sends nothing further and unblocks run. For example, a refused
        // restore with 2 steps left never sends the hardware default or the reboot.
        m_steps.clear();
        QString text = tr("Configuration failure");
        if (hardwareSequence && cmd == CMD_CTRL_RESTORE_DEFAULT)
            text = tr(
                    "Configuration failure: the factory restore was refused; nothing else was sent.");
        else if (hardwareSequence && cmd == CMD_CTRL_HARDWARE_DEFAULT)
            text = tr(
                    "Configuration failure: the hardware default recovery failed after the factory restore; the "
                    "device was not rebooted.");
        else if (hardwareSequence && cmd == CMD_CTRL_REBOOT)
            text = tr(
                    "Configuration failure: the hardware default values were restored, but the reboot failed.");
        m_inSequence = false;
        showConfigMessage(this, tr("Error"), text);
        return true;
    }
    if (!m_steps.isEmpty()) {
        // Trace of the hardware run: the camera accepts the restore, 2 steps remain, m_inSequence
        // becomes true, and the hardware default control goes out. After that is accepted, the
        // reboot goes out.
        m_inSequence = true;
        sendNext();
        return true;
    }
    // The queue is empty, so the run is over and the flag is reset for the next one.
    m_inSequence = false;
    showConfigMessage(this, tr("Successe"), tr("Configuration successe"));
    return true;
}
