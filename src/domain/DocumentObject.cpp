/*
 * Reads a document's client into Client by its stored ClientID.
 */
#include "domain/DocumentObject.h"

bool TDocumentObject::LoadClient(TDB &db)
{
    ReadClient(db, ClientID, Client);
    return true;
}
