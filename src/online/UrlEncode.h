#pragma once

#include <QString>

// A query value for the vendor's service: the Windows-1251 bytes of the text, letters A-Z and
// a-z and "*-.@_" kept, a blank as "+", every other byte (digits too) as "%" and two lower-case
// hexadecimal digits.
QString UrlEncode(const QString &text);
