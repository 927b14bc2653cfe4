// The page the dialog shows while a page waits for the device: one label,
// "Get System Config Information..." at first, whose text the dialog changes
// for the network restart and for a failed or unanswered request.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

class QLabel;

class NDX_Wait_Widge : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit NDX_Wait_Widge(QWidget *parent);

    void setText(const QString &text);
    QString text() const;

private:
    QLabel *m_label = nullptr; // owned by the page
};
