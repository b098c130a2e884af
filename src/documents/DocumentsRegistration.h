#pragma once

#include "domain/DocumentTypes.h"

class TCommandHost;
class TCommandRegistry;

// The documents folder's part of the main window: new documents, the lists of stored documents,
// the last issued documents and the printer set-up.
void RegisterDocumentsCommands(TCommandRegistry &registry);

// The list of stored documents of a type becomes the page shown; false when the editors could
// not be left.
bool ShowDocumentsList(TCommandHost &host, TDocType type);
