// What a page checks before it sends, and what it sends for the controls the
// operator cannot change. A typed field is checked against its own label's
// range and type, and a refusal names the field. A control that is hidden or
// disabled is never checked: the page sends back what the device gave for
// it. A combo box whose device value matches none of its items shows it as a
// selected item "Other (value)", and the value goes back unchanged until the
// operator picks another item.
//
// GUI thread only.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// True when the operator can see and change the control on its page: shown
// within the page and enabled there (whether the page itself is on screen
// does not matter).
bool operatorCanChange(const QWidget *control, const QWidget *page);

// The largest number a field reads (nine digits): as maximum, a field with
// no upper bound of its own.
constexpr int kLargestNumberField = 999999999;

// A whole number typed in the edit within [minimum, maximum]. Otherwise the
// edit takes the focus, "Error" / "<field>: enter a whole number from
// <minimum> to <maximum>." (or "... of at least <minimum>." without an upper
// bound) is shown and the result is false.
bool requireNumberField(
        QWidget *page, QLineEdit *edit, const QString &field, int minimum, int maximum, int &value);

// A port as the port labels give it ("80,1000-65535"): the port's own
// number or a whole number from 1000 to 65535; otherwise as above with
// "<field>: enter <fixed> or a whole number from 1000 to 65535.".
bool requirePortField(QWidget *page, QLineEdit *edit, const QString &field, int fixed, int &value);

// A server address: a strict dotted IPv4 address, or a host name (labels of
// letters, digits and '-' joined by dots, not all digits). Otherwise
// "<field>: enter an IPv4 address or a host name." and false.
bool requireServerField(QWidget *page, QLineEdit *edit, const QString &field);
bool isServerAddress(const QString &text);

// Shows a device value the combo has no item for: one more item, "Other
// (value)", selected. It stays while selected (a later call replaces it) and
// goes once another item is selected.
void showUnlistedValue(QComboBox *combo, const QString &value);

// True while the combo's selected item is the "Other (value)" one.
bool showsUnlistedValue(const QComboBox *combo);

// The selected item's place among the combo's own items: -1 for none and for
// the "Other (value)" item.
int listedIndex(const QComboBox *combo);

// The number of the combo's own items (without the "Other (value)" one).
int listedCount(const QComboBox *combo);

// The selected item's text, or for the "Other (value)" item the device's
// value as it came.
QString shownValue(const QComboBox *combo);
