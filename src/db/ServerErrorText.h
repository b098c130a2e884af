#pragma once

#include <QString>

class QSqlError;
struct TRemoteDetails;

// Why a connection to the database server failed, in Bulgarian, with what to do: the name not
// found, the server not answering, the login refused, the certificate not trusted. The client
// library's own text is for the log.
QString ServerConnectionErrorText(const QSqlError &error, const TRemoteDetails &details);
