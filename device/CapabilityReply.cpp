#include "device/CapabilityReply.h"

#include "common/DeviceReply.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMutex>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>

namespace {

// Readings kept: enough for the two readers of every reply a burst of
// log-ins brings in before the GUI thread gets to them.
constexpr size_t kKeptReadings = 32;

struct Kept
{
    int loginHandle = 0;
    QByteArray text; // as a reader sees it (below)
    capabilityreply::Reading reading;
};

QMutex s_mutex;
// Requests on their way by log-in handle: the time each was sent, oldest first.
std::map<int, std::deque<qint64>> s_waiting;
std::deque<Kept> s_kept; // oldest first

std::atomic<int> s_reads{0};
std::atomic<int> s_dropped{0};

// The playback side gets the text through a QString, the main window as the
// bytes came: both are taken in the form the first gives, so that a reply
// with a stray byte is still the same reply to both.
QByteArray asReadersSeeIt(const char *text)
{
    return QString::fromUtf8(text).toUtf8();
}

capabilityreply::Reading readText(const QByteArray &text)
{
    ++s_reads;
    capabilityreply::Reading reading;
    QDomDocument doc;
    // The capability string is only searched for tokens, never shown: it is
    // read whole.
    if (!parseDeviceReply(&doc, text.constData(), replyAsUtf8, ReplyTexts::Whole))
        return reading;
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("RESPONSE_PARAM"))
        return reading;
    reading.readable = true;
    reading.tokens = root.attribute(QStringLiteral("SystemConfigString")).toUtf8();
    return reading;
}

} // namespace

namespace capabilityreply {

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void expect(int loginHandle, qint64 nowMs)
{
    QMutexLocker locker(&s_mutex);
    std::deque<qint64> &sent = s_waiting[loginHandle];
    // A device that never answers leaves no pile of expectations behind.
    while (!sent.empty() && nowMs - sent.front() > kAnswerWithinMs)
        sent.pop_front();
    sent.push_back(nowMs);
}

void withdraw(int loginHandle)
{
    QMutexLocker locker(&s_mutex);
    auto it = s_waiting.find(loginHandle);
    if (it == s_waiting.end())
        return;
    it->second.pop_back();
    if (it->second.empty())
        s_waiting.erase(it);
}

bool admit(int loginHandle, const char *text, qint64 nowMs)
{
    {
        QMutexLocker locker(&s_mutex);
        auto it = s_waiting.find(loginHandle);
        bool answers = false;
        if (it != s_waiting.end()) {
            std::deque<qint64> &sent = it->second;
            // Requests that waited past their time are given up.
            while (!sent.empty() && nowMs - sent.front() > kAnswerWithinMs)
                sent.pop_front();
            answers = !sent.empty();
            if (answers)
                sent.pop_front();
            if (sent.empty())
                s_waiting.erase(it);
        }
        if (!answers) {
            ++s_dropped;
            return false;
        }
    }
    read(loginHandle, text);
    return true;
}

Reading read(int loginHandle, const char *text)
{
    if (!text)
        return Reading();
    const QByteArray seen = asReadersSeeIt(text);
    {
        QMutexLocker locker(&s_mutex);
        for (const Kept &kept : s_kept) {
            if (kept.loginHandle == loginHandle && kept.text == seen)
                return kept.reading;
        }
    }
    Kept kept;
    kept.loginHandle = loginHandle;
    kept.text = seen;
    kept.reading = readText(seen);
    const Reading reading = kept.reading;
    QMutexLocker locker(&s_mutex);
    // One reading per handle: a newer reply replaces the older one.
    for (auto it = s_kept.begin(); it != s_kept.end(); ++it) {
        if (it->loginHandle == loginHandle) {
            s_kept.erase(it);
            break;
        }
    }
    s_kept.push_back(std::move(kept));
    while (s_kept.size() > kKeptReadings)
        s_kept.pop_front();
    return reading;
}

int readCount()
{
    return s_reads.load();
}

int droppedCount()
{
    return s_dropped.load();
}

} // namespace capabilityreply
