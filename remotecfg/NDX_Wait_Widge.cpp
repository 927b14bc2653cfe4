#include "remotecfg/NDX_Wait_Widge.h"

#include <QLabel>
#include <QVBoxLayout>

NDX_Wait_Widge::NDX_Wait_Widge(QWidget *parent) : RemoteCfg_Widget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 25, 25, 0);
    m_label = new QLabel(tr("Get System Config Information..."), this);
    m_label->setObjectName(QStringLiteral("waitText"));
    layout->addWidget(m_label);
    layout->addStretch();
}

void NDX_Wait_Widge::setText(const QString &text)
{
    m_label->setText(text);
}

QString NDX_Wait_Widge::text() const
{
    return m_label->text();
}
