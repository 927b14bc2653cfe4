// The one fake of the two libraries' call tables (device/LibraryApi.h).
//
// While a LibraryFake lives, zentrikApi() and ombrelApi() are its recording
// tables: every call is noted (entry name, whole-number arguments, text
// arguments, result) and then does what the test set for its entry in `zk`
// or `om`. An entry left null answers defaultResult (-1 unless a test sets
// it: the library refused, what callers did when a table had no entry for
// the call). Built with RealLibraries, the
// entries start as the real libraries' functions, so a test records calls
// against the simulator and replaces only what it needs.
//
// Behaviours are plain function pointers (captureless lambdas); a test keeps
// what they need in static state. Set them before the calls they answer; the
// recording is safe from any thread. Destroying the fake puts back the tables
// (and the fake) that were in use before.
//
//     LibraryFake fake;
//     fake.zk.login = [](const char *, int, const char *, const char *) { return 7; };
//     ... run the code ...
//     QCOMPARE(fake.count("login"), 1);
//     QCOMPARE(fake.last("login").texts.value(1), QStringLiteral("admin"));
#pragma once

#include "device/LibraryApi.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <thread>
#include <type_traits>

class LibraryFake
{
public:
    enum Start { Silent, RealLibraries };

    struct Call
    {
        QString entry;         // the table entry ("login", "openStream", ...)
        QList<qint64> numbers; // whole-number (and rounded floating) arguments, in order
        QStringList texts;     // text arguments in order (null as empty); see below
        qint64 result = 0;
    };

    // What each call does after it is noted.
    ZentrikApi zk;
    OmbrelApi om;
    // The answer of an entry without behaviour.
    std::atomic<int> defaultResult{-1};

    explicit LibraryFake(Start start = Silent)
        : m_previousZentrik(zentrikApi())
        , m_previousOmbrel(ombrelApi())
        , m_previousFake(current().load())
    {
        if (start == RealLibraries) {
            zk = libraryZentrikApi();
            om = libraryOmbrelApi();
        }
        {
            std::lock_guard<std::mutex> locker(switchMutex());
            current().store(this);
        }
        installZentrikApi(recordingZentrik());
        installOmbrelApi(recordingOmbrel());
    }

    // Waits (a few seconds at most) for the calls still running in this
    // fake's behaviours.
    ~LibraryFake()
    {
        installZentrikApi(m_previousZentrik);
        installOmbrelApi(m_previousOmbrel);
        {
            std::lock_guard<std::mutex> locker(switchMutex());
            current().store(m_previousFake);
        }
        // A behaviour that never returns is not waited for past a few seconds.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_running.load() > 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    LibraryFake(const LibraryFake &) = delete;
    LibraryFake &operator=(const LibraryFake &) = delete;

    // The calls so far, of one entry or of all.
    QList<Call> calls(const QString &entry = QString()) const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (entry.isEmpty())
            return m_calls;
        QList<Call> picked;
        for (const Call &call : m_calls) {
            if (call.entry == entry)
                picked << call;
        }
        return picked;
    }

    int count(const QString &entry) const { return calls(entry).size(); }

    // The last call of an entry; an empty call (no entry name) when none came.
    Call last(const QString &entry) const
    {
        const QList<Call> picked = calls(entry);
        return picked.isEmpty() ? Call() : picked.last();
    }

    // The entry names in call order (of the entries given, or all).
    QStringList sequence(const QStringList &entries = QStringList()) const
    {
        QStringList names;
        for (const Call &call : calls()) {
            if (entries.isEmpty() || entries.contains(call.entry))
                names << call.entry;
        }
        return names;
    }

