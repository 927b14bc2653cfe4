#include "recording/RecordNotice.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

RecordNotice::RecordNotice(QWidget *parent)
    : QDialog(parent)
{
    setModal(false);
    setWindowTitle(tr("Recording"));
    setObjectName(QStringLiteral("RecordNotice"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(tr("Recording needs your attention:"), this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    m_leftOutLabel = new QLabel(this);
    m_leftOutLabel->setWordWrap(true);
    m_leftOutLabel->hide();
    layout->addWidget(m_leftOutLabel);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("m_listEvents"));
    m_list->setWordWrap(true);
    m_list->setResizeMode(QListView::Adjust); // lines wrap again when the window is resized
    m_list->setSpacing(3);                    // one event apart from the next
    m_list->setAlternatingRowColors(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_list, 1);
    // One answer: the operator has read it.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // However it is put away (OK, Esc, the title bar), what it listed was read.
    connect(this, &QDialog::finished, this, &RecordNotice::empty);
    resize(560, 320);
}

void RecordNotice::tell(const QString &text, const QDateTime &at)
{
    const QString entry
            = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("  ") + text;
    m_list->addItem(entry);
    while (m_list->count() > kMaxEntries) {
        delete m_list->takeItem(0);
        ++m_leftOut;
    }
    if (m_leftOut > 0) {
        m_leftOutLabel->setText(tr("Earlier messages not listed: %1").arg(m_leftOut));
        m_leftOutLabel->show();
    }
    m_list->scrollToBottom();
    ++m_told;
    // Forward on every event; the keyboard only when it comes up anew, so a
    // burst of events does not keep taking the operator's typing away.
    const bool wasShown = isVisible();
    show();
    raise();
    if (!wasShown)
        activateWindow();
    emit told(entry);
}

QStringList RecordNotice::entries() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

void RecordNotice::empty()
{
    m_list->clear();
    m_leftOut = 0;
    m_leftOutLabel->hide();
}
