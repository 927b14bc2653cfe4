// Runs the fuzz target over its seed replies (KORVANE_FUZZ_SEEDS: a folder of
// <number>.xml files) for every reply number and for cut-short, doubled and
// byte-flipped copies, where libFuzzer is not available.
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

int run(uint8_t selector, const QByteArray &text)
{
    QByteArray input(1, char(selector));
    input += text;
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  size_t(input.size()));
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    const QDir seeds(QString::fromLocal8Bit(qgetenv("KORVANE_FUZZ_SEEDS")));
    const QStringList files = seeds.entryList({QStringLiteral("*.xml")}, QDir::Files);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no seed replies in %s\n", qPrintable(seeds.path()));
        return 1;
    }
    uint32_t state = 12345; // fixed: the same inputs every run
    auto next = [&state] { return state = state * 1103515245u + 12345u; };
    int inputs = 0;
    for (const QString &name : files) {
        QFile f(seeds.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray text = f.readAll();
        // Every fifth offset of a reply; some 400 offsets of a large seed.
        const int step = qMax(5, text.size() / 400);
        for (int selector = 0; selector < 8; ++selector) {
            run(uint8_t(selector), text);
            run(uint8_t(selector), text + text);
            for (int cut = 0; cut < text.size(); cut += step)
                run(uint8_t(selector), text.left(cut));
            for (int i = 0; i < 200; ++i) {
                QByteArray flipped = text;
                flipped[int(next() % uint32_t(flipped.size()))] = char(next() >> 24);
                run(uint8_t(selector), flipped);
            }
            inputs += 2 + (text.size() + step - 1) / step + 200;
        }
    }
    std::printf("fuzz replay: %d inputs\n", inputs);
    return 0;
}
