/*
 * Builds QPushButton style sheets whose border images come from a skin folder under the program
 * folder. pushButtonStyleRules writes three rules for a selector: the normal look,
 * ":hover:pressed" and ":hover:!pressed", each with a 12px font. setPushButtonStyle applies that
 * sheet to one button.
 */
#include "widgets/PushButtonStyle.h"

#include "common/Globals.h"

#include <QPushButton>

QString skinFolder(int group)
{
    switch (group) {
    case SkinLogin:
        return g_appDir + QStringLiteral("/Skin/Default/Login/");
    case SkinMainWindow:
        return g_appDir + QStringLiteral("/Skin/Default/MainWinodw/");
    case SkinPlayback:
        return g_appDir + QStringLiteral("/Skin/Default/Playback/");
    case SkinPtz:
        return g_appDir + QStringLiteral("/Skin/Default/PTZ/");
    default:
        // An unknown group leaves the folder empty, so the URLs become the bare image names.
        return QString();
    }
}

QString pushButtonStyleRules(const QString &selector,
                             int group,
                             const QString &normal,
                             const QString &pressed,
                             const QString &hover)
{
    const QString folder = skinFolder(group);
    // The pressed image is tied to :hover, so a press held with the cursor moved off the button
    // shows the normal image.
    return selector + QStringLiteral(" {border-image:url(") + folder + normal
           + QStringLiteral("); font-size:12px;} ") + selector
           + QStringLiteral(":hover:pressed {border-image:url(") + folder + pressed
           + QStringLiteral(");font-size:12px;} ") + selector
           + QStringLiteral(":hover:!pressed {border-image:url(") + folder + hover
           + QStringLiteral(");font-size:12px;} ");
}

QString
pushButtonStyleSheet(int group, const QString &normal, const QString &pressed, const QString &hover)
{
    return pushButtonStyleRules(QStringLiteral("QPushButton"), group, normal, pressed, hover);
}

void setPushButtonStyle(QPushButton *button,
                        int group,
                        const QString &normal,
                        const QString &pressed,
                        const QString &hover)
{
    if (!button)
        return;
    // The same sheet again would only polish the button anew.
    const QString sheet = pushButtonStyleSheet(group, normal, pressed, hover);
    if (button->styleSheet() != sheet)
        button->setStyleSheet(sheet);
    // Focus is taken on every call, even when the sheet was already in place.
    button->setFocusPolicy(Qt::NoFocus);
}
