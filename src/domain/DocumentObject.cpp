#include "domain/DocumentObject.h"

bool TDocumentObject::LoadClient()
{
    Client.ID = ClientID;
    Client.Load();
    return true;
}
