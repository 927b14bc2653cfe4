#include "nvrconfig/CNVRConfig.h"

namespace {
constexpr int kDialogWidth = 950;
constexpr int kDialogHeight = 600;
} // namespace

CNVRConfig::CNVRConfig(QWidget *parent)
    : DropShadowWidget(parent)
{
    resize(kDialogWidth, kDialogHeight);
    setModal(true);
}

CNVRConfig::~CNVRConfig() = default;

void CNVRConfig::layoutPages()
{
    m_category = 0;
    m_item = 1;
}

void CNVRConfig::setCurrentDevice(LiveDevice *recorder, int channel)
{
    m_device = recorder;
    m_channel = channel;
}

void CNVRConfig::setCurrentCategory(int category)
{
    m_category = category;
}

void CNVRConfig::selectCategory(int category)
{
    if (category == m_category)
        return;
    m_category = category;
    // The first item page of a category; General (item 1) for category 0.
    m_item = category == 0 ? 1 : 0;
}

void CNVRConfig::dispatchResponse(const char *xml, int command)
{
    Q_UNUSED(xml);
    Q_UNUSED(command);
}
