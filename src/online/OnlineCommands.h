#pragma once

#include "online/OnlineJobs.h"
#include "online/OnlineServices.h"

#include <functional>

class QObject;
class TDB;

// The online commands, started on the GUI thread: the network part runs on a worker and done
// gets the outcome on the GUI thread (not when context is gone). With no service address set
// nothing goes online and the outcome says so. cancel, when given, lets the user end the request:
// the outcome then says plainly that it was cancelled, and nothing was changed.

// The version request; the outcome's message is what to tell the user (empty: nothing).
void CheckForUpdate(QObject *context, const std::function<void(const TVersionOutcome &)> &done,
                    TJobCancel cancel = nullptr);

// The offices of the banks from the service, written into db on the GUI thread. On a server
// database (remote mode) the server keeps them: success at once, without a request.
void UpdateBankOffices(TDB &db, bool localDatabase, const QString &workDir, QObject *context,
                       const std::function<void(const TServiceOutcome &)> &done, TJobCancel cancel = nullptr);

extern const QString kVersionCheckCancelledText;
extern const QString kOfficesCancelledText;
