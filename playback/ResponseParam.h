// A device's XML answer whose root is "RESPONSE_PARAM".
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>

// Parses text into *doc and returns its root element; a null element when the
// text is null, not XML, or its root is not "RESPONSE_PARAM".
inline QDomElement responseParamRoot(const char *text, QDomDocument *doc)
{
    if (!text || !doc->setContent(QByteArray(text)))
        return QDomElement();
    QDomElement root = doc->documentElement();
    if (root.tagName() != QLatin1String("RESPONSE_PARAM"))
        return QDomElement();
    return root;
}
