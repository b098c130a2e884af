#pragma once

#include <QString>

// Values of the program's XML files. The ampersand, "<", ">", the apostrophe and the double quote
// become XML's own entities; line breaks, tabs and characters that Windows-1251 cannot hold become
// character references, so that a value comes back whole from a Windows-1251 file and from an
// attribute, and any XML reader takes the file.
QString EscapeXml(const QString &text);
// The inverse of EscapeXml: the five entities, and "&percent;" that older files carry for "%"
// (names in any letter case), and character references become their characters; any other "&"
// stays as it is.
QString UnescapeXml(const QString &text);
// The length of the entity or character reference that starts with the "&" at from, ";" included;
// 0 when none starts there.
int XmlReferenceLength(const QString &text, int from);
