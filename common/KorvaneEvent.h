// The client's custom event: a type, a small number (a page, cell or label
// index, a flag), an int value and, for some types, a payload the event owns
// (a value such as a device list or a name, or a record in a std::unique_ptr).
// The payload lives and dies with the event: an event that is never delivered
// (its receiver deleted first, or the application closing) frees it, and a
// handler reads it typed with payload<T>() without freeing anything.
#pragma once

#include <QEvent>

#include <memory>
#include <type_traits>
#include <utility>

enum KorvaneEventType {
    EVENT_SWITCH_PAGE = 1001,
    EVENT_SCREEN_LAYOUT = 1003,
    EVENT_CELL_SELECTED = 1004,
    EVENT_FULL_SCREEN = 1005,
    EVENT_NVR_CHANNELS = 1006,
    EVENT_DEVICES_ADDED = 1007,
    EVENT_DEVICES_DELETED = 1008,
    EVENT_DEVICE_EDITED = 1009,
    EVENT_DEVICE_MESSAGE = 1010,
    EVENT_CONFIG_CATEGORY_ENTER = 1012,
    EVENT_CONFIG_ITEM_ENTER = 1013,
    EVENT_GROUP_RECORD = 1014,
    EVENT_MASK_AREAS_LOADED = 1015,
    EVENT_PREVIEW_HOVER = 1016,
    EVENT_PREVIEW_RESTORED = 1017,
    EVENT_PLATFORM_MESSAGE = 1018,
    EVENT_MOTION_PREVIEW_START = 1019,
    // The playback tasks' events; their payloads are in playback/TaskEvents.h.
    EVENT_TASK_STATUS = 2100,
    EVENT_TASK_DEVICE_REPLY = 2102,
    EVENT_TASK_LOCAL_SEARCH = 2104,
    EVENT_TASK_PLATFORM_PAYLOAD = 2105,
};

namespace korvane_event_detail {

struct Holder
{
    virtual ~Holder() = default;
};

template<class T> struct Held : Holder
{
    explicit Held(T &&v)
        : value(std::move(v))
    {}
    explicit Held(const T &v)
        : value(v)
    {}
    T *get() { return &value; }
    T value;
};

template<class T> struct Held<std::unique_ptr<T>> : Holder
{
    explicit Held(std::unique_ptr<T> &&v)
        : value(std::move(v))
    {}
    T *get() { return value.get(); }
    std::unique_ptr<T> value;
};

template<class T>
using IsPayload = std::integral_constant<bool,
                                         !std::is_arithmetic<std::decay_t<T>>::value
                                                 && !std::is_enum<std::decay_t<T>>::value>;

} // namespace korvane_event_detail

class KorvaneEvent : public QEvent
{
public:
    // An event carrying numbers only.
    explicit KorvaneEvent(int type, int number = 0, int value = 0)
        : QEvent(static_cast<QEvent::Type>(type))
        , m_number(number)
        , m_value(value)
    {}

    // An event owning payload: a value (copied or moved in) or a
    // std::unique_ptr to a record. Raw pointers are refused: nothing would
    // own what they point to.
    template<class T, std::enable_if_t<korvane_event_detail::IsPayload<T>::value, int> = 0>
    KorvaneEvent(int type, T &&payload, int value = 0)
        : QEvent(static_cast<QEvent::Type>(type))
        , m_value(value)
    {
        using Stored = std::decay_t<T>;
        static_assert(!std::is_pointer<Stored>::value && !std::is_null_pointer<Stored>::value,
                      "an event owns its payload: pass a value or a std::unique_ptr");
        m_payload = std::make_unique<korvane_event_detail::Held<Stored>>(std::forward<T>(payload));
    }

    int number() const { return m_number; }
    int value() const { return m_value; }
    bool hasPayload() const { return m_payload != nullptr; }

    // The payload when it is a T (held as a value or in a std::unique_ptr<T>);
    // null when the event carries none or one of another type. Owned by the
    // event: valid until the event is deleted.
    template<class T> T *payload() const
    {
        using namespace korvane_event_detail;
        if (auto *held = dynamic_cast<Held<T> *>(m_payload.get()))
            return held->get();
        if (auto *held = dynamic_cast<Held<std::unique_ptr<T>> *>(m_payload.get()))
            return held->get();
        return nullptr;
    }

private:
    std::unique_ptr<korvane_event_detail::Holder> m_payload; // immutable
    int m_number = 0;                                        // immutable
    int m_value = 0;                                         // immutable
};
