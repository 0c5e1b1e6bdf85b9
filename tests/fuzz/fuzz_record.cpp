// Answer bodies through the record engine. Reading straight from the text and
// reading a decoded QJsonDocument must agree on every input (both fail, or both
// give the same record); any difference, crash or sanitizer report is a find.

#include "EveryMember.h"

#include <cstdio>
#include <cstdlib>

using namespace orvane;
using namespace orvane::testrecords;

namespace {
template <class R>
void agree(const QByteArray &body)
{
    const QString diff = compareReadings<R>(body);
    if (!diff.isEmpty()) {
        std::fprintf(stderr, "readings differ: %s\n", diff.toUtf8().constData());
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    agree<Envelope<Every>>(body);
    agree<Every>(body);
    // The list reader and the writer must not fall over either.
    const auto list = listFromJsonText<Leaf>(body);
    if (list)
        (void)toJsonText(list.value());
    const auto env = parseEnvelope<Every>(body);
    if (env) {
        // What the engine writes, it reads back the same.
        const QByteArray written = toJsonText(env.value());
        const auto again = fromJsonText<Every>(written);
        if (!again || toJsonText(again.value()) != written) {
            std::fprintf(stderr, "written record does not read back: %s\n", written.left(400).constData());
            std::abort();
        }
    }
    return 0;
}
