// Stand-ins for tests: fixed answers, recorded calls. Build PlatformFakes_fake.cpp
// into the test program.
#pragma once

#include "platform/DiskSpace.h"
#include "platform/HostAddresses.h"
#include "platform/IcmpPinger.h"
#include "platform/QuestionBox.h"

#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QVector>

// Answers every ping from a table: addresses in `answering` reply (0), those in
// `failing` give -1, all others stay silent (1). Records each address asked.
// delayMs makes each probe take that long (a slow network's time-outs).
class FakePinger : public Pinger
{
public:
    int ping(quint32 addressNetOrder) override;

    QSet<QString> answering;
    QSet<QString> failing;
    int delayMs = 0;
    QStringList asked() const;

private:
    mutable QMutex m_mutex; // guards m_asked
    QStringList m_asked;
};

class FakeQuestionAsker : public QuestionAsker
{
public:
    explicit FakeQuestionAsker(bool answer)
        : m_answer(answer)
    {}
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;

    int calls = 0;
    QString lastTitle;
    QString lastText;

private:
    bool m_answer = false;
};

// Free space by folder: the answer for a path is the entry of the longest
// folder that contains it (whole path components), else `otherBytes`;
// folders in `unreadable` (and paths inside them) cannot be queried. Counts
// the questions. A volume size is known only where it was set (the same
// look-up). Folders given a size with `occupy` count as used on the volume
// of the set folder that holds them: once such a folder is gone its bytes
// are free again. Any thread.
class FakeDiskSpace : public DiskSpaceProvider
{
public:
    bool freeBytes(const QString &path, qint64 *bytes) override;
    bool totalBytes(const QString &path, qint64 *bytes) override;

    void setFree(const QString &folder, qint64 freeBytes);
    void setFreeGiB(const QString &folder, qint64 gib) { setFree(folder, gib << 30); }
    void setTotal(const QString &folder, qint64 totalBytes);
    void occupy(const QString &folder, qint64 bytes);
    void setUnreadable(const QString &folder, bool unreadable = true);
    void setOtherBytes(qint64 freeBytes);
    int questions() const;

private:
    mutable QMutex m_mutex; // guards the members below
    QMap<QString, qint64> m_free;
    QMap<QString, qint64> m_total;
    QMap<QString, qint64> m_occupied;
    QSet<QString> m_unreadable;
    qint64 m_otherBytes = qint64(100) << 30;
    int m_questions = 0;
};
