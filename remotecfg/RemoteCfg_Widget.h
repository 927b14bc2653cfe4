// The base of every page of the remote configuration dialog. The dialog
// treats all pages alike through it: a title for the category tree, the
// device's capability record handed over before a request, the request of
// the page's configuration, and the start and stop of a live preview.
//
// Pages send their sets through saveConfig, so the dialog reports the
// device's answer of the same number (success, refusal or no answer in
// time). GUI thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

struct DevCapability;
class RemoteConfigSetting;

class RemoteCfg_Widget : public QWidget
{
    Q_OBJECT
public:
    explicit RemoteCfg_Widget(QWidget *parent);
    ~RemoteCfg_Widget() override;

    QString m_title; // the page's entry in the dialog's tree

    // Remembers the device's log-in handle and sends the requests that fill
    // the page. The base sends nothing.
    virtual void getRemoteConfigCmd(int loginHandle);
    // Takes what the page needs of the device's capability record: -1 for a
    // null record (the page's copy unchanged), else 0. The base keeps nothing.
    virtual int setDevCapability(const DevCapability *capability);
    // The page's live preview, where it has one: started after the page was
    // filled while the dialog is on screen, stopped when another page is
    // selected and when the dialog closes. The base has none.
    virtual void startPreview() {}
    virtual void stopPreview() {}
    // The dialog closed: the page drops what it must not keep on screen
    // (passwords typed or received). The base keeps nothing.
    virtual void dialogClosed() {}
    // The device answered a save or control the page sent through the dialog
    // (accepted false: refused, not sent or not answered in time). A page that
    // reports the result itself, or goes on with the next step, returns true;
    // false lets the dialog report it. The base returns false.
    virtual bool saveAnswered(int cmd, bool accepted) { return false; }

    int loginHandle() const { return m_loginHandle; }
    // Sends the network restart (1027) for the page's device; the dialog
    // waits for the answer. The library's result (negative: not sent).
    int restartNetwork();

protected:
    // The dialog the page was made for (the parent given to the
    // constructor; the page stack becomes the page's parent later), or null.
    RemoteConfigSetting *dialog() const;
    // Sends a set text for the page's device. A failed send is reported at
    // once; otherwise the dialog reports the device's answer. The library's
    // result (negative: not sent).
    int saveConfig(int cmd, const QByteArray &text);
    // The same for a system control whose answer is the result.
    int sendControl(int cmd, const char *param = "");
    // Before a save that makes the camera restart its network (its streams
    // stop for a moment): true when the operator said Yes.
    bool askBeforeNetworkRestart();
    // Asks for a block (get) or sends a system control for the page's
    // device; a request that cannot be sent ends the dialog's wait for the
    // page at once. The library's result (negative: not sent).
    int requestBlock(int cmd);
    int requestControl(int cmd, const char *param = "");
    // The page's own copy of a capability record, without the record's
    // preview state (empty view lists, no stream handles): -1 for null.
    static int copyCapability(const DevCapability *capability,
                              std::unique_ptr<DevCapability> &copy);

    int m_loginHandle = -1; // -1 until the dialog asks the page for its data

private:
    RemoteConfigSetting *m_dialog = nullptr; // owns the page (deletes it first)
};
