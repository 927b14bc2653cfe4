// Skin of a plain QPushButton: border images for its normal, pressed and
// hover looks, from one of the skin folders under "<program folder>/Skin/Default/".
#pragma once

#include <QString>

class QPushButton;

enum SkinGroup { SkinLogin = 0, SkinMainWindow = 1, SkinPlayback = 2, SkinPtz = 3 };

// Folder of a skin group with a trailing '/', or "" for an unknown group.
QString skinFolder(int group);

// The style sheet setPushButtonStyle gives a button.
QString pushButtonStyleSheet(int group,
                             const QString &normal,
                             const QString &pressed,
                             const QString &hover);

// The same rules for the buttons a selector names ("VideoFormConsole
// QPushButton#m_btnClose"): one sheet on a parent then styles many buttons
// alike, parsed once for all of them.
QString pushButtonStyleRules(const QString &selector,
                             int group,
                             const QString &normal,
                             const QString &pressed,
                             const QString &hover);

// Gives the button the style sheet and takes the keyboard focus from it.
void setPushButtonStyle(QPushButton *button,
                        int group,
                        const QString &normal,
                        const QString &pressed,
                        const QString &hover);
