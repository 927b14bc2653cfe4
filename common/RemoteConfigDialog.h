// The remote configuration dialog as the main window uses it: built for one
// logged-in device, filled by initDevice, run modally. initDevice claims the
// device's replies (device/ReplyRoute.h), which then come to
// onRemoteConfigReply until the main window replaces the dialog.
#pragma once

#include <QDialog>

class RemoteConfigDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    ~RemoteConfigDialog() override = default;

    // Builds the page tree for the device and requests its configuration.
    virtual void initDevice(int loginHandle) = 0;
    // A device reply: the log-in handle it came from (replies of other
    // devices are the dialog's to drop), the text and the full message type
    // (failure bit included).
    virtual void onRemoteConfigReply(int loginHandle, const char *xml, int type) = 0;
};
