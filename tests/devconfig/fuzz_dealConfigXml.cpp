// libFuzzer target: the configuration cache's parsers. The first byte picks
// the reply number among the dispatch table's rows (plus one number the
// table does not have); the rest is the reply text.
#include "devconfig/RemoteConfigData.h"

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
    int count = 0;
    const RemoteConfigData::ReplyRow *rows = RemoteConfigData::replyRows(&count);
    const int pick = data[0] % (count + 1);
    const int cmd = pick < count ? rows[pick].cmd : 999;
    const std::string text(reinterpret_cast<const char *>(data + 1),
                           size - 1); // zero-terminated copy
    RemoteConfigData *cache = RemoteConfigData::instance();
    const int result = cache->dealConfigXml(text.c_str(), cmd);
    if (result > 0 || result < -2)
        __builtin_trap();
    return 0;
}
