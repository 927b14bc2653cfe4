// The plain form of the ADSL, DDNS, PPTP and platform pages, in the style of
// the network pages: one titled group of captioned rows, a Save button below
// (object name "save"). Controls get the object names given.
#pragma once

#include "remotecfg/ConfigPageKit.h"

#include <QGroupBox>
#include <QStringList>

class PushButton;
class QComboBox;
class QVBoxLayout;

class AccessPageForm
{
public:
    AccessPageForm(QWidget *page, const QString &title, int width = 550, int height = 300);

    QGroupBox *box() const { return m_group.box; }
    // A Disable/Enable combo box row.
    QComboBox *switchRow(const QString &caption, const char *name);
    // A combo box row with the items given (already translated).
    QComboBox *comboRow(const QString &caption, const char *name, const QStringList &items);
    template<class T> T *editRow(const QString &caption, const char *name, T *control)
    {
        addRow(caption, name, control);
        return control;
    }
    // The spacer column, the Save button and the page layout.
    void finish(const QString &saveCaption);
    PushButton *saveButton() const { return m_save; }

private:
    void addRow(const QString &caption, const char *name, QWidget *control);

    QWidget *m_page;
    ConfigGroup m_group;
    PushButton *m_save = nullptr;
};
