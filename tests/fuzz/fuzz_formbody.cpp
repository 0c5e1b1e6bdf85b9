// Form bodies: reading one never fails, and what is read writes back to a body
// that reads the same.

#include "core/FormFields.h"

#include <cstdio>
#include <cstdlib>

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const FormFields read = FormFields::fromFormBody(body);
    const FormFields again = FormFields::fromFormBody(read.toFormBody());
    if (!(read == again)) {
        std::fprintf(stderr, "form body does not survive a round trip\n");
        std::abort();
    }
    return 0;
}
