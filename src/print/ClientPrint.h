#pragma once

#include "print/Print.h"

// A client's company card: its data, its bank found from the IBAN and its notes.
class TClientPrint : public TPrint
{
public:
    // False when the template or the client is missing (the user is told).
    bool BuildClientReport(qint64 clientId);
};

void PrintClientCard(qint64 clientId);
