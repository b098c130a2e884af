#include "CompanyEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"

TCompanyEnvironment::~TCompanyEnvironment()
{
    // The connection goes before the environment and the messenger it reports to.
    Close();
}

bool TCompanyEnvironment::Open(const QString &backend)
{
    path = DbDir + kMainCompanyFile;
    if (Install(backend))
        return true;
    if (!messenger.messages.isEmpty())
        error += QStringLiteral(": ") + messenger.messages.join(QLatin1Char('|'));
    return false;
}
