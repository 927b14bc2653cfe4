#include "devconfig/ConfigReply.h"

#include "common/DeviceReply.h"

#include <limits>

ConfigReply::ConfigReply(const char *xml, const char *rootName)
{
    // Qt keeps the part read before an error: a text that is not well-formed
    // (or one the guard refuses) counts as having no root at all, so a
    // cut-short reply changes nothing.
    if (!parseDeviceReply(&m_doc, xml, replyAsLatin1))
        return;
    const QDomElement element = m_doc.documentElement();
    if (element.tagName() == QLatin1String(rootName))
        m_root = element;
}

void ConfigReply::read(const QDomElement &e, std::initializer_list<Field> fields)
{
    for (const Field &f : fields)
        *f.field = text(e, f.attribute);
}

std::string ConfigReply::text(const QDomElement &e, const char *attribute)
{
    return e.attribute(QLatin1String(attribute)).toUtf8().toStdString();
}

int ConfigReply::number(const QDomElement &e, const char *attribute)
{
    bool ok = false;
    const int value = e.attribute(QLatin1String(attribute)).toInt(&ok, 10);
    return ok ? value : 0;
}

long long ConfigReply::leadingNumber(const std::string &text)
{
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return value;
}
