// What the NVR settings dialog asks of every page it holds in a slot,
// besides being a QWidget child of the dialog, and the save steps every
// recorder page shares, through what the dialog offers its pages
// (NvrPageHost): the log-in test, saving held back until the current
// recorder's reply is read, the send and its result from the recorder's
// answer. Texts are passed in, translated in the page's own context.
#pragma once

#include "nvrconfig/NvrResultBox.h"

#include <QByteArray>

class NvrPageHost;
class QWidget;

class NvrConfigPage
{
public:
    virtual ~NvrConfigPage() = default;

    // Places the page's widgets; called once after the dialog's own layout.
    virtual void layoutWidgets() = 0;
    // The dialog has been given a recorder: forget what the page showed of
    // the previous one and hold saving back until this one's reply is read
    // (saving stays possible without a log-in, to say so).
    virtual void clearForDevice() = 0;
    // A reply that fills the page (replyType) was refused, could not be read
    // or did not come: what the page shows of it is no longer known to be the
    // recorder's, so it goes and its saving waits for the next reply read.
    virtual void replyFailed(int replyType) = 0;

protected:
    explicit NvrConfigPage(NvrPageHost *host)
        : m_host(host)
    {}

    // A save may go on: a logged-in recorder (else the box says loginFirst)
    // whose reply has been read (else nothing happens).
    bool maySave(bool replyRead, const QString &title, const QString &loginFirst) const;
    // Asks before a step that cannot be undone or that shows a secret, in
    // a box of its own in front of everything (OK and Cancel); true on OK.
    bool confirm(const QString &title, const QString &question) const;
    // A save control is usable once the reply is read, or without a log-in.
    void enableSaving(QWidget *control, bool replyRead) const;
    // Sends a set (setZKLocDVRConfig) or a system control, and shows the
    // recorder's answer of that number.
    void sendSet(int command, const QByteArray &text, const NvrResultBox::Texts &texts) const;
    void sendControl(int command,
                     const QByteArray &text,
                     const NvrResultBox::Texts &texts,
                     NvrResultBox::Done done = NvrResultBox::Done()) const;

    // A request that fills the page went out: its reply is waited for while
    // the page is on show.
    void awaitReply(int replyType, int sendResult) const;

    NvrPageHost *m_host = nullptr; // the dialog, the page's parent
};
