#pragma once

#include <QString>

// Values of the program's XML files. The ampersand, "<", ">", the apostrophe, the double quote
// and "%" become entities ("%" as "&percent;", which the program's own files carry); line breaks,
// tabs and characters that Windows-1251 cannot hold become character references, so that a value
// comes back whole from a Windows-1251 file and from an attribute.
QString EscapeXml(const QString &text);
// The exact inverse of EscapeXml: the six entities (names in any letter case) and character
// references become their characters; any other "&" stays as it is.
QString UnescapeXml(const QString &text);
// The length of the entity or character reference that starts with the "&" at from, ";" included;
// 0 when none starts there.
int XmlReferenceLength(const QString &text, int from);
