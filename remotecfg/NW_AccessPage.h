// What the ADSL, DDNS, PPTP, platform and Wi-Fi pages share. The remote
// configuration dialog does not host these pages: whoever shows one gives it
// the camera's log-in handle (getRemoteConfigCmd, which asks for the page's
// block) and hands it every message of that camera (onDeviceReply). The page
// then keeps its own requests and saves:
//   - its block's reply goes into the configuration cache and the form is
//     filled from the cache only when it parsed; a refused or damaged reply
//     leaves the form as it was and says so;
//   - a save is reported when the camera answers it (success, or failure for
//     a refusal); a save the library cannot send is reported at once.
// Password and key edits echo as passwords and are emptied by dialogClosed.
//
// GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QList>

class QLineEdit;

class NW_AccessPage : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit NW_AccessPage(QWidget *parent);

    // Remembers the handle and asks for the page's block.
    void getRemoteConfigCmd(int loginHandle) override;
    // One message of a camera (type word with the failure bit, text).
    // Messages of another handle and numbers the page did not ask for
    // change nothing.
    void onDeviceReply(int loginHandle, int type, const char *xml);
    // Fills the form from the cache after the reply of cmd parsed.
    virtual void onRefreshUI(int cmd) = 0;
    void dialogClosed() override;
    bool saveAnswered(int cmd, bool accepted) override;

    // The number of the save waiting for its answer (0: none).
    int pendingSave() const { return m_pendingSave; }

protected:
    // The block the page asks for (and reloads from).
    virtual int blockCommand() const = 0;
    // A reply the page handles besides its block (the Wi-Fi search); true
    // when it took it.
    virtual bool takeReply(int cmd, bool failed, const char *xml) { return false; }
    // The page's own words for an accepted save: title and text.
    virtual QString successTitle() const;
    virtual QString successText() const;
    // Sends a set text; the answer is reported by saveAnswered.
    int sendSave(int cmd, const QByteArray &text);
    // A password or key edit: password echo, emptied when the dialog closes.
    QLineEdit *secretEdit(QWidget *parent, int maxLength, int width);

private:
    int m_pendingSave = 0;
    QList<QLineEdit *> m_secretEdits;
};
