// The rows of the camera's media pages: time and title, picture capture,
// audio capture and encode, fill light and media information. Each reads
// the media block (500) or the light block (1300) from the configuration
// cache; the audio encode page needs the capability list (1031) as well and
// shows itself once both replies are in.
#include "remotecfg/RemoteConfigTables.h"

#include "device/MessageCodes.h"
#include "remotecfg/MD_AudioCode_Widget.h"
#include "remotecfg/MD_AudioCollect_Widget.h"
#include "remotecfg/MD_FillLight_Widget.h"
#include "remotecfg/MD_MediaStatus_Widget.h"
#include "remotecfg/MD_PicCapture_Widget.h"
#include "remotecfg/MD_TimeTitle_Widget.h"
#include "remotecfg/RemoteConfigSetting.h"

#include <QCoreApplication>

namespace {

using Page = RemoteConfigPageRow;
using Reply = RemoteConfigReplyRow;

// Factory for every media page: each is built from the dialog alone, so the capability record
// handed to the factory is ignored here.
template<class T> RemoteCfg_Widget *make(RemoteConfigSetting *dialog, const DevCapability *)
{
    return new T(dialog);
}

// Handler for rows that fill a page: the reply text and number are ignored because the page's
// onRefreshUI reads its values itself rather than from the arguments passed here.
template<class T> void refresh(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<T *>(page)->onRefreshUI();
}

// The two audio-encode handlers run in whichever order the capability list and the media block
// arrive. Each shows the page only when the page's own check returns true, and neither row carries
// ShowPage, so the dialog itself never shows the page on one of the two replies.
void audioListArrived(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    if (static_cast<MD_AudioCode_Widget *>(page)->capabilityArrived())
        dialog->showPage(page);
}

void audioValuesArrived(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    if (static_cast<MD_AudioCode_Widget *>(page)->mediaArrived())
        dialog->showPage(page);
}

} // namespace

void addMediaPageRows(RemoteConfigTables &t)
{
    // Added with += so the rows already in t stay. When these rows are appended after a build's
    // own rows, these pages are made and stacked last, while the tree still places them by id. 306
    // is the only row here flagged HandCapability.
    t.pages += {
            {301,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Time and Title"),
             nullptr,
             &make<MD_TimeTitle_Widget>,
             0,
             nullptr},
            {303,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Picture Capture"),
             &RemoteConfigConditions::pictureCapture,
             &make<MD_PicCapture_Widget>,
             0,
             nullptr},
            {304,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Audio Capture"),
             &RemoteConfigConditions::audio,
             &make<MD_AudioCollect_Widget>,
             0,
             nullptr},
            {305,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Audio Encode"),
             &RemoteConfigConditions::audio,
             &make<MD_AudioCode_Widget>,
             0,
             nullptr},
            {306,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Fill Light"),
             &RemoteConfigConditions::fillLight,
             &make<MD_FillLight_Widget>,
             Page::HandCapability,
             nullptr},
            {308,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Media Info"),
             nullptr,
             &make<MD_MediaStatus_Widget>,
             0,
             nullptr},
    };
    // One reply number, CMD_MEDIA_CONFIG_BASE, feeds five of these pages (301, 303, 304, 305,
    // 308); the page id in each row picks which handler runs. The set-answer rows have no handler
    // and rely on their flags alone to have the device's answer reported.
    t.replies += {
            {CMD_MEDIA_CONFIG_BASE,
             301,
             Reply::Store | Reply::ShowPage,
             &refresh<MD_TimeTitle_Widget>},
            {CMD_SET_OVERLAY_CONFIG, 301, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_MEDIA_CONFIG_BASE,
             303,
             Reply::Store | Reply::ShowPage,
             &refresh<MD_PicCapture_Widget>},
            {CMD_SET_JPEG_CONFIG, 303, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_MEDIA_CONFIG_BASE,
             304,
             Reply::Store | Reply::ShowPage,
             &refresh<MD_AudioCollect_Widget>},
            {CMD_SET_AUDIO_CAPTURE_CONFIG, 304, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_CTRL_MEDIA_CAPABILITY, 305, Reply::Store, &audioListArrived},
            {CMD_MEDIA_CONFIG_BASE, 305, Reply::Store, &audioValuesArrived},
            {CMD_SET_AUDIO_ENCODE_CONFIG, 305, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_LIGHT_CONFIG, 306, Reply::Store | Reply::ShowPage, &refresh<MD_FillLight_Widget>},
            {CMD_SET_LIGHT_CONFIG, 306, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_MEDIA_CONFIG_BASE,
             308,
             Reply::Store | Reply::ShowPage,
             &refresh<MD_MediaStatus_Widget>},
    };
}
