// "Version Info" (page 506): the camera's kernel version, file-system
// version and serial number, read-only, from the system controls 1012 and
// 1019 (each reply fills its own fields). GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

class QLineEdit;

class SY_VersionInfor_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit SY_VersionInfor_Widget(QWidget *parent);
    ~SY_VersionInfor_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    // Reply 1012 or 1019; false when it had nothing the page could use.
    bool parseVersionInfo(const char *xml, int cmd);

private:
    void initUI();

    QLineEdit *m_editKernelVersion = nullptr;
    QLineEdit *m_editFileSystemVersion = nullptr;
    QLineEdit *m_editSerialNumber = nullptr;
    bool m_uiBuilt = false;
};
