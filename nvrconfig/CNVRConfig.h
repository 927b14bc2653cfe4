// The NVR settings dialog: a recorder's own settings pages, reached from a
// recorder channel's cell menu and from the device list. Only its entry
// points exist so far; the category navigation and the pages come with the
// NVR configuration work. The video grid owns one, hidden, for its lifetime.
// GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

struct LiveDevice;

class CNVRConfig : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit CNVRConfig(QWidget *parent = nullptr);
    ~CNVRConfig() override;

    // Places the labels and pages and opens category 0, item 1 (General).
    void layoutPages();
    // The recorder and channel the pages work on; no other effect.
    void setCurrentDevice(LiveDevice *recorder, int channel);
    // Stores the category without acting on it (callers pass -1 so that the
    // following selectCategory always switches).
    void setCurrentCategory(int category);
    // Makes the category current and shows its first page; nothing when it
    // is current already.
    void selectCategory(int category);
    // Routes a recorder reply to the page that parses it.
    void dispatchResponse(const char *xml, int command);

    LiveDevice *currentDevice() const { return m_device; }
    int currentChannel() const { return m_channel; }
    int currentCategory() const { return m_category; }
    int currentItem() const { return m_item; }

private:
    LiveDevice *m_device = nullptr; // not owned
    int m_channel = 0;
    int m_category = -1;
    int m_item = 0;
};
