// The two tables that make the remote configuration dialog: the pages it can
// build (id, class, title, tree branch by id, capability condition) and the
// replies it handles (number, page, what happens). The dialog's logic walks
// them; a page or reply is added by adding rows (RemoteConfigSetting_Pages.cpp,
// RemoteConfigSetting_Replies.cpp), and a page that has no row is not offered.
// Tests build tables of their own with stand-in pages.
#pragma once

#include <QVector>

struct DevCapability;
class RemoteCfg_Widget;
class RemoteConfigSetting;

struct RemoteConfigPageRow
{
    enum Flag : unsigned {
        HandCapability = 1, // setDevCapability before each request
        ShownAtOnce = 2,    // requests nothing: shown when selected, no wait
    };

    int id = 0;             // 100-199 network, 200-299 alarm, 300-399 media, 500-599 system
    const char *title = ""; // source text, translated in the context "RemoteConfigSetting"
    bool (*offered)(const DevCapability &capability) = nullptr; // null: always
    // Makes the page with the dialog as parent; capability points at the
    // dialog's own record (it outlives the page).
    RemoteCfg_Widget *(*create)(RemoteConfigSetting *dialog, const DevCapability *capability)
            = nullptr;
    unsigned flags = 0;
    // Runs once right after the page was made (or null).
    void (*created)(RemoteConfigSetting *dialog, RemoteCfg_Widget *page) = nullptr;
};

struct RemoteConfigReplyRow
{
    enum Flag : unsigned {
        Store = 1,    // parsed into the configuration cache first; the row runs only when it parsed
        ShowPage = 2, // the page is shown after the action (its wait ends)
        StartPreview = 4,   // then its preview starts, while the dialog is on screen
        SetAnswer = 8,      // the device's answer to the page's save of this number: the row
                            // runs only for a save still waiting; a refusal reports failure
        ReportSuccess = 16, // a set answer shows "Configuration successe"
        SuccessWords = 32   // with ReportSuccess: "Success" / "Configuration success" instead
    };

    int cmd = 0;    // plain command number
    int pageId = 0; // the page that must be the current one; 0: none needed (page null)
    unsigned flags = 0;
    // What the reply does for the page (or null).
    void (*action)(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *xml, int cmd)
            = nullptr;
};

struct RemoteConfigTables
{
    QVector<RemoteConfigPageRow> pages; // in the order the pages are made and offered
    QVector<RemoteConfigReplyRow> replies;
};

// The pages and replies of this build.
const RemoteConfigTables &remoteConfigTables();
// The rows of the camera's media pages (RemoteConfigSetting_MediaPages.cpp).
void addMediaPageRows(RemoteConfigTables &tables);

// The capability conditions of the page table, named by what the page needs.
namespace RemoteConfigConditions {
bool cloudHost(const DevCapability &c);      // p2p_function_config
bool smartAnalysis(const DevCapability &c);  // RegionDetection or CrossBoundaryDetection
bool inputAlarm(const DevCapability &c);     // gpio_input
bool pictureCapture(const DevCapability &c); // picture_capture
bool audio(const DevCapability &c);          // audio_support
bool fillLight(const DevCapability &c);      // one of the three light boards
bool privacyMask(const DevCapability &c);    // video_mask
bool deviceLog(const DevCapability &c);      // log (cleared by no_log)
} // namespace RemoteConfigConditions
