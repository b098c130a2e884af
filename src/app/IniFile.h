#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A profile file as Windows reads and writes it: sections and keys match without regard to case,
// the first match wins, a value is changed in its own line, every other line stays byte for byte.
// The file is Windows-1251 on disk.
class TIniFile
{
public:
    explicit TIniFile(const QString &path);
    // The text of a profile that is not read from a file; it has no path to be saved to.
    static TIniFile FromBytes(const QByteArray &bytes);

    const QString &Path() const { return path; }
    bool Exists() const { return existed; }

    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // A value that is not a whole number reads as the default.
    qint64 ReadInteger(const QString &section, const QString &key, qint64 def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Accepts both "." and "," as the decimal separator.
    double ReadFloat(const QString &section, const QString &key, double def) const;
    // Key and value of every "key=value" line of the section, in file order.
    QList<QPair<QString, QString>> ReadSectionValues(const QString &section) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void EraseSection(const QString &section);
    // Removes the section's keys but keeps its header: an empty list stays empty when the file
    // is laid over another.
    void ClearSection(const QString &section);

    // Lays the keys of top over these, line for line as top has them; a section named in
    // wholeSections replaces the one here as a whole, when top has it. Nothing is saved.
    void Overlay(const TIniFile &top, const QStringList &wholeSections = {});

    // Writes the whole file anew (atomically); false when that failed.
    bool Save() const;

private:
    void Load(QByteArray data);
    int FindSection(const QString &section) const;
    int SectionEnd(int header) const;
    int FindKey(int header, const QString &key) const;
    void SetLine(const QString &section, const QString &key, const QByteArray &line);

    // A line's bytes as they stand in the file, and its text decoded and trimmed once: the
    // look-ups scan lines for every key, and an overlay does so for every key of the other file.
    struct TLine
    {
        QByteArray bytes;
        QString text;
    };
    static TLine Line(const QByteArray &bytes);

    QString path;
    QList<TLine> lines;
    QByteArray eol = "\r\n";
    bool existed = false;
};
