/*
 * Supplies the widget factories every configuration page builds its form from. A group box holds a
 * grid that ConfigGroup fills row by row, top to bottom. A ButtonHolder lines up skinned buttons
 * and stretches in one row. layOutConfigPage then stacks the boxes and the holder into the page's
 * column. The number readers at the end parse digits by hand, so overflow is caught instead of
 * wrapping.
 */
#include "remotecfg/ConfigPageKit.h"

#include "common/Globals.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include <climits>
#include <string>

QString configSkinPath(const QString &name)
{
    // g_appDir takes precedence; programDir() is used only while g_appDir is empty.
    const QString dir = g_appDir.isEmpty() ? programDir() : g_appDir;
    return dir + QStringLiteral("/Skin/Default/MainWinodw/") + name;
}

PushButton *makeSkinButton(QWidget *parent, const QString &caption, int width, int height)
{
    auto *button = new PushButton(parent);
    button->setCaption(caption);
    button->setSkinImage(configSkinPath(QStringLiteral("mw_button")));
    button->setFixedSize(width, height);
    return button;
}

QGroupBox *makeConfigBox(QWidget *parent, const QString &title, int width, int height)
{
    auto *box = new QGroupBox(title, parent);
    box->setFixedSize(width, height);
    setConfigBoxTitleStyle(box);
    return box;
}

void setConfigBoxTitleStyle(QGroupBox *box)
{
    box->setStyleSheet(QStringLiteral("QGroupBox::title{color:green;}"));
}

ConfigGroup makeConfigGroup(QWidget *parent, const QString &title, int width, int height)
{
    ConfigGroup group;
    group.box = makeConfigBox(parent, title, width, height);
    auto *layout = new QVBoxLayout(group.box);
    group.grid = new QGridLayout;
    layout->addLayout(group.grid);
    // The second, empty grid sits under the one that rows go into. The stretch keeps both grids at
    // the top of the fixed-size box.
    layout->addLayout(new QGridLayout);
    layout->addStretch();
    return group;
}

void ConfigGroup::addRow(const QString &caption, QWidget *control)
{
    grid->addWidget(new QLabel(caption, box), rows, 0);
    grid->addWidget(control, rows, 1);
    // rows counts only the rows added here; addSpacerColumn reads it to size its span.
    ++rows;
}

void ConfigGroup::addSpacerColumn()
{
    // The label spans column 2 from row 0 over every row added, and at least one row, so with no
    // rows it still takes one cell.
    grid->addWidget(new QLabel(QString(), box), 0, 2, qMax(rows, 1), 1);
}

PushButton *
ButtonHolder::addButton(const QString &caption, const char *objectName, int width, int height)
{
    PushButton *button = makeSkinButton(widget, caption, width, height);
    button->setObjectName(QLatin1String(objectName));
    row->addWidget(button);
    return button;
}

void ButtonHolder::addStretch(int factor)
{
    row->addStretch(factor);
}

ButtonHolder makeButtonHolder(QWidget *page, int width, int height)
{
    ButtonHolder holder;
    holder.widget = new QWidget(page);
    holder.widget->setFixedSize(width, height);
    holder.row = new QHBoxLayout(holder.widget);
    return holder;
}

QVBoxLayout *layOutConfigPage(QWidget *page, std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    for (QWidget *widget : widgets)
        if (widget)
            layout->addWidget(widget);
    layout->addWidget(new QWidget(page));
    layout->addSpacing(20);
    return layout;
}

QComboBox *makeSwitchCombo(QWidget *parent, int width)
{
    auto *combo = new QComboBox(parent);
    combo->addItem(QCoreApplication::translate("QWidget", "Disable"));
    combo->addItem(QCoreApplication::translate("QWidget", "Enable"));
    combo->setFixedWidth(width);
    return combo;
}

QLineEdit *makeLineEdit(QWidget *parent, int maxLength, int width, QValidator *validator)
{
    auto *edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Normal);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setFixedWidth(width);
    if (validator) {
        // Reparenting hands the validator to the edit, so it is deleted with the edit whatever
        // parent the caller gave.
        validator->setParent(edit);
        edit->setValidator(validator);
    }
    return edit;
}

QValidator *makeIpv4Validator(QObject *parent)
{
    // Each alternative of a part accepts 0-199 (up to three digits), 200-249 or 250-255, so "256"
    // fails.
    static const QString part = QStringLiteral("([01]?\\d\\d?|2[0-4]\\d|25[0-5])");
    const QRegExp pattern(QStringLiteral("^") + part + QStringLiteral("\\.") + part
                                  + QStringLiteral("\\.") + part + QStringLiteral("\\.") + part
                                  + QStringLiteral("$"),
                          Qt::CaseSensitive,
                          QRegExp::RegExp);
    return new QRegExpValidator(pattern, parent);
}

QValidator *makeNumberValidator(QObject *parent)
{
    return new QRegExpValidator(
            QRegExp(QStringLiteral("[1-9][0-9]+$"), Qt::CaseSensitive, QRegExp::RegExp), parent);
}

int leadingNumber(const QString &text)
{
    long long value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // value is a long long, so the check below sees it pass INT_MAX before it could wrap.
        // "123abc" gives 123, and "9999999999" gives INT_MAX.
        value = value * 10 + (c.unicode() - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return int(value);
}

int decimalValue(const std::string &text)
{
    if (text.empty())
        return 0;
    long long value = 0;
    for (const char c : text) {
        // Unlike leadingNumber, any non-digit or overflow makes the whole result 0, so "12a" and
        // "3000000000" both give 0.
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return 0;
    }
    return int(value);
}
