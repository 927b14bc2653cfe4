/*
 * Creates the line-edit validators used by the device dialogs, each owned by the given parent,
 * along with the byte-length test for 32-byte fields and the close button's skin.
 */
#include "devmgmt/DialogInput.h"

#include "widgets/PushButtonStyle.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

QValidator *newNoIdeographValidator(QObject *parent)
{
    return new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[^\\x{4E00}-\\x{9FA5}]*")), parent);
}

QValidator *newIpv4Validator(QObject *parent)
{
    // Each part matches 0 to 255 without leading zeros: "255", "249", "199", "42" and "7" pass,
    // while "07" and "256" fail.
    const QString part = QStringLiteral("(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)");
    return new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^%1\\.%1\\.%1\\.%1$").arg(part)), parent);
}

QValidator *newDigitsValidator(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), parent);
}

bool fitsTextField(const QString &text)
{
    // Counts UTF-8 bytes, not characters: 11 CJK characters are 33 bytes and fail, even though
    // there are only 11 of them.
    return text.toUtf8().size() < 32;
}

void styleCloseButton(QPushButton *button, const QString &hoverImage)
{
    setPushButtonStyle(button,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       hoverImage);
}
