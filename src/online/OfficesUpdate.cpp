/*
 * Reads the bank offices list that the service delivers as a password-protected zip holding one
 * text file, in which each line is a SQL INSERT into offices, and loads it into the database.
 * ReadOfficesArchive checks the single entry, extracts it into workDir and hands its bytes to
 * ParseOfficesText. That function decodes them and splits the lines for ParseOfficesLines, which
 * passes each line through ParseOfficesInsert and its TLineReader. These accept only a narrow
 * grammar of column names from kOfficeColumns and literal values, and one bad line rejects the
 * whole file. ReplaceOffices then empties the table and inserts the parsed rows with bound
 * parameters inside one transaction.
 */
#include "online/OfficesUpdate.h"

#include "app/Cp1251.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "interchange/ZipArchive.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// These are the only columns a file may name, in the order used when a statement lists none;
// ReplaceOffices also takes its column names from here.
const QStringList kOfficeColumns = {QStringLiteral("id"), QStringLiteral("bank_id"), QStringLiteral("place"),
                                    QStringLiteral("name"), QStringLiteral("address")};

// A reader over one line; every step skips the blanks before it.
class TLineReader
{
public:
    // The reader holds a reference, not a copy, so the text must outlive it.
    explicit TLineReader(const QString &text) : s(text) {}

    void SkipBlanks()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return i >= s.size();
    }
    bool Take(QChar c)
    {
        SkipBlanks();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // A keyword or a name, optionally in backquotes; empty when none stands here.
    QString Word()
    {
        SkipBlanks();
        const bool quoted = i < s.size() && s[i] == QLatin1Char('`');
        qsizetype j = quoted ? i + 1 : i;
        const qsizetype start = j;
        // Only ASCII letters, digits and underscores form a word, so any other character ends it;
        // the result is lowercased so keywords match in any case.
        while (j < s.size() && ((s[j].unicode() < 128 && s[j].isLetterOrNumber()) || s[j] == QLatin1Char('_')))
            ++j;
        if (j == start)
            return QString();
        if (quoted) {
            // A backquote without its closing one gives no word and leaves the position unchanged.
            if (j >= s.size() || s[j] != QLatin1Char('`'))
                return QString();
            i = j + 1;
        } else {
            i = j;
        }
        return s.mid(start, j - start).toLower();
    }
    bool Keyword(const char *word) { return Word() == QLatin1String(word); }
    // An integer, NULL or a quoted text; false for anything else.
    bool Value(QVariant &value)
    {
        SkipBlanks();
        if (i >= s.size())
            return false;
        if (s[i] == QLatin1Char('\'')) {
            // Not a null string: '' is an empty text, which Qt would bind as NULL.
            QString text = QStringLiteral("");
            // Inside quotes a doubled quote stands for one quote, so 'it''s' gives it's. A text
            // that never closes fails.
            for (qsizetype j = i + 1; j < s.size(); ++j) {
                if (s[j] != QLatin1Char('\'')) {
                    text += s[j];
                } else if (j + 1 < s.size() && s[j + 1] == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    ++j;
                } else {
                    i = j + 1;
                    value = text;
                    return true;
                }
            }
            return false;
        }
        qsizetype j = i;
        if (s[j] == QLatin1Char('-'))
            ++j;
        const qsizetype digits = j;
        while (j < s.size() && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9'))
            ++j;
        // Up to 18 digits always fit a qint64. The number must not run into a letter or digit, so
        // 12abc or a 19-digit number fail here and then fail the NULL test too.
        if (j > digits && j - digits <= 18 && (j >= s.size() || !s[j].isLetterOrNumber())) {
            value = s.mid(i, j - i).toLongLong();
            i = j;
            return true;
        }
        const qsizetype before = i;
        if (Word() == QLatin1String("null")) {
            value = QVariant();
            return true;
        }
        // The position is restored, so a failed value consumes nothing.
        i = before;
        return false;
    }

private:
    const QString &s;
    qsizetype i = 0;
};

} // namespace

