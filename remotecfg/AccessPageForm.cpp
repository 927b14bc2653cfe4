/*
 * Builds a configuration page as one titled group box of captioned rows with a Save button under
 * it. The constructor makes the group, and each row method names its control and puts it on the
 * next grid row. finish must come last: it adds the spacer column over the rows added so far and
 * lays out the page.
 */
#include "remotecfg/AccessPageForm.h"

#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

AccessPageForm::AccessPageForm(QWidget *page, const QString &title, int width, int height)
    : m_page(page)
    , m_group(makeConfigGroup(page, title, width, height))
{
    // The margins are left 10, top 0, right 60 and bottom 0, so the rows keep away from the box's
    // right edge.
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
    ButtonHolder buttons = makeButtonHolder(m_page);
    buttons.addStretch(1);
    m_save = buttons.addButton(saveCaption, "save");
    buttons.addStretch(16);
    layOutConfigPage(m_page, {m_group.box, buttons.widget});
}
