/*
 * Reads and edits INI files in place, keeping each line as its raw Windows-1251 bytes together
 * with its decoded, trimmed text. Lookups find the first header of a section, then the first key
 * line before the next header, comparing names without regard to case. Writes replace or insert
 * single lines, so comments, order and unknown keys survive. Save writes the lines back through
 * QSaveFile with the line ending the file was read with.
 */
#include "app/IniFile.h"

#include "app/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool IsHeader(const QString &trimmed)
{
    // A header is any trimmed line starting with [; the closing ] is optional.
    return trimmed.startsWith(QLatin1Char('['));
}

QStringView HeaderName(QStringView trimmed)
{
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // "[ main ] x" and "[main" both give main, since text after ] is dropped.
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool SplitKeyValue(const QString &line, QString &key, QString &value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    // The profile functions drop one pair of enclosing quotes.
    if (value.size() >= 2) {
        const QChar first = value.front();
        // Only a matching pair is removed: "abc" and 'abc' give abc, while "abc' stays as written.
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return true;
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray OneLine(const QString &text)
{
    QString clean = text;
    // CR and LF become spaces so that a value cannot spill into a new line and start another key
    // or section.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return ToCp1251(clean);
}

} // namespace

TIniFile::TIniFile(const QString &filePath)
    : path(filePath)
{
    QFile file(path);
    // An empty path or an unreadable file gives no lines, and later writes start from nothing.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    existed = true;
    Load(file.readAll());
}

TIniFile::TLine TIniFile::Line(const QByteArray &bytes)
{
    return {bytes, FromCp1251(bytes).trimmed()};
}

TIniFile TIniFile::FromBytes(const QByteArray &bytes)
{
    // With an empty path the constructor reads nothing, so the bytes are loaded here instead.
    TIniFile ini{QString()};
    ini.Load(bytes);
    return ini;
}

void TIniFile::Load(QByteArray data)
{
    if (data.isEmpty())
        return;
    // CRLF is chosen when the data holds any CRLF or no LF at all; only a file of bare LFs keeps
    // LF.
    eol = data.contains("\r\n") || !data.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    // Dropping one final LF avoids an empty last line, since Save puts an ending after every line:
    // "a\n" loads as one line.
    if (data.endsWith('\n'))
        data.chop(1);
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(Line(line));
    }
}

int TIniFile::FindSection(const QString &section) const
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString &t = lines[i].text;
        // Only the first header of a name counts; a later duplicate is never read or written.
        if (IsHeader(t) && SameName(HeaderName(t), section))
            return i;
    }
    return -1;
}

int TIniFile::SectionEnd(int header) const
{
    int i = header + 1;
    // A section runs to the next header or the end, so blank and comment lines below it belong to
    // it.
    while (i < lines.size() && !IsHeader(lines[i].text))
        ++i;
    return i;
}

int TIniFile::FindKey(int header, const QString &key) const
{
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QStringView text = lines[i].text;
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // A key matches regardless of case and the blanks around it; lines without = are skipped.
        if (eq >= 0 && text.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    const int header = FindSection(section);
    return header >= 0 && FindKey(header, key) >= 0;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const int header = FindSection(section);
    // A missing section or key gives def, but a key that is present with an empty value gives an
    // empty string.
    const int at = header < 0 ? -1 : FindKey(header, key);
    if (at < 0)
        return def;
    QString k, v;
    SplitKeyValue(lines[at].text, k, v);
    return v;
}

qint64 TIniFile::ReadInteger(const QString &section, const QString &key, qint64 def) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    // A value that is not a whole integer, such as 12abc or an empty one, gives def.
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Any integer other than 0 reads as true, and a non-numeric value falls back to def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    QString text = ReadString(section, key, QString());
    // A decimal comma is read as a point, so both 1,5 and 1.5 give 1.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : def;
}

QList<QPair<QString, QString>> TIniFile::ReadSectionValues(const QString &section) const
{
    QList<QPair<QString, QString>> out;
    const int header = FindSection(section);
    if (header < 0)
        return out;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        // Lines without = or with an empty key are skipped; duplicate keys all appear, in file
        // order.
        if (SplitKeyValue(lines[i].text, k, v) && !k.isEmpty())
            out.append({k, v});
    }
    return out;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // The value is written unquoted, so a value that starts and ends with the same quote comes
    // back without them.
    SetLine(section, key, OneLine(key) + '=' + OneLine(value));
}

void TIniFile::SetLine(const QString &section, const QString &key, const QByteArray &line)
{
    int header = FindSection(section);
    // A missing section is added at the end, with the key right under its header.
    if (header < 0) {
        lines.append(Line('[' + OneLine(section) + ']'));
        lines.append(Line(line));
        return;
    }
    const int at = FindKey(header, key);
    if (at >= 0) {
        // An existing key line is replaced whole, so its case and spacing now follow the new line.
        lines[at] = Line(line);
        return;
    }
    // A new key goes after the section's last non-blank line, before the blank lines that part sections.
    int insertAt = SectionEnd(header);
    // For lines [main], a=1, a blank line, [x]: SectionEnd is 3, the blank line at 2 is stepped
    // over, and the key goes in at 2.
    while (insertAt - 1 > header && lines[insertAt - 1].bytes.trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, Line(line));
}

void TIniFile::EraseSection(const QString &section)
{
    const int header = FindSection(section);
    if (header < 0)
        return;
    // Removes the header and every line under it, blank ones included; a later header of the same
    // name then becomes the one found.
    lines.remove(header, SectionEnd(header) - header);
}

void TIniFile::ClearSection(const QString &section)
{
    const int header = FindSection(section);
    if (header < 0) {
        // A missing section is created empty at the end, so a following SetLine fills under that
        // header.
        lines.append(Line('[' + OneLine(section) + ']'));
        return;
    }
    // The header stays; every line under it goes.
    lines.remove(header + 1, SectionEnd(header) - header - 1);
}

void TIniFile::Overlay(const TIniFile &top, const QStringList &wholeSections)
{
    // Copies top's keys into this file section by section; sections named in wholeSections are
    // emptied first, so they end up exactly as in top instead of being merged key by key.
    for (int header = 0; header < top.lines.size(); ++header) {
        const QString &trimmed = top.lines[header].text;
        if (!IsHeader(trimmed))
            continue;
        const QString section = HeaderName(trimmed).toString();
        // Readers see only the first section of a name and the first line of a key.
        if (top.FindSection(section) != header)
            continue;
        // Compared without regard to case, like section lookup.
        if (wholeSections.contains(section, Qt::CaseInsensitive))
            ClearSection(section);
        const int end = top.SectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            QString key, value;
            // The line is copied as it stands: reading and writing it again would drop a second pair of quotes.
            if (SplitKeyValue(top.lines[i].text, key, value) && !key.isEmpty() && top.FindKey(header, key) == i)
                SetLine(section, key, top.lines[i].bytes);
        }
    }
}

bool TIniFile::Save() const
{
    // The folder is made first so that a file in a new directory can be written; if it cannot be
    // made, open fails and false is returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const TLine &line : lines) {
        // Each line goes out as its stored bytes, so untouched lines keep their exact encoding and
        // spacing.
        file.write(line.bytes);
        file.write(eol);
    }
    // commit replaces the file only when every write succeeded; otherwise the old file stays and
    // the answer is false.
    return file.commit();
}