std::optional<QList<TOfficeRow>> ParseOfficesInsert(const QString &line)
{
    TLineReader r(line);
    if (!r.Keyword("insert") || !r.Keyword("into") || r.Word() != QLatin1String("offices"))
        return std::nullopt;
    QStringList columns;
    // Each listed column must be a known one and appear only once; with no list, all five columns
    // are expected in kOfficeColumns order.
    if (r.Take(QLatin1Char('('))) {
        do {
            const QString column = r.Word();
            if (!kOfficeColumns.contains(column) || columns.contains(column))
                return std::nullopt;
            columns << column;
        } while (r.Take(QLatin1Char(',')));
        if (!r.Take(QLatin1Char(')')))
            return std::nullopt;
    } else {
        columns = kOfficeColumns;
    }
    if (!r.Keyword("values"))
        return std::nullopt;
    // Example: INSERT INTO offices (id, name) VALUES (1, 'A'), (2, NULL) gives two rows, [(id, 1),
    // (name, "A")] and [(id, 2), (name, null)].
    QList<TOfficeRow> rows;
    do {
        if (!r.Take(QLatin1Char('(')))
            return std::nullopt;
        TOfficeRow row;
        do {
            QVariant value;
            // The size check stops a tuple with more values than columns before columns is indexed
            // past its end.
            if (row.size() >= columns.size() || !r.Value(value))
                return std::nullopt;
            row.append({columns[row.size()], value});
        } while (r.Take(QLatin1Char(',')));
        if (!r.Take(QLatin1Char(')')) || row.size() != columns.size())
            return std::nullopt;
        rows.append(row);
    } while (r.Take(QLatin1Char(',')));
    // One optional semicolon may follow, and then only blanks, so a second statement or a trailing
    // comment makes the line fail.
    r.Take(QLatin1Char(';'));
    if (!r.AtEnd())
        return std::nullopt;
    return rows;
}

std::optional<QList<TOfficeRow>> ParseOfficesLines(const QStringList &lines, QString &message)
{
    QList<TOfficeRow> all;
    for (int n = 0; n < lines.size(); ++n) {
        // Blank lines are skipped but still counted, so the reported number is the line's 1-based
        // place in the file.
        if (lines[n].trimmed().isEmpty())
            continue;
        const auto rows = ParseOfficesInsert(lines[n]);
        if (!rows) {
            message = QStringLiteral("Файлът с банковите клонове от сървъра съдържа ред, който не е запис на "
                                     "банков клон (ред %1). Банковите клонове не са променени.")
                          .arg(n + 1);
            return std::nullopt;
        }
        all += *rows;
    }
    return all;
}

std::optional<QList<TOfficeRow>> ParseOfficesText(const QByteArray &bytes, QString &message)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence sends the whole file to Windows-1251 decoding instead.
    if (utf8.hasError())
        text = FromCp1251(bytes);
    // The byte-order mark is removed after decoding so that it does not stand before INSERT on the
    // first line.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return ParseOfficesLines(text.split(QLatin1Char('\n')), message);
}

TOfficesArchive ReadOfficesArchive(const QString &zipPath, const QString &password, const QString &workDir)
{
    TOfficesArchive result;
    const QString entry = QStringLiteral("offices.txt");
    const QStringList names = ZipEntryNames(zipPath);
    // Any entry count other than one returns with usable false and an empty message.
    if (names.size() != 1)
        return result;
    if (names[0] != entry || !IsSafeEntryName(names[0])) {
        result.message = QStringLiteral("Архивът с банковите клонове от сървъра съдържа неочакван файл \"%1\". "
                                        "Банковите клонове не са променени.")
                             .arg(names[0]);
        return result;
    }
    // The target is a plain concatenation, so workDir must end with a separator.
    const QString target = workDir + entry;
    ExtractZipEntry(zipPath, entry, target, password);
    QFile file(target);
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    file.close();
    // The extracted file is removed before any error is raised, so nothing stays behind in
    // workDir.
    QFile::remove(target);
    if (!opened)
        throw EFileError(QStringLiteral("Файлът %1 не може да бъде прочетен.").arg(target));
    const auto rows = ParseOfficesText(bytes, result.message);
    if (!rows)
        return result;
    result.rows = *rows;
    result.usable = true;
    return result;
}

void ReplaceOffices(TDB &db, const QList<TOfficeRow> &rows)
{
    TTransaction transaction(db);
    TQuery q(db);
    // The table is emptied first, and Commit is reached only after every insert has run.
    q.Execute(QStringLiteral("DELETE FROM offices"));
    for (const TOfficeRow &row : rows) {
        QStringList names;
        QStringList params;
        for (const auto &field : row) {
            // Column names come from the fixed list the parser accepts, never from the file.
            const qsizetype known = kOfficeColumns.indexOf(field.first);
            names << kOfficeColumns.at(known);
            params << QStringLiteral(":") + kOfficeColumns.at(known);
        }
        // Each row gets its own statement listing only its columns, so columns that a line leaves
        // out take the table's defaults.
        q.SetSQL(QStringLiteral("INSERT INTO offices (%1) VALUES (%2)")
                     .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (const auto &field : row)
            q.SetParam(QStringLiteral(":") + field.first, field.second);
        q.Execute();
    }
    transaction.Commit();
}
