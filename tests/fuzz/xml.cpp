// The program's own XML files (the clients file among them): the parser, then the reader of
// the clients in it.
#include "FuzzSupport.h"

#include "interchange/ClientsImport.h"
#include "interchange/XMLDocument.h"
#include "interchange/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TXMLDocument document;
    TXMLParser parser(document);
    const bool ok = parser.LoadFromBytes(FuzzBytes(data, size));
    FUZZ_CHECK(ok || !parser.ErrorText().isEmpty());
    if (!ok || !document.Root())
        return 0;
    QList<TClientObject> clients;
    TClientsImport::ReadUniversal(document, clients);
    // What was read is written out again and reads again. Comments go back to their old
    // positions in the new text, which may be inside a tag: only a text without them.
    if (document.CommentCount() > 0)
        return 0;
    TXMLDocument again;
    TXMLParser reparser(again);
    FUZZ_CHECK(reparser.Parse(document.SaveToText()));
    return 0;
}
