// The client's custom event: a type, a pointer-sized payload (a heap record,
// or a small integer such as a page or cell index) and an int value.
// A record posted with an event is freed by its handler; a record delivered
// at once with sendEvent stays the sender's (the 1007 array excepted).
#pragma once

#include <QEvent>

enum KorvaneEventType {
    EVENT_SWITCH_PAGE = 1001,           // payload: tool page index
    EVENT_SCREEN_LAYOUT = 1003,         // payload: cell count
    EVENT_CELL_SELECTED = 1004,         // payload: cell index
    EVENT_FULL_SCREEN = 1005,           // payload: 1 enter, 0 leave
    EVENT_NVR_CHANNELS = 1006,          // payload: DeviceStatusRecord
    EVENT_DEVICES_ADDED = 1007,         // payload: LiveDevice array, value: count
    EVENT_DEVICES_DELETED = 1008,       // payload: LiveDevice array or one record, value: count
    EVENT_DEVICE_EDITED = 1009,         // payload: one LiveDevice, value: 1
    EVENT_DEVICE_MESSAGE = 1010,        // payload: DeviceMessageRecord
    EVENT_CONFIG_CATEGORY_ENTER = 1012, // payload: label index
    EVENT_CONFIG_ITEM_ENTER = 1013,     // payload: label index
    EVENT_GROUP_RECORD = 1014,          // payload: group name text or 0, value: 1 with a name
    EVENT_MASK_AREAS_LOADED = 1015,
    EVENT_PREVIEW_HOVER = 1016,         // payload: 1 entered, 0 left
    EVENT_PREVIEW_RESTORED = 1017,
    EVENT_PLATFORM_MESSAGE = 1018,      // payload: PlatformMessageRecord
    EVENT_MOTION_PREVIEW_START = 1019,  // payload: 1
};

class KorvaneEvent : public QEvent
{
public:
    KorvaneEvent(int type, quintptr payload, int value)
        : QEvent(static_cast<QEvent::Type>(type)), m_payload(payload), m_value(value)
    {
    }
    KorvaneEvent(int type, void *record, int value)
        : KorvaneEvent(type, reinterpret_cast<quintptr>(record), value)
    {
    }
    ~KorvaneEvent() override;

    int eventType() const { return static_cast<int>(type()); }
    quintptr payload() const { return m_payload; }
    int payloadInt() const { return static_cast<int>(m_payload); }
    template <class T> T *record() const { return reinterpret_cast<T *>(m_payload); }
    int value() const { return m_value; }

private:
    quintptr m_payload = 0; // immutable
    int m_value = 0;        // immutable
};
