// Input helpers shared by the device management dialogs: the validators of
// their line edits, the length test of texts bound for 32-byte fields and
// the close button's skin.
#pragma once

#include <QString>

class QObject;
class QPushButton;
class QValidator;

// Accepts any text without CJK unified ideographs (U+4E00 to U+9FA5).
QValidator *newNoIdeographValidator(QObject *parent);
// Accepts what may become a strict dotted IPv4 address while typing (no
// leading zeros, parts 0-255). The final test is parseIpv4.
QValidator *newIpv4Validator(QObject *parent);
// One or more decimal digits.
QValidator *newDigitsValidator(QObject *parent);

// True when the text's UTF-8 form and a terminator fit a 32-byte field.
bool fitsTextField(const QString &text);

// The close button's skin ("mw_close.png", hover image, "mw_closeA.png").
void styleCloseButton(QPushButton *button,
                      const QString &hoverImage = QStringLiteral("mw_closeA.png"));
