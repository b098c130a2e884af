// A document given to the command line as JSON, checked for every type of document.
#include "FuzzSupport.h"

#include "cli/DocumentJsonCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = FuzzBytes(data, size);
    for (const TDocType type : kDocTypes) {
        QJsonObject root;
        const auto failure = CheckDocumentJson(text, type, root);
        FUZZ_CHECK(!failure || !failure->Message.isEmpty());
    }
    return 0;
}
