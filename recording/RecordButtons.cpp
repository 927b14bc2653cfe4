/*
 * Gives record-page buttons their skin. Each common button gets the shared common images and the
 * close cross its own set; the last two images of each set are the same, and a null close button
 * is skipped.
 */
#include "recording/RecordButtons.h"

#include "widgets/PushButtonStyle.h"

#include <QPushButton>

void styleRecordButtons(std::initializer_list<QPushButton *> common, QPushButton *close)
{
    for (QPushButton *button : common)
        setPushButtonStyle(button,
                           SkinMainWindow,
                           QStringLiteral("btnCommon.png"),
                           QStringLiteral("btnCommonA.png"),
                           QStringLiteral("btnCommonA.png"));
    if (close)
        setPushButtonStyle(close,
                           SkinMainWindow,
                           QStringLiteral("mw_close.png"),
                           QStringLiteral("mw_closeA.png"),
                           QStringLiteral("mw_closeA.png"));
}
