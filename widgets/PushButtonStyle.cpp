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
        return QString();
    }
}

QString
pushButtonStyleSheet(int group, const QString &normal, const QString &pressed, const QString &hover)
{
    const QString folder = skinFolder(group);
    return QStringLiteral("QPushButton {border-image:url(") + folder + normal
           + QStringLiteral("); font-size:12px;} QPushButton:hover:pressed {border-image:url(")
           + folder + pressed
           + QStringLiteral(");font-size:12px;} QPushButton:hover:!pressed {border-image:url(")
           + folder + hover + QStringLiteral(");font-size:12px;} ");
}

void setPushButtonStyle(QPushButton *button,
                        int group,
                        const QString &normal,
                        const QString &pressed,
                        const QString &hover)
{
    if (!button)
        return;
    button->setStyleSheet(pushButtonStyleSheet(group, normal, pressed, hover));
    button->setFocusPolicy(Qt::NoFocus);
}
