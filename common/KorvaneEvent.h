// The client's custom event: a type, a pointer-sized payload (a heap record,
// or a small integer such as a page or cell index) and an int value.
// Records posted with an event are freed by the handler.
#pragma once

#include <QEvent>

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

    quintptr payload() const { return m_payload; }
    int payloadInt() const { return static_cast<int>(m_payload); }
    template <class T> T *record() const { return reinterpret_cast<T *>(m_payload); }
    int value() const { return m_value; }

private:
    quintptr m_payload = 0; // immutable
    int m_value = 0;        // immutable
};
