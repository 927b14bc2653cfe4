// The automatic address-change dialog of the first-run search: it is given
// the found devices that lie outside this computer's subnets together with
// the array of device records built from the search. Re-addressing the
// devices (free addresses found by a ping sweep, ZK_SetSearchedDeviceNet)
// comes with the device-management work; so far the dialog only keeps the
// rows and is run and closed. GUI thread only.
#pragma once

#include "devmgmt/SearchResultRow.h"
#include "widgets/DropShadowWidget.h"

#include <QList>

struct LiveDevice;

class CAutoModifyIPDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit CAutoModifyIPDlg(QWidget *parent = nullptr);
    ~CAutoModifyIPDlg() override;

    void setDevices(const QList<SearchResultRow> &rows, LiveDevice *devices, int count);

    const QList<SearchResultRow> &rows() const { return m_rows; }

private:
    QList<SearchResultRow> m_rows;
    LiveDevice *m_devices = nullptr; // the caller's array, outlives the dialog
    int m_count = 0;
};
