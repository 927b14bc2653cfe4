/*
 * Keeps one Waiting record per sent save, each with its own id, single-shot timer and Done
 * callback. offerReply and the timers both end a record through settle, which removes it, shows
 * the message, emits resultShown and calls Done. A negative send never enters the list and is
 * reported as a failure at once. cancelAll drops records without a box, a signal or a Done call.
 */
#include "nvrconfig/NvrResultBox.h"

#include "common/AppSettings.h"
#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QTimer>

namespace {
constexpr int kDefaultTimeoutMs = 15000;
}

NvrResultBox::NvrResultBox(QNvrWebMessageBox *box, QObject *parent)
    : QObject(parent)
    , m_box(box)
    , m_timeoutMs(configuredTimeoutMs())
{}

NvrResultBox::~NvrResultBox() = default;

int NvrResultBox::configuredTimeoutMs()
{
    bool ok = false;
    const int ms = AppSettings::value(QStringLiteral("NvrConfig/ReplyTimeoutMs"), kDefaultTimeoutMs)
                           .toInt(&ok);
    // A missing, unreadable, zero or negative setting falls back to 15000 ms, so "abc" or -5 both
    // give 15000.
    return ok && ms > 0 ? ms : kDefaultTimeoutMs;
}

void NvrResultBox::show(const QString &title, const QString &message)
{
    if (!m_box)
        return;
    m_box->setTitle(title);
    m_box->setMessage(message);
    m_box->show();
    // A box already open may have gone behind the dialog (a click on the
    // dialog puts it there): every result brings it back to the front.
    m_box->raise();
    m_box->activateWindow();
}

void NvrResultBox::expect(
        int loginHandle, int command, int sendResult, const Texts &texts, Done done)
{
    // The failure is reported with the same box, signal and Done that a waited answer would give,
    // so pages need no separate path for this case.
    if (sendResult < 0) {
        qCDebug(lcNvrConfig, "command %d not sent (%d)", command, sendResult);
        show(texts.title, texts.failure);
        emit resultShown(false);
        if (done)
            done(false);
        return;
    }
    Waiting w;
    w.id = m_nextId++;
    w.loginHandle = loginHandle;
    w.command = command;
    w.texts = texts;
    w.done = std::move(done);
    w.timer = new QTimer(this);
    w.timer->setSingleShot(true);
    // The lambda captures the id rather than an index or iterator, because the vector shifts as
    // other records settle.
    const quint64 id = w.id;
    connect(w.timer, &QTimer::timeout, this, [this, id] {
        qCDebug(lcNvrConfig, "no answer in time");
        settle(id, false);
    });
    w.timer->start(m_timeoutMs);
    m_waiting.push_back(std::move(w));
}

bool NvrResultBox::offerReply(int loginHandle, int type)
{
    const int command = commandOfReply(type);
    // An accepted answer's type equals its command number; a type that differs counts only when it
    // is that command's failure reply.
    const bool accepted = type == command;
    if (!accepted && !isFailureReply(type))
        return false; // other bits above the number: not an answer
    // Scanning from the front settles the oldest save with that log-in and command first.
    for (const Waiting &w : m_waiting) {
        if (w.loginHandle == loginHandle && w.command == command) {
            settle(w.id, accepted);
            return true;
        }
    }
    return false;
}

void NvrResultBox::settle(quint64 id, bool accepted)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->id != id)
            continue;
        // The record is moved out and erased before the box, the signal and Done, so a Done that
        // sends another save or calls cancelAll works on a list that no longer holds it.
        Waiting w = std::move(*it);
        m_waiting.erase(it);
        w.timer->stop();
        // deleteLater rather than delete, because settle may be running inside this timer's own
        // timeout signal.
        w.timer->deleteLater();
        // A page whose success shows itself (a changed list) passes no text.
        const QString &message = accepted ? w.texts.success : w.texts.failure;
        if (!message.isEmpty())
            show(w.texts.title, message);
        emit resultShown(accepted);
        if (w.done)
            w.done(accepted);
        return;
    }
}

void NvrResultBox::cancelAll()
{
    // The timers are stopped so that no pending time-out reaches settle for a dropped record; the
    // dropped Done callbacks are never called.
    for (Waiting &w : m_waiting) {
        w.timer->stop();
        w.timer->deleteLater();
    }
    m_waiting.clear();
}
