#pragma once

#include <QString>

class TCommandHost;

// The documents report in its three uses; each shows the page in the main window and answers
// whether it is shown. The search shows it only when something was found.
bool ShowDocsReport(TCommandHost &host);
bool ShowDocsSearch(TCommandHost &host, const QString &text, int kind);
bool ShowDocsOverdue(TCommandHost &host);
