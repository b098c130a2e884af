// A clients workbook saved as "XML Spreadsheet".
#include "FuzzSupport.h"

#include "interchange/ClientsImport.h"
#include "interchange/XMLDocument.h"
#include "interchange/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TXMLDocument document;
    TXMLParser parser(document);
    // Input the XML parser refuses, or that parses to no root element, never reaches the
    // spreadsheet reader.
    if (!parser.LoadFromBytes(FuzzBytes(data, size)) || !document.Root())
        return 0;
    QList<TClientObject> clients;
    const TClientsImportResult result = TClientsImport::ReadSpreadsheet(document, clients);
    FUZZ_CHECK(result.Ok() || !result.Error.isEmpty());
    // On success the reported count must equal the clients appended.
    if (result.Ok())
        FUZZ_CHECK(result.Read == clients.size());
    return 0;
}
