#pragma once

#include <QString>

// A Bulgarian personal number (10 digits, birth date in the first six). The message is set in
// every case, on success too.
bool CheckEGN(const QString &egn, QString &message);
