// Parse time of each reply template of the configuration cache: the median
// of many parses through dealConfigXml, in microseconds (goal: under 1 ms
// each, as the configuration dialog's opening rests on them).
#include "devconfig/RemoteConfigData.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    const QString folder
            = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KORVANE_REPLY_TEMPLATES);
    constexpr int kRuns = 2000;
    RemoteConfigData *cache = RemoteConfigData::instance();
    int count = 0;
    const RemoteConfigData::ReplyRow *rows = RemoteConfigData::replyRows(&count);
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        QFile f(folder + QString("/%1.xml").arg(rows[i].cmd));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "no template for %d in %s\n", rows[i].cmd, qPrintable(folder));
            ++failures;
            continue;
        }
        const QByteArray text = f.readAll();
        std::vector<double> micros;
        micros.reserve(kRuns);
        QElapsedTimer timer;
        for (int run = 0; run < kRuns; ++run) {
            timer.start();
            if (cache->dealConfigXml(text.constData(), rows[i].cmd) != 0)
                ++failures;
            micros.push_back(double(timer.nsecsElapsed()) / 1e3);
        }
        std::nth_element(micros.begin(), micros.begin() + kRuns / 2, micros.end());
        std::printf(
                "parse_%d_%s_median: %.1f us\n", rows[i].cmd, rows[i].rootName, micros[kRuns / 2]);
    }
    std::printf("parse_failures: %d count\n", failures);
    std::printf("bench: done\n");
    return failures ? 1 : 0;
}
