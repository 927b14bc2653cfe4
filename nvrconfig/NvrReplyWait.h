// The requests that fill the page on show, waiting for their replies. A
// reply that is read ends its wait. One the recorder refuses (failure bit),
// one that cannot be read, a request the library refuses (negative send),
// and no reply within the time-out ("NvrConfig/ReplyTimeoutMs" in
// korvane.ini, 15 s) are failures: the dialog shows the latest one's text on
// the page until every failed reply has come and been read, or the page or
// recorder changes. Replies are known by their type word (command number).
// GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

class QTimer;

class NvrReplyWait : public QObject
{
    Q_OBJECT
public:
    explicit NvrReplyWait(QObject *parent = nullptr);
    ~NvrReplyWait() override;

    // A request went out for the page on show (sendResult: the library's
    // answer to the send); its reply comes as replyType. Every expect
    // starts the time-out again.
    void expect(int replyType, int sendResult);
    // A reply of that type came from the current recorder and was read
    // (readable) or not. Only awaited or failed types count.
    void replyRead(int replyType, bool readable);
    // The recorder answered that number with its failure bit.
    void replyRefused(int replyType);
    // Another page or recorder: nothing waits, nothing failed.
    void clear();

    bool awaits(int replyType) const { return m_awaited.contains(replyType); }
    // The text shown on the page; empty while nothing failed.
    const QString &failureText() const { return m_failureText; }
    // Tests may shorten the time-out.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    static QString noAnswerText();
    static QString failedText();

signals:
    // The text to show changed (empty: show none).
    void failureChanged(const QString &text);
    // A reply of that type failed (refused, unreadable, request refused or
    // no answer in time); once per failure.
    void replyFailed(int replyType);

private:
    void fail(const QVector<int> &types, const QString &text);
    void setFailureText(const QString &text);

    QVector<int> m_awaited; // reply types, GUI thread only
    QVector<int> m_failed;  // reply types that failed and have not come readable since
    QString m_failureText;
    QTimer *m_timer = nullptr; // child
    int m_timeoutMs = 0;
};
