// Small helpers of the configuration readers over QtXml elements.
#pragma once

#include <QDomElement>
#include <QLatin1String>

// True when the element's tag is the given one.
inline bool isTag(const QDomElement &e, const char *tag)
{
    return e.tagName() == QLatin1String(tag);
}
