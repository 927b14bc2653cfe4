// The NVR settings dialog: one recorder's own settings pages behind a
// two-level hover navigation (five category labels across the top, up to
// six item labels down the left). Entering an item shows its page and asks
// the recorder for the page's blocks through the core's call table
// (DeviceConfigCmd); while shown, the dialog claims the replies of every
// device (device/ReplyRoute.h) and takes them through dispatchResponse,
// which passes only the current recorder's replies to the page that parses
// them. Pages see the dialog only as their NvrPageHost and tell it what
// other pages need through signals. Saves report the recorder's answer
// through the dialog's one result box. The live-view grid owns one dialog,
// hidden, and reuses it for every recorder. GUI thread only.
#pragma once

#include "nvrconfig/NvrPageHost.h"
#include "widgets/DropShadowWidget.h"

#include <QString>
#include <QVector>

#include <array>

class NvrConfigPage;
class NvrReplyWait;
class NvrResultBox;
class QGroupBox;
class QLabel;
class QNvrWebMessageBox;
class QPushButton;
class QSysConfigLabel;
struct LiveDevice;

class CNVRConfig : public DropShadowWidget, public NvrPageHost
{
    Q_OBJECT
public:
    static constexpr int kPageSlots = 10;
    static constexpr int kCategoryLabels = 5;
    static constexpr int kItemLabels = 6;
    static constexpr int kFrameLines = 5;

    struct ConfigNavItem
    {
        int number = 0;
        QString text; // translated once, at construction
    };

    explicit CNVRConfig(QWidget *parent = nullptr);
    ~CNVRConfig() override;

    // Places every widget, opens category 0 with item 1 (no request: no
    // recorder yet) and lays out each page.
    void layoutPages();
    // The recorder (a registry record, not owned) and the channel the pages
    // work on. The pages forget the previous recorder, saves still waiting
    // for it are dropped and its cloud password is wiped.
    void setCurrentDevice(LiveDevice *recorder, int channel);
    // Stores the category without redrawing (callers pass -1 so that the
    // next selectCategory always takes effect).
    void setCurrentCategory(int category);
    // Switches to a category and opens its first item; nothing when it is
    // current already.
    void selectCategory(int category);
    // One reply from the main window: its text, its full type word and the
    // log-in it came from (0 for a platform message; those are matched by
    // the CloudID they carry). Settles a waiting save of that number, then
    // hands a reply of the current recorder to the page that parses it.
    // Returns the parser's result, -1 when the reply went nowhere.
    int dispatchResponse(const char *xml, int type, int loginHandle);
    // A reply comes from the current recorder: its log-in (> 0), or for the
    // platform's device information (3030) the CloudID inside the text.
    bool isFromCurrentDevice(const char *xml, int type, int loginHandle) const;

    LiveDevice *currentDevice() const override { return m_device; }
    int currentChannel() const { return m_channel; }
    int currentCategory() const { return m_category; }
    int currentItem() const { return m_item; }
    // The current recorder's log-in handle, -1 without a recorder.
    int currentLoginHandle() const override;
    // Requests of an opened item still waiting for their gap.
    int requestsDue() const { return m_requestsDue; }
    // A recorder is set and logged in (handle > 0): the pages' save test.
    bool hasLoggedInDevice() const override { return currentLoginHandle() > 0; }

    QNvrWebMessageBox *messageBox() const { return m_messageBox; }
    NvrResultBox *resultBox() const override { return m_resultBox; }
    void awaitReply(const NvrConfigPage *page, int replyType, int sendResult) override;
    // The requests that fill the page on show; the channel pages add theirs.
    NvrReplyWait *replyWait() const { return m_replyWait; }
    // The line under the page that says a request failed; hidden otherwise.
    QLabel *replyNotice() const { return m_replyNotice; }
    // The current recorder's cloud password from its 2515 reply; empty until
    // it came. Never logged.
    const QString &cloudPassword() const { return m_cloudPassword; }
    void setCloudPassword(const QString &password) { m_cloudPassword = password; }

    // Widgets, for the pages' owner pointer and for tests.
    QSysConfigLabel *categoryLabel(int i) const { return m_categoryLabels[size_t(i)]; }
    QSysConfigLabel *itemLabel(int i) const { return m_itemLabels[size_t(i)]; }
    QLabel *frameLine(int i) const { return m_frameLines[size_t(i)]; }
    QPushButton *closeButton() const { return m_closeButton; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QWidget *pageInSlot(int slot) const;
    // The page an item shows; null for an item without a page.
    QWidget *pageOfItem(int item) const;
    template<class Page> Page *page() const
    {
        for (QWidget *w : m_pages) {
            if (auto *p = qobject_cast<Page *>(w))
                return p;
        }
        return nullptr;
    }
    // The items of a category (empty for other numbers).
    const QVector<ConfigNavItem> &itemsOf(int category) const;

    static bool isCategory(int number);
    // The slot of an item's page, -1 for none.
    static int slotOfItem(int item);

public slots:
    void onCloseBtnClicked();

protected:
    void customEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Route;
    static const Route *routeOf(int type);

    void changeCategory(int category);
    void openItemPage(int item);
    void highlightCategory(int category);
    void highlightItem(int item);
    void showItemLabels(int category);
    // Sends an item's requests in order, the later ones after their gaps.
    void sendItemRequests(int item);
    void sendRequest(int command, int kind, const char *param);
    void wipeCloudPassword();
    // Builds or hides the pairing code from what the current recorder's
    // replies gave: its cloud id and its cloud password.
    void updatePairingCode();
    // A reply of the current recorder failed: its page lets go of what an
    // earlier one showed.
    void takeBackFailedReply(int replyType);

    QLabel *m_titleLabel = nullptr;                   // child
    QGroupBox *m_pageArea = nullptr;                  // child, hidden: the page area's reference
    QNvrWebMessageBox *m_messageBox = nullptr;        // child
    NvrResultBox *m_resultBox = nullptr;              // child
    NvrReplyWait *m_replyWait = nullptr;              // child
    QLabel *m_replyNotice = nullptr;                  // child, above the pages
    QPushButton *m_closeButton = nullptr;             // child
    std::array<QLabel *, kFrameLines> m_frameLines{}; // children
    std::array<QSysConfigLabel *, kCategoryLabels> m_categoryLabels{};
    std::array<QSysConfigLabel *, kItemLabels> m_itemLabels{};
    std::array<QWidget *, kPageSlots> m_pages{};           // children; null: no page in that slot
    std::array<NvrConfigPage *, kPageSlots> m_pageHooks{}; // the same pages
    QVector<ConfigNavItem> m_items[6];                     // categories 0, 4, 7, 9, 11, 14

    LiveDevice *m_device = nullptr; // not owned; the registry's record
    int m_channel = 0;
    int m_category = -1;
    int m_item = 0;
    quint64 m_deviceGeneration
            = 0; // bumped per recorder: requests still due for an older one are dropped
    QString m_cloudPassword;
    int m_requestsDue = 0;
};
