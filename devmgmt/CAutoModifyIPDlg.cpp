#include "devmgmt/CAutoModifyIPDlg.h"

#include <QPushButton>

CAutoModifyIPDlg::CAutoModifyIPDlg(QWidget *parent) : DropShadowWidget(parent)
{
    setModal(true);
    resize(400, 160);
    auto *close = new QPushButton(tr("Close"), this);
    close->setGeometry(300, 120, 80, 24);
    connect(close, SIGNAL(clicked()), this, SLOT(reject()));
}

CAutoModifyIPDlg::~CAutoModifyIPDlg() = default;

void CAutoModifyIPDlg::setDevices(const QList<SearchResultRow> &rows, LiveDevice *devices, int count)
{
    m_rows = rows;
    m_devices = devices;
    m_count = count;
}
