#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251, used only at the borders where old files and peers expect it.
// Characters that the code page cannot hold are written as '?'.
QByteArray ToCp1251(const QString &text);
QString FromCp1251(const QByteArray &bytes);
