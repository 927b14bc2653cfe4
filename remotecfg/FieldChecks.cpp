/*
 * Checks the values typed into configuration fields and lets combo boxes show a device value that
 * is not in their list. Each require function either returns true, or focuses the edit, shows a
 * translated error box through showConfigMessage and returns false, so callers can chain the
 * checks and stop at the first failure. The unlisted-value functions append one marked item to a
 * combo and keep at most one such item. They drop it once another item is selected, and map the
 * current index back to a position among the listed items.
 */
#include "remotecfg/FieldChecks.h"

#include "common/Ipv4Text.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>

namespace {

// Always returns false, so a check can end with return refuse(...).
bool refuse(QWidget *page, QLineEdit *edit, const QString &message)
{
    if (edit)
        edit->setFocus();
    showConfigMessage(page, QCoreApplication::translate("FieldChecks", "Error"), message);
    return false;
}

} // namespace

bool operatorCanChange(const QWidget *control, const QWidget *page)
{
    // Both are judged relative to the page: a hidden or disabled ancestor up to the page counts,
    // and one above the page does not.
    return control && page && control->isVisibleTo(page) && control->isEnabledTo(page);
}

bool requireNumberField(
        QWidget *page, QLineEdit *edit, const QString &field, int minimum, int maximum, int &value)
{
    if (edit && readBoundedNumber(edit->text(), minimum, maximum, value))
        return true;
    // At or above kLargestNumberField the message gives only the minimum; below it, the message
    // gives both bounds.
    if (maximum >= kLargestNumberField)
        return refuse(page,
                      edit,
                      QCoreApplication::translate("FieldChecks",
                                                  "%1: enter a whole number of at least %2.")
                              .arg(field)
                              .arg(minimum));
    return refuse(
            page,
            edit,
            QCoreApplication::translate("FieldChecks", "%1: enter a whole number from %2 to %3.")
                    .arg(field)
                    .arg(minimum)
                    .arg(maximum));
}

bool requirePortField(QWidget *page, QLineEdit *edit, const QString &field, int fixed, int &value)
{
    int port = 0;
    // Example with fixed 80: 80 and 8080 pass, while 443 and 0 fail. A failure leaves value
    // unchanged.
    if (edit && readBoundedNumber(edit->text(), 1, 65535, port)
        && (port == fixed || port >= 1000)) {
        value = port;
        return true;
    }
    return refuse(page,
                  edit,
                  QCoreApplication::translate("FieldChecks",
                                              "%1: enter %2 or a whole number from 1000 to 65535.")
                          .arg(field)
                          .arg(fixed));
}

bool isServerAddress(const QString &address)
{
    // 253 and 63 are the DNS limits on a whole name and on one label.
    if (address.isEmpty() || address.size() > 253)
        return false;
    bool onlyDigitsAndDots = true;
    for (const QChar c : address)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            onlyDigitsAndDots = false;
    // Numbers and dots are an address: it must be a whole one.
    if (onlyDigitsAndDots)
        return parseIpv4(address);
    // Text of only digits and dots never reaches this loop, so "10.0.0" is judged by parseIpv4
    // alone. "cam-1.example" passes, while "-cam.example", "a..b" (an empty label) and "cam_1"
    // fail.
    for (const QString &label : address.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-'))
            || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                            || c == QLatin1Char('-');
            if (!ok)
                return false;
        }
    }
    return true;
}

bool requireServerField(QWidget *page, QLineEdit *edit, const QString &field)
{
    if (edit && isServerAddress(edit->text()))
        return true;
    return refuse(
            page,
            edit,
            QCoreApplication::translate("FieldChecks", "%1: enter an IPv4 address or a host name.")
                    .arg(field));
}

namespace {

// The item role that marks the one item standing for a device value: it holds
// the value as the device gave it.
constexpr int kUnlistedValueRole = Qt::UserRole + 0x4f54;

// Widens the combo (never narrows it) so that its box shows the text whole.
void makeRoomFor(QComboBox *combo, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.currentText = text;
    const QFontMetrics metrics = combo->fontMetrics();
    const QSize contents(metrics.horizontalAdvance(text), metrics.height());
    // needed is the width the style gives a combo box showing this text, frame and arrow included.
    const int needed = combo->style()
                               ->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo)
                               .width();
    if (combo->maximumWidth() < needed)
        combo->setMaximumWidth(needed);
    if (combo->minimumWidth() < needed)
        combo->setMinimumWidth(needed);
}

int unlistedRow(const QComboBox *combo)
{
    // Scans from the end, where showUnlistedValue appends the marked item; returns -1 when no item
    // carries the role.
    for (int row = combo->count() - 1; row >= 0; --row)
        if (combo->itemData(row, kUnlistedValueRole).isValid())
            return row;
    return -1;
}

} // namespace

void showUnlistedValue(QComboBox *combo, const QString &value)
{
    if (!combo)
        return;
    const int old = unlistedRow(combo);
    // The old marked item is removed first, so the combo never holds two.
    if (old >= 0)
        combo->removeItem(old);
    const QString text = QCoreApplication::translate("FieldChecks", "Other (%1)").arg(value);
    makeRoomFor(combo, text);
    combo->addItem(text);
    const int row = combo->count() - 1;
    combo->setItemData(row, value, kUnlistedValueRole);
    // Once the operator (or a later reply) selects a listed item, the
    // device's value is no longer on offer.
    if (!combo->property("korvaneUnlistedWatch").toBool()) {
        combo->setProperty("korvaneUnlistedWatch", true);
        QObject::connect(combo,
                         QOverload<int>::of(&QComboBox::currentIndexChanged),
                         combo,
                         [combo](int index) {
                             const int at = unlistedRow(combo);
                             // Any other selection removes the marked row; selecting the marked
                             // row itself keeps it.
                             if (at >= 0 && at != index)
                                 combo->removeItem(at);
                         });
    }
    // The index is set after the handler is connected, so the marked item becomes current and,
    // being the selection, stays.
    combo->setCurrentIndex(row);
}

bool showsUnlistedValue(const QComboBox *combo)
{
    return combo && combo->currentIndex() >= 0
           && combo->itemData(combo->currentIndex(), kUnlistedValueRole).isValid();
}

int listedIndex(const QComboBox *combo)
{
    if (!combo || showsUnlistedValue(combo))
        return -1;
    const int index = combo->currentIndex();
    const int unlisted = unlistedRow(combo);
    // Rows after the marked item move down by one: with the marked item at row 2, current row 4
    // gives 3.
    return unlisted >= 0 && index > unlisted ? index - 1 : index;
}

int listedCount(const QComboBox *combo)
{
    if (!combo)
        return 0;
    return combo->count() - (unlistedRow(combo) >= 0 ? 1 : 0);
}

QString shownValue(const QComboBox *combo)
{
    if (!combo)
        return QString();
    if (showsUnlistedValue(combo))
        return combo->itemData(combo->currentIndex(), kUnlistedValueRole).toString();
    return combo->currentText();
}
