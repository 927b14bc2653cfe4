// The frameless "Remote Config" dialog of one logged-in camera: a tree of
// categories with one entry per page on the left, the page stack on the
// right. It builds the pages of its tables once, offers those the device's
// capability record allows, and when a page is selected hands it the record,
// lets it send its requests and shows the wait page until the answer.
//
// It is also the dispatcher of the device's replies (the main window hands it
// every device message while it exists): replies of other devices are
// dropped, block replies go to the configuration cache and refresh the page
// that asked when it is still the current one and the reply parsed. Every
// wait ends: on the answer, on a refusal (failure bit) of the awaited number,
// or after the time-out setting (RemoteConfigOptions.h), with a message.
// Saves report the device's answer to the set of the same number; a saved
// network setting runs the network-restart wait that ends with the answer
// to 1027.
//
// GUI thread only (replies arrive as posted events).
#pragma once

#include "common/RemoteConfigDialog.h"
#include "devconfig/DevCapability.h"
#include "remotecfg/RemoteConfigTables.h"

#include <QIcon>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QTimer>

class NDX_Wait_Widge;
class PushButton;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;
class RemoteCfg_Widget;

class RemoteConfigSetting : public RemoteConfigDialog
{
    Q_OBJECT
public:
    // tables: the pages and replies (null: this build's); they must outlive
    // the dialog. The handle is set by initDevice.
    RemoteConfigSetting(QWidget *parent,
                        int loginHandle,
                        const RemoteConfigTables *tables = nullptr);
    ~RemoteConfigSetting() override;

    // Sets the dialog up for one device; the same handle again does nothing.
    void initDevice(int loginHandle) override;
    void onRemoteConfigReply(int loginHandle, const char *xml, int type) override;

    // Set by the network status page when the operator asks it to open the
    // cloud host page; read and cleared by that page when its data arrive.
    bool m_openCloudRequested = false;

    int loginHandle() const { return m_loginHandle; }
    const DevCapability &devCapability() const { return m_devCapability; }
    // The offered pages by id (ascending); not owning.
    const QMap<int, RemoteCfg_Widget *> &pageMap() const { return m_pageMap; }
    RemoteCfg_Widget *page(int id) const { return m_pageMap.value(id); }
    // A page of the table whether offered or not (null when not built).
    RemoteCfg_Widget *builtPage(int id) const { return m_builtPages.value(id); }
    RemoteCfg_Widget *currentPage() const { return m_currentPage; }
    NDX_Wait_Widge *waitPage() const { return m_waitPage; }
    QStackedWidget *pageStack() const { return m_stack; }
    QTreeView *treeView() const { return m_tree; }
    QStandardItemModel *treeModel() const { return m_model; }
    // The tree entry of an offered page (invalid when none).
    QModelIndex indexOfPage(int id) const;
    // Selects an offered page as a click on its tree entry does; false when
    // the page is not offered.
    bool selectPage(int id);

    // What the pages and the reply rows call:
    // Sends a page's set text and waits for the device's answer (the page's
    // saveConfig); the library's result, a failed send reported at once.
    int sendSet(RemoteCfg_Widget *page, int cmd, const QByteArray &text);
    // The same for a system control whose answer decides the result (reboot,
    // recovery, setting the clock).
    int sendControl(RemoteCfg_Widget *page, int cmd, const char *param);
    // A page's request could not be sent: its wait ends at once.
    void requestRefused(RemoteCfg_Widget *page);
    // A page could not use the device's reply: its wait ends with a message.
    void replyUnusable(RemoteCfg_Widget *page);
    // The network-restart wait after a saved network setting: the wait page
    // (when the page is current) until the device answers 1027. newAddress:
    // the address the camera moves to, or empty; the operator is then told to
    // log it in there.
    void startNetworkRestart(RemoteCfg_Widget *page, const QString &newAddress);
    // Shows a page in the stack (ends the wait for it).
    void showPage(RemoteCfg_Widget *page);

    // State for tests.
    bool isWaitingForPage() const { return m_getPending; }
    bool isWaitingForSave() const { return m_save.page != nullptr; }
    bool isRestartingNetwork() const { return m_restart.page != nullptr; }

public slots:
    void onTreeViewTreeClicked(QModelIndex index);
    void onTreeViewDoubleClicked(QModelIndex index) {}
    void onCloseBtnClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Frameless: Qt's record of where the dialog stands is kept right, so
    // combo lists and message boxes open over their controls.
    void showEvent(QShowEvent *event) override;

private:
    enum class WaitShown { None, Request, Restart };
    enum class RestartEnd { Answered, Refused, TimedOut };

    void buildTitleBar();
    void createPages();
    void offerPages();
    void buildTree();
    void requestFirstPage();
    const RemoteConfigPageRow *pageRow(int id) const;
    int pageIdOf(const RemoteCfg_Widget *page) const;
    bool awaits(int pageId, int cmd) const;
    void selectPageAt(const QModelIndex &index);

    // Waits (RemoteConfigSetting_Waits.cpp).
    void beginRequestWait(RemoteCfg_Widget *page);
    void failRequestWait(const QString &text);
    void onRequestTimeout();
    int awaitSave(RemoteCfg_Widget *page, int cmd, int result);
    void endSave(bool reportFailure);
    void onSaveTimeout();
    void endNetworkRestart(RestartEnd how);
    void cancelWaits();
    bool isPageShown(const RemoteCfg_Widget *page) const;

    // Replies (RemoteConfigSetting_Replies.cpp).
    void onFailureReply(int cmd);
    void onSetAnswer(int cmd, const char *xml);

    const RemoteConfigTables *m_tables = nullptr; // not owned

    int m_width = 0;
    int m_height = 0;
    QWidget *m_leftPanel = nullptr;
    QTreeView *m_tree = nullptr;
    QStandardItemModel *m_model = nullptr; // parent the tree
    QStackedWidget *m_stack = nullptr;
    QLabel *m_titleLabel = nullptr;
    PushButton *m_closeButton = nullptr;
    QIcon m_categoryIcon;
    QIcon m_pageIcon;
    DevCapability m_devCapability;
    QMap<int, RemoteCfg_Widget *> m_pageMap;    // offered pages by id; not owning
    QMap<int, RemoteCfg_Widget *> m_builtPages; // every page made, by id; children of the dialog
    int m_loginHandle = -1;                     // -1: not set up
    QHBoxLayout *m_titleLayout = nullptr;
    QHBoxLayout *m_bodyLayout = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_treeRowLayout = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    int m_alarmPageCount = 0;
    bool m_titleBarBuilt = false;
    bool m_connected = false;
    bool m_titleLayoutBuilt = false;
    bool m_sizesFixed = false;
    bool m_pagesBuilt = false;
    bool m_treeBuilt = false;
    NDX_Wait_Widge *m_waitPage = nullptr;
    RemoteCfg_Widget *m_currentPage = nullptr;

    // The wait for the current page's data.
    bool m_getPending = false;
    QTimer m_getTimer;
    WaitShown m_waitShown = WaitShown::None;
    // The save waiting for the device's answer.
    struct PendingSave
    {
        RemoteCfg_Widget *page = nullptr; // null: none
        int cmd = 0;
    } m_save;
    QTimer m_saveTimer;
    // The network restart waiting for the answer to 1027.
    struct PendingRestart
    {
        RemoteCfg_Widget *page = nullptr; // null: none
        QString newAddress;
    } m_restart;
    QTimer m_restartTimer;

    int m_dragX = 0;
    int m_dragY = 0;
    bool m_dragging = false;
};
