/*
 * Implements the shared behaviour of the per-channel pages: wiring the copy selector and the
 * channel list, opening and forgetting a recorder, the per-channel access test and Apply.
 * setChannelWidgets must run before the other calls, because shownChannel, clearForDevice and
 * setDeviceInfo dereference the list and info line it stores. Opening a recorder gives each
 * channel a fresh record and fills the list with its signals blocked, then calls
 * onShownChannelChanged once. That call clears the form and has the subclass ask for the shown
 * channel. Ticks from the selector reach the records through markRecords, and sendChannels hands
 * the recorder's answer to the host's result box.
 */
#include "nvrconfig/NvrChannelPage.h"

#include "devconfig/DeviceConfigCmd.h"
#include "device/LiveDevice.h"
#include "nvrconfig/NvrChannelText.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSysCnfChannelSel.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStringList>

NvrChannelPage::NvrChannelPage(NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
{
    m_selector = new QSysCnfChannelSel(this);
    // The block is requested whatever the access test says; the test only puts the reason for an
    // unusable, in-range, non-shown channel on the info line first.
    connect(m_selector, &QSysCnfChannelSel::channelWanted, this, [this](int index) {
        // A ticked channel that cannot take the copy is named at once.
        if (index >= 0 && index < m_channelCount && index != shownChannel()
            && !channelUsable(index))
            mayAskChannel(index);
        requestChannelBlock(index);
    });
    connect(m_selector,
            &QSysCnfChannelSel::channelsChosen,
            this,
            [this](int copyType, const QVector<int> &ticked) {
                onChannelsChosen(copyType, ticked);
            });
    // Cancelling gives every channel a fresh unread record, so marks go and blocks already read
    // count as unread.
    connect(m_selector, &QSysCnfChannelSel::choiceCancelled, this, [this] {
        resetRecords(m_channelCount);
    });
}

NvrChannelPage::~NvrChannelPage() = default;

void NvrChannelPage::setChannelWidgets(QComboBox *channelList, QLabel *infoLine)
{
    m_channelList = channelList;
    m_infoLine = infoLine;
    connect(m_channelList,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NvrChannelPage::onShownChannelChanged);
}

int NvrChannelPage::shownChannel() const
{
    return m_channelList->currentIndex();
}

void NvrChannelPage::clearForDevice()
{
    m_device = nullptr;
    m_copyMode = false;
    m_formLoaded = false;
    m_selector->hide();
    // Records go before the count is zeroed; the list is cleared with signals blocked so its index
    // change does not reach onShownChannelChanged while the recorder is being forgotten.
    resetRecords(0);
    m_channelCount = 0;
    {
        const QSignalBlocker block(m_channelList);
        m_channelList->clear();
    }
    clearForm();
    forgetDevice();
    m_infoLine->clear();
    setFormEnabled(true);
    updateSaving();
}

void NvrChannelPage::setDeviceInfo(LiveDevice *recorder, int channel)
{
    if (!recorder || channel < 1)
        return;
    m_device = recorder;
    m_copyMode = false;
    // Records of an earlier recorder (or opening) never reach this one.
    m_channelCount = qBound(0, recorder->channelCount, kMaxRecorderChannels);
    resetRecords(m_channelCount);
    // Only the channel shown is asked for.
    {
        const QSignalBlocker block(m_channelList);
        m_channelList->clear();
        for (int i = 0; i < m_channelCount; ++i)
            m_channelList->addItem(QString::number(i + 1));
        // Example: channel 3 of a 4-channel recorder selects index 2, and channel 6 falls back to
        // index 0. With no channels the index stays -1, and onShownChannelChanged then returns at
        // once.
        m_channelList->setCurrentIndex(channel - 1 < m_channelCount ? channel - 1 : 0);
    }
    // Called directly because the blocker kept the list's own signal from firing.
    onShownChannelChanged();
}

void NvrChannelPage::onShownChannelChanged()
{
    const int index = m_channelList->currentIndex();
    if (index < 0)
        return;
    // What the form showed belongs to the channel before: it goes, so that
    // Apply can never write it under this channel's number.
    m_formLoaded = false;
    if (m_device) {
        clearForm();
        channelChanged();
    }
    m_copyMode = false; // the request is the form's
    requestShownChannel(index);
    updateSaving();
}

bool NvrChannelPage::channelUsable(int index) const
{
    return NvrChannelText::channelUsable(m_device, index);
}

bool NvrChannelPage::mayAskChannel(int index)
{
    QString why;
    switch (NvrChannelText::channelAccess(m_device, index)) {
    case NvrChannelText::Access::Usable:
        m_infoLine->clear();
        setFormEnabled(true);
        return true;
    case NvrChannelText::Access::Offline:
        why = tr("The device is not online");
        break;
    }
    // Outside copy mode the form is emptied, disabled and given the reason. In copy mode only an
    // in-range channel is named, 1-based: index 2 reads "Channel 3: …".
    if (!m_copyMode) {
        clearForm();
        m_infoLine->setText(why);
        setFormEnabled(false);
    } else if (index >= 0 && index < m_channelCount) {
        // A channel ticked for a copy: the form stays, the line names it.
        m_infoLine->setText(tr("Channel %1: %2").arg(index + 1).arg(why));
    }
    return false;
}

void NvrChannelPage::openSelector(int copyType, const QString &title)
{
    if (!m_device)
        return;
    m_selector->setChannelCount(m_channelCount, shownChannel());
    m_selector->setCopyType(copyType);
    m_selector->setTitleText(title);
    m_selector->showOverDialog();
    // Copy mode starts only after the selector is shown. onShownChannelChanged ends it.
    m_copyMode = true;
}

void NvrChannelPage::onChannelsChosen(int copyType, const QVector<int> &ticked)
{
    markRecords(copyType, ticked);
    // A ticked channel that Apply will not write is named: its block never
    // came, or the channel is off line or reached through ONVIF.
    QStringList left;
    for (int i : ticked) {
        // The shown channel is skipped because Apply writes it from the form.
        if (i != shownChannel() && !(recordLoaded(i) && channelUsable(i)))
            left << QString::number(i + 1);
    }
    if (!left.isEmpty())
        m_infoLine->setText(
                tr("Not copied to channel %1: it is off line or its settings did not come.")
                        .arg(left.join(QStringLiteral(", "))));
}

void NvrChannelPage::sendChannels(int command, const QByteArray &message)
{
    const int handle = m_device->loginHandle;
    const int result
            = DeviceConfigCmd::instance()->setZKLocDVRConfig(handle, command, message.constData());
    // The handle, command and send result are registered with the result box. The callback acts
    // only on acceptance.
    m_host->resultBox()->expect(handle,
                                command,
                                result,
                                {tr("Hint"), tr("Config Success"), tr("Config Fail")},
                                [this](bool accepted) {
                                    if (!accepted)
                                        return;
                                    resetRecords(m_channelCount);
                                    m_infoLine->clear();
                                });
}
