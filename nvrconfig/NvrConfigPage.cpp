/*
 * Implements the save steps shared by the recorder pages on top of the host interface. A page
 * first checks maySave, then sends through the device library with sendSet or sendControl. It
 * hands the handle, command and send result to the host's result box, which shows the recorder's
 * answer when it arrives. Requests that fill a page are reported to the host through awaitReply.
 */
#include "nvrconfig/NvrConfigPage.h"

#include "devconfig/DeviceConfigCmd.h"
#include "nvrconfig/NvrPageHost.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QWidget>

bool NvrConfigPage::maySave(bool replyRead, const QString &title, const QString &loginFirst) const
{
    // The log-in test comes first, so a save without a log-in shows a message even before any
    // reply; with a log-in, an unread reply just returns false without a box.
    if (!m_host->hasLoggedInDevice()) {
        m_host->resultBox()->show(title, loginFirst);
        return false;
    }
    return replyRead; // nothing of this recorder to send before its reply
}

bool NvrConfigPage::confirm(const QString &title, const QString &question) const
{
    // exec runs a modal loop, so the page stops here until the user answers.
    QNvrWebMessageBox box;
    box.setTitle(title);
    box.setCancelVisible(true);
    box.setMessage(question);
    return box.exec() == QDialog::Accepted;
}

void NvrConfigPage::enableSaving(QWidget *control, bool replyRead) const
{
    // The control stays enabled without a log-in so that a click can reach maySave and show the
    // log-in message.
    control->setEnabled(replyRead || !m_host->hasLoggedInDevice());
}

void NvrConfigPage::sendSet(int command,
                            const QByteArray &text,
                            const NvrResultBox::Texts &texts) const
{
    // The handle is read once and used for both the send and expect, so the answer is matched to
    // the log-in the command went to.
    const int handle = m_host->currentLoginHandle();
    const int result
            = DeviceConfigCmd::instance()->setZKLocDVRConfig(handle, command, text.constData());
    m_host->resultBox()->expect(handle, command, result, texts);
}

void NvrConfigPage::sendControl(int command,
                                const QByteArray &text,
                                const NvrResultBox::Texts &texts,
                                NvrResultBox::Done done) const
{
    const int handle = m_host->currentLoginHandle();
    const int result = DeviceConfigCmd::instance()->getNetDVRSystemControl(
            handle, command, 0, text.constData());
    m_host->resultBox()->expect(handle, command, result, texts, std::move(done));
}

void NvrConfigPage::awaitReply(int replyType, int sendResult) const
{
    m_host->awaitReply(this, replyType, sendResult);
}
