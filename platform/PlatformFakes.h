// Stand-ins for tests: fixed answers, recorded calls. Build PlatformFakes_fake.cpp
// into the test program.
#pragma once

#include "platform/HostAddresses.h"
#include "platform/IcmpPinger.h"
#include "platform/QuestionBox.h"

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
    explicit FakeQuestionAsker(bool answer) : m_answer(answer) {}
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;

    int calls = 0;
    QString lastTitle;
    QString lastText;

private:
    bool m_answer = false;
};