    void clearCalls()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_calls.clear();
    }

    // The fake in use; null when none.
    static LibraryFake *active() { return current().load(); }

    // Texts of entries whose text argument is data with a length
    // (ZK_GetConfig's parameter, ZK_SetConfig's document) are taken with that
    // length, a record writer's frames not at all; other texts up to their end.
    template<class Table, std::size_t Offset, class Fn> struct Recorder;
    template<class Table, std::size_t Offset, class R, class... A>
    struct Recorder<Table, Offset, R (*)(A...)>
    {
        static R call(A... args)
        {
            using Fn = R (*)(A...);
            LibraryFake *fake = nullptr;
            {
                std::lock_guard<std::mutex> locker(switchMutex());
                fake = active();
                if (fake)
                    ++fake->m_running;
            }
            Fn behaviour = nullptr;
            if (fake)
                std::memcpy(&behaviour,
                            reinterpret_cast<const char *>(&fake->table<Table>()) + Offset,
                            sizeof behaviour);
            Call noted;
            noted.entry = QString::fromLatin1(entryName<Table>(Offset));
            constexpr bool zentrik = std::is_same<Table, ZentrikApi>::value;
            [[maybe_unused]] constexpr TextKind kind
                    = zentrik && Offset == offsetof(ZentrikApi, locInputRecordStream)
                              ? TextKind::None
                      : zentrik
                                      && (Offset == offsetof(ZentrikApi, getConfig)
                                          || Offset == offsetof(ZentrikApi, setConfig))
                              ? TextKind::Sized
                              : TextKind::Terminated;
            [[maybe_unused]] const char *pending = nullptr;
            [[maybe_unused]] bool havePending = false;
            (note(noted, args, kind, pending, havePending), ...);
            const R result
                    = behaviour ? behaviour(args...) : R(fake ? fake->defaultResult.load() : -1);
            noted.result = qint64(result);
            if (fake) {
                {
                    std::lock_guard<std::mutex> locker(fake->m_mutex);
                    fake->m_calls << noted;
                }
                --fake->m_running;
            }
            return result;
        }
    };

private:
    enum class TextKind { Terminated, Sized, None };

    template<class T>
    static void note(Call &call, T value, TextKind kind, const char *&pending, bool &havePending)
    {
        if constexpr (std::is_integral<T>::value || std::is_enum<T>::value) {
            call.numbers << qint64(value);
            if (havePending) {
                // the length of the data just before
                call.texts << (pending && value > 0 ? QString::fromLatin1(pending, int(value))
                                                    : QString());
                havePending = false;
            }
        } else if constexpr (std::is_floating_point<T>::value) {
            call.numbers << qint64(value);
        } else if constexpr (std::is_same<T, const char *>::value) {
            if (kind == TextKind::Sized) {
                pending = value;
                havePending = true;
            } else if (kind == TextKind::Terminated) {
                call.texts << (value ? QString::fromLatin1(value) : QString());
            }
        }
    }

    template<class Table> Table &table();

    template<class Table> static const char *entryName(std::size_t offset);

    static ZentrikApi recordingZentrik()
    {
        ZentrikApi api;
#define KORVANE_FAKE_ENTRY(entry, function)                                                        \
    api.entry = &Recorder<ZentrikApi, offsetof(ZentrikApi, entry), decltype(&function)>::call;
        KORVANE_ZENTRIK_CALLS(KORVANE_FAKE_ENTRY)
#undef KORVANE_FAKE_ENTRY
        return api;
    }

    static OmbrelApi recordingOmbrel()
    {
        OmbrelApi api;
#define KORVANE_FAKE_ENTRY(entry, function)                                                        \
    api.entry = &Recorder<OmbrelApi, offsetof(OmbrelApi, entry), decltype(&function)>::call;
        KORVANE_OMBREL_CALLS(KORVANE_FAKE_ENTRY)
#undef KORVANE_FAKE_ENTRY
        return api;
    }

    static std::atomic<LibraryFake *> &current()
    {
        static std::atomic<LibraryFake *> fake{nullptr};
        return fake;
    }

    // Taken while a call picks its fake and while a fake comes or goes.
    static std::mutex &switchMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    const ZentrikApi m_previousZentrik;
    const OmbrelApi m_previousOmbrel;
    LibraryFake *const m_previousFake;
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
    std::atomic<int> m_running{0}; // calls inside this fake's behaviours
};

template<> inline ZentrikApi &LibraryFake::table<ZentrikApi>()
{
    return zk;
}

template<> inline OmbrelApi &LibraryFake::table<OmbrelApi>()
{
    return om;
}

template<> inline const char *LibraryFake::entryName<ZentrikApi>(std::size_t offset)
{
#define KORVANE_FAKE_NAME(entry, function)                                                         \
    if (offset == offsetof(ZentrikApi, entry))                                                     \
        return #entry;
    KORVANE_ZENTRIK_CALLS(KORVANE_FAKE_NAME)
#undef KORVANE_FAKE_NAME
    return "?";
}

template<> inline const char *LibraryFake::entryName<OmbrelApi>(std::size_t offset)
{
#define KORVANE_FAKE_NAME(entry, function)                                                         \
    if (offset == offsetof(OmbrelApi, entry))                                                      \
        return #entry;
    KORVANE_OMBREL_CALLS(KORVANE_FAKE_NAME)
#undef KORVANE_FAKE_NAME
    return "?";
}
