/*
 * Builds the waiting page: one top-aligned label in a vertical layout, whose text setText and text
 * write and read.
 */
#include "remotecfg/NDX_Wait_Widge.h"

#include <QLabel>
#include <QVBoxLayout>

NDX_Wait_Widge::NDX_Wait_Widge(QWidget *parent)
    : RemoteCfg_Widget(parent)
{
    initUI();
}

void NDX_Wait_Widge::initUI()
{
    // Each part is created only when missing, so another initUI call adds no second label or
    // layout.
    if (!m_lblText) {
        m_lblText = new QLabel(tr("Get System Config Information..."), this);
        m_lblText->setObjectName(QStringLiteral("waitText"));
    }
    if (!m_layout) {
        m_layout = new QVBoxLayout;
        m_layout->setContentsMargins(25, 25, 25, 0);
        m_layout->addWidget(m_lblText, 0);
        m_layout->setAlignment(Qt::AlignTop);
        setLayout(m_layout);
    }
}

void NDX_Wait_Widge::setText(const QString &text)
{
    m_lblText->setText(text);
}

QString NDX_Wait_Widge::text() const
{
    return m_lblText->text();
}
