// A device's XML answer whose root is "RESPONSE_PARAM".
#pragma once

#include "common/DeviceReply.h"

#include <QDomDocument>
#include <QDomElement>

// Parses text (UTF-8, through the device reply guard) into *doc and returns
// its root element; a null element when the text is null, refused, not XML,
// or its root is not "RESPONSE_PARAM". Texts come cut to the shown-text size
// unless they are only searched (ReplyTexts::Whole).
inline QDomElement
responseParamRoot(const char *text, QDomDocument *doc, ReplyTexts texts = ReplyTexts::Shown)
{
    if (!parseDeviceReply(doc, text, replyAsUtf8, texts))
        return QDomElement();
    QDomElement root = doc->documentElement();
    if (root.tagName() != QLatin1String("RESPONSE_PARAM"))
        return QDomElement();
    return root;
}
