#include "remotecfg/FieldChecks.h"

#include "common/Ipv4Text.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>

namespace {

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
    return control && page && control->isVisibleTo(page) && control->isEnabledTo(page);
}

bool requireNumberField(
        QWidget *page, QLineEdit *edit, const QString &field, int minimum, int maximum, int &value)
{
    if (edit && readBoundedNumber(edit->text(), minimum, maximum, value))
        return true;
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
    if (address.isEmpty() || address.size() > 253)
        return false;
    bool onlyDigitsAndDots = true;
    for (const QChar c : address)
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            onlyDigitsAndDots = false;
    // Numbers and dots are an address: it must be a whole one.
    if (onlyDigitsAndDots)
        return parseIpv4(address);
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

void showUnlistedValue(QComboBox *combo, const QString &value)
{
    if (!combo)
        return;
    combo->setPlaceholderText(QCoreApplication::translate("FieldChecks", "Other (%1)").arg(value));
    combo->setCurrentIndex(-1);
}
