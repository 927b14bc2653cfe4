// Pieces every configuration page builds its form from, so the pages look
// alike: the skinned buttons, the titled group boxes, the Disable/Enable
// switches, the footer under a page's boxes (the holder of its buttons, the
// column, the filler), the validators of the address and number edits, and
// the reading of numbers the way the pages check them.
//
// GUI thread only.
#pragma once

#include <QString>

#include <initializer_list>
#include <string>

class PushButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QObject;
class QValidator;
class QVBoxLayout;
class QWidget;

// <program folder>/Skin/Default/MainWinodw/<name>
QString configSkinPath(const QString &name);

// A PushButton with the "mw_button" skin, the caption and a fixed size.
PushButton *
makeSkinButton(QWidget *parent, const QString &caption, int width = 75, int height = 23);

// A page's framed box: its title in green, a fixed size, no layout yet.
QGroupBox *makeConfigBox(QWidget *parent, const QString &title, int width, int height);
// Shows the title of a page's box in green, as makeConfigBox does.
void setConfigBoxTitleStyle(QGroupBox *box);

// A group box with the title, a fixed size and a green title, holding a
// vertical layout with a grid (returned), an empty second grid and a stretch.

struct ConfigGroup
{
    QGroupBox *box = nullptr;
    QGridLayout *grid = nullptr;
    int rows = 0; // rows added by addRow

    // The next row: a caption in column 0, the control in column 1.
    void addRow(const QString &caption, QWidget *control);
    // The empty label right of the controls, over the rows added.
    void addSpacerColumn();
};
ConfigGroup makeConfigGroup(QWidget *parent, const QString &title, int width, int height);

// The holder of a page's buttons under its boxes: a widget of fixed size
// whose buttons and stretches sit in one row, in the order they are added.
struct ButtonHolder
{
    QWidget *widget = nullptr;
    QHBoxLayout *row = nullptr;

    // A skinned button (makeSkinButton) with the object name, next in the row.
    PushButton *
    addButton(const QString &caption, const char *objectName, int width = 75, int height = 23);
    void addStretch(int factor = 0);
};
ButtonHolder makeButtonHolder(QWidget *page, int width = 200, int height = 50);

// The column a page is laid out in: margins of 5 pixels, the widgets top to
// bottom (the boxes, then the buttons or their holder; null ones are left
// out), an empty filler widget and 20 pixels of spacing under it.
QVBoxLayout *layOutConfigPage(QWidget *page, std::initializer_list<QWidget *> widgets);

// A combo box of fixed width with the items "Disable" (0) and "Enable" (1),
// translated in the context "QWidget".
QComboBox *makeSwitchCombo(QWidget *parent, int width = 200);

// A line edit with normal echo, the maximum length (0: Qt's default), a fixed
// width and an optional validator (owned by the edit).
QLineEdit *makeLineEdit(QWidget *parent, int maxLength, int width, QValidator *validator = nullptr);

// "^([01]?\d\d?|2[0-4]\d|25[0-5])\.(...)\.(...)\.(...)$": four numbers 0-255.
QValidator *makeIpv4Validator(QObject *parent);
// "[1-9][0-9]+$": numbers of two or more digits without a leading zero.
QValidator *makeNumberValidator(QObject *parent);

// The value of the leading decimal digits of a text (0 when it starts with
// none), saturated at 2^31 - 1, as the pages read ports, sizes and MTUs.
int leadingNumber(const QString &text);
// The whole text as a decimal number (leading zeros allowed, nothing else);
// 0 for anything else.
int decimalValue(const std::string &text);
