#include "remotecfg/AccessPageForm.h"

#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

AccessPageForm::AccessPageForm(QWidget *page, const QString &title, int width, int height)
    : m_page(page)
    , m_group(makeConfigGroup(page, title, width, height))
{
    m_group.grid->setContentsMargins(10, 0, 60, 0);
}

void AccessPageForm::addRow(const QString &caption, const char *name, QWidget *control)
{
    control->setObjectName(QLatin1String(name));
    m_group.addRow(caption, control);
}

QComboBox *AccessPageForm::switchRow(const QString &caption, const char *name)
{
    QComboBox *combo = makeSwitchCombo(m_group.box);
    addRow(caption, name, combo);
    return combo;
}

QComboBox *
AccessPageForm::comboRow(const QString &caption, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(m_group.box);
    combo->addItems(items);
    combo->setFixedWidth(200);
    addRow(caption, name, combo);
    return combo;
}

void AccessPageForm::finish(const QString &saveCaption)
{
    m_group.addSpacerColumn();
    auto *buttons = new QWidget(m_page);
    buttons->setFixedSize(200, 50);
    m_save = makeSkinButton(buttons, saveCaption);
    m_save->setObjectName(QStringLiteral("save"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_save);
    buttonRow->addStretch(16);

    auto *layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_group.box);
    layout->addWidget(buttons);
    layout->addWidget(new QWidget(m_page));
    layout->addSpacing(20);
}
