#pragma once

#include "interchange/FileMail.h"

// The program's log, mailed to the company's own address so that the owner can keep it or pass
// it on when something went wrong.
TFileMail LastActionsMail(const QString &companyName, const QString &logFile);

// Sends it in the background; says what is missing when it cannot. The main window's
// Ctrl+Shift+S.
void SendLastActions();
