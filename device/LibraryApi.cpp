#include "device/LibraryApi.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace {

#define KORVANE_LIBRARY_FUNCTION(entry, function) api.entry = &function;

// The tables ever installed; the one in use is the last. Kept for the
// process, so a thread still holding an older table reads valid entries.
template<class Table> class Tables
{
public:
    explicit Tables(const Table &first) { m_current.store(&m_kept.emplace_back(first)); }

    const Table &current() const { return *m_current.load(std::memory_order_acquire); }

    void install(const Table &table)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_current.store(&m_kept.emplace_back(table), std::memory_order_release);
    }

private:
    std::mutex m_mutex;
    std::deque<Table> m_kept; // a deque keeps its elements in place
    std::atomic<const Table *> m_current{nullptr};
};

Tables<ZentrikApi> &zentrikTables()
{
    static Tables<ZentrikApi> tables(libraryZentrikApi());
    return tables;
}

Tables<OmbrelApi> &ombrelTables()
{
    static Tables<OmbrelApi> tables(libraryOmbrelApi());
    return tables;
}

} // namespace

ZentrikApi libraryZentrikApi()
{
    ZentrikApi api;
    KORVANE_ZENTRIK_CALLS(KORVANE_LIBRARY_FUNCTION)
    return api;
}

OmbrelApi libraryOmbrelApi()
{
    OmbrelApi api;
    KORVANE_OMBREL_CALLS(KORVANE_LIBRARY_FUNCTION)
    return api;
}

#undef KORVANE_LIBRARY_FUNCTION

const ZentrikApi &zentrikApi()
{
    return zentrikTables().current();
}

const OmbrelApi &ombrelApi()
{
    return ombrelTables().current();
}

void installZentrikApi(const ZentrikApi &api)
{
    zentrikTables().install(api);
}

void installOmbrelApi(const OmbrelApi &api)
{
    ombrelTables().install(api);
}
