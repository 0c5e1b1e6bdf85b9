// Multipart bodies: the test server's reader takes any bytes (the first line
// is the content type, the rest the body), and parts it reads, sent again
// through the client's builder, come back with the same names, file names and data.

#include "FakeBackend.h"
#include "core/Settings.h"

#include "net/NetworkHandler.h"

#include <cstdio>
#include <cstdlib>

using orvane::MultipartBody;
using orvane::testing::FakeBackend;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nl = input.indexOf('\n');
    const QByteArray type = nl < 0 ? input : input.left(nl);
    const QByteArray body = nl < 0 ? QByteArray() : input.mid(nl + 1);
    const auto parts = FakeBackend::parseMultipart(body, type);

    MultipartBody rebuilt;
    QList<FakeBackend::Part> files;
    for (const auto &p : parts) {
        if (!p.isFile())
            continue;
        rebuilt.addFile({p.name, p.fileName, p.contentType, p.data});
        files << p;
    }
    const auto back = FakeBackend::parseMultipart(rebuilt.build(), rebuilt.contentType());
    bool same = back.size() == files.size();
    for (qsizetype i = 0; same && i < files.size(); ++i) {
        same = back[i].name == MultipartBody::sanitizeHeaderText(files[i].name) &&
               back[i].fileName == MultipartBody::sanitizeHeaderText(files[i].fileName) && back[i].data == files[i].data;
    }
    if (!same) {
        std::fprintf(stderr, "multipart parts do not survive a round trip (%d of %d)\n", int(back.size()), int(files.size()));
        std::abort();
    }
    return 0;
}
