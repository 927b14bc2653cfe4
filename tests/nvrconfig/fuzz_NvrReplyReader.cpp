// libFuzzer target: the recorder reply reader (TinyXML) behind the device
// reply guard. The first byte picks whether bytes ahead of the first '<' are
// passed over; the rest is the reply text.
#include "nvrconfig/NvrReplyReader.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <string>

// The guard's line for each refused reply would flood the output.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("korvane.common.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char *>(data + 1),
                           size - 1); // zero-terminated copy
    NvrXmlElement e;
    if (NvrReplyReader::readFirstElement(text.c_str(), &e, data[0] & 1)) {
        for (const auto &a : e.attributes)
            NvrReplyReader::leadingInt(a.second);
    }
    return 0;
}
