// The result of a recorder page's save, shown in the dialog's message box
// from the recorder's own answer: a send the library refuses (negative) is
// a failure at once; otherwise the answer of the same command number from
// the same log-in decides (failure bit: failure), and no answer within the
// time-out ("NvrConfig/ReplyTimeoutMs" in korvane.ini, 15 s) is a failure.
// Several saves may wait at once; answers of one number settle them oldest
// first. Leaving the recorder (cancelAll) drops what still waits, without a
// box. GUI thread only.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QNvrWebMessageBox;
class QTimer;

class NvrResultBox : public QObject
{
    Q_OBJECT
public:
    struct Texts
    {
        QString title;
        QString success;
        QString failure;
    };
    // Told the outcome after the box is shown (pages that change their own
    // state only once the recorder accepted).
    using Done = std::function<void(bool accepted)>;

    explicit NvrResultBox(QNvrWebMessageBox *box, QObject *parent = nullptr);
    ~NvrResultBox() override;

    // After sending `command` to `loginHandle`, the send having returned
    // `sendResult`.
    void
    expect(int loginHandle, int command, int sendResult, const Texts &texts, Done done = Done());
    // Offered every reply before it is routed; true when it settled a save.
    bool offerReply(int loginHandle, int type);
    // Drops every waiting save (no box, no Done).
    void cancelAll();
    int waiting() const { return int(m_waiting.size()); }

    // Shows a title and message in the box without blocking, in front of
    // the dialog and active, also when it was open already.
    void show(const QString &title, const QString &message);

    // The time-out setting; tests may shorten it for one box.
    static int configuredTimeoutMs();
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

signals:
    void resultShown(bool accepted);

private:
    struct Waiting
    {
        quint64 id = 0;
        int loginHandle = 0;
        int command = 0;
        Texts texts;
        Done done;
        QTimer *timer = nullptr; // child
    };
    void settle(quint64 id, bool accepted);

    QNvrWebMessageBox *m_box = nullptr; // not owned
    std::vector<Waiting> m_waiting;     // oldest first; GUI thread only
    quint64 m_nextId = 1;
    int m_timeoutMs = 0;
};
