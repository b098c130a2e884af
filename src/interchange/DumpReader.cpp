/*
 * Reads a SQL dump file into memory and walks it statement by statement, accepting only the forms
 * the server's dump tool writes for the company tables and rejecting anything else with an error.
 * Walk skips blanks, checks versioned comments, and cuts each statement at the first ';' outside
 * quotes. It then dispatches on the statement's start: DROP, LOCK and UNLOCK are passed over,
 * CREATE TABLE goes to ReadCreateTable, and INSERT goes to ReadInsert and ReadValue. The text is
 * never executed: each table and each decoded row goes to the callbacks in file order, and a
 * table's CREATE must come before its INSERTs.
 */
#include "interchange/DumpReader.h"

#include "app/Errors.h"
#include "db/Schema.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cctype>

namespace {

// Only these four ASCII characters count as blanks between statements and between values.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

EDatabaseError NotOurs(const QByteArray &statement)
{
    // At most the first 120 bytes are shown, with whitespace collapsed, and the text is cut to 80
    // characters plus an ellipsis, so a long INSERT does not flood the message.
    QString text = QString::fromUtf8(statement.left(120)).simplified();
    if (text.size() > 80)
        text = text.left(80) + QStringLiteral("…");
    return EDatabaseError(
        QStringLiteral("архивът съдържа команда, която програмата не записва в архивите си („%1“)").arg(text));
}

EDatabaseError Broken(const QString &what)
{
    return EDatabaseError(QStringLiteral("дъмпът в архива е повреден (%1)").arg(what));
}

// Skips a quoted text starting at `at` (its opening quote); returns the position after it.
qsizetype SkipQuoted(const QByteArray &text, qsizetype at)
{
    // A backslash skips the next character except inside backticks, where it is literal, and a
    // doubled quote stands for one quote. For 'it''s' starting at 0, the scan passes the doubled
    // quote at 3–4 and returns 7. The result is -1 when the text ends before the closing quote.
    const char quote = text[at];
    qsizetype i = at + 1;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\' && quote != '`') {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

// kName is a plain ASCII identifier. kLiteral is a single-quoted text whose quotes are escaped by
// a backslash or by doubling.
const QString kName = QStringLiteral("[A-Za-z0-9_]+");
const QString kLiteral = QStringLiteral("'(?:[^'\\\\]|\\\\.|'')*'");

const QRegularExpression &Pattern(const QString &text)
{
    // Compiled expressions are cached by their text. Each pattern is wrapped in ^(?:…)$, so the
    // whole text has to match, and matching ignores case and lets '.' cross line breaks.
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(text);
    if (it == cache.end())
        it = cache.insert(text, QRegularExpression(QStringLiteral("^(?:") + text + QStringLiteral(")$"),
                                                   QRegularExpression::CaseInsensitiveOption
                                                       | QRegularExpression::DotMatchesEverythingOption));
    return *it;
}

bool Matches(const QString &pattern, const QString &text, QRegularExpressionMatch *match = nullptr)
{
    const QRegularExpressionMatch m = Pattern(pattern).match(text);
    if (match)
        *match = m;
    return m.hasMatch();
}

// The session settings the server's dump tool writes in versioned comments. They are checked,
// then left out: the load runs with the program's own session.
bool IsDumpSetting(const QString &comment)
{
    const QString assignment = QStringLiteral("(?:@{0,2}") + kName + QStringLiteral("\\s*=\\s*(?:@{1,2}") + kName
                               + QStringLiteral("|'[^'\\\\]*'|") + kName + QStringLiteral(")|NAMES ") + kName
                               + QStringLiteral("(?: COLLATE ") + kName + QStringLiteral(")?)");
    return Matches(QStringLiteral("/\\*M!999999\\\\- enable the sandbox mode \\*/"), comment)
           || Matches(QStringLiteral("/\\*!\\d{5} SET ") + assignment + QStringLiteral("(?:, ?") + assignment
                          + QStringLiteral(")* \\*/"),
                      comment);
}

bool IsCompanyTable(const QString &name)
{
    // Only names in CompanyTables are accepted in any statement or comment that names a table.
    return CompanyTables().contains(name);
}

// Splits at commas that stand outside quotes and brackets.
QStringList SplitItems(const QString &body)
{
    // depth counts round brackets, so commas inside decimal(12,2) or inside a key's column list do
    // not split an item; an unclosed quote returns an empty list, which ReadCreateTable then
    // rejects because no column is found.
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QByteArray rest = body.mid(i).toUtf8();
            const qsizetype end = SkipQuoted(rest, 0);
            if (end < 0)
                return {};
            // SkipQuoted measures the quoted part in UTF-8 bytes, and decoding the same prefix
            // converts that length to QChars. For 'ж' the prefix is 4 bytes but 3 QChars, so i
            // moves 2 ahead and the loop's ++i lands after the closing quote.
            i += QString::fromUtf8(rest.left(end)).size() - 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            items << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // The text after the last comma is the final item; an empty body gives one empty item, which
    // matches neither a column nor a key.
    items << body.mid(start).trimmed();
    return items;
}

TDumpTable ReadCreateTable(const QByteArray &statement, const QString &name)
{
    const QString text = QString::fromUtf8(statement);
    const qsizetype open = text.indexOf(QLatin1Char('('));
    // The closing bracket of the definition: the last one, after which only options follow.
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    // The definition runs from the first '(' to the last ')'; a statement without that pair is
    // rejected.
    if (open < 0 || close < open)
        throw NotOurs(statement);
    const QString options = text.mid(close + 1).simplified();
    const QString option = QStringLiteral("(?:ENGINE=(?:InnoDB|MyISAM|Aria)|AUTO_INCREMENT=\\d+|DEFAULT CHARSET=") + kName
                           + QStringLiteral("|CHARSET=") + kName + QStringLiteral("|DEFAULT COLLATE=") + kName
                           + QStringLiteral("|COLLATE=") + kName
                           + QStringLiteral("|ROW_FORMAT=[A-Za-z]+|PAGE_CHECKSUM=\\d|TRANSACTIONAL=\\d)");
    // Each word after the definition must be one of the listed table options, separated by single
    // spaces. "ENGINE=InnoDB AUTO_INCREMENT=42 DEFAULT CHARSET=utf8mb4" passes, while any other
    // clause, such as partitioning, is rejected.
    if (!options.isEmpty() && !Matches(option + QStringLiteral("(?: ") + option + QStringLiteral(")*"), options))
        throw NotOurs(statement);
    static const QRegularExpression counter(QStringLiteral("AUTO_INCREMENT=(\\d+)"));
    // Only the AUTO_INCREMENT counter is carried over; engine, charset and collation are replaced
    // in the rebuilt statement.
    const QString autoIncrement = counter.match(options).captured(1);

    // The column types are a fixed list with optional lengths; a type outside it, such as enum or
    // json, makes the column line fail and the statement is rejected.
    const QString type = QStringLiteral(
        "(?:(?:tinyint|smallint|mediumint|int|integer|bigint)(?:\\(\\d+\\))?(?: unsigned)?(?: zerofill)?"
        "|(?:double|float|real)(?: precision)?(?:\\(\\d+,\\d+\\))?(?: unsigned)?"
        "|(?:decimal|numeric)\\(\\d+(?:,\\d+)?\\)(?: unsigned)?"
        "|(?:varchar|char|varbinary|binary)\\(\\d+\\)"
        "|tinytext|text|mediumtext|longtext|tinyblob|blob|mediumblob|longblob"
        "|(?:datetime|timestamp|time)(?:\\(\\d\\))?|date|year(?:\\(4\\))?)");
    // Each attribute starts with its own space, so " NOT NULL DEFAULT '0' COMMENT 'x'" is read as
    // three attributes.
    const QString attribute = QStringLiteral("(?: (?:CHARACTER SET ") + kName + QStringLiteral("|COLLATE ") + kName
                              + QStringLiteral("|NOT NULL|NULL|AUTO_INCREMENT|DEFAULT (?:NULL|") + kLiteral
                              + QStringLiteral("|-?\\d+(?:\\.\\d+)?(?:e[+-]?\\d+)?|current_timestamp(?:\\(\\))?)"
                                               "|ON UPDATE (?:current_timestamp)(?:\\(\\))?|COMMENT ")
                              + kLiteral + QStringLiteral("))");
    // Group 1 captures the column name; "`price` decimal(12,2) NOT NULL DEFAULT 0.00" matches and
    // yields price.
    const QString column = QStringLiteral("`(") + kName + QStringLiteral(")` ") + type + attribute + QStringLiteral("*");
    const QString keyColumn = QStringLiteral("`") + kName + QStringLiteral("`(?:\\(\\d+\\))?");
    // Only primary, unique and plain keys over backticked columns are accepted, with an optional
    // prefix length such as `name`(20); foreign keys and constraints are rejected.
    const QString key = QStringLiteral("(?:PRIMARY KEY|UNIQUE KEY `") + kName + QStringLiteral("`|KEY `") + kName
                        + QStringLiteral("`) \\(") + keyColumn + QStringLiteral("(?:,") + keyColumn
                        + QStringLiteral(")*\\)(?: USING BTREE)?");

    TDumpTable table;
    table.name = name;
    QStringList parts;
    for (const QString &raw : SplitItems(text.mid(open + 1, close - open - 1))) {
        // simplified collapses line breaks and runs of spaces to the single spaces the patterns
        // expect.
        const QString item = raw.simplified();
        QRegularExpressionMatch match;
        if (Matches(column, item, &match)) {
            table.columns << match.captured(1);
            // The validated item text is kept in parts for the rebuilt statement, and the order of
            // columns fixes how many values each row of the INSERT must have.
            parts << item;
        } else if (Matches(key, item)) {
            parts << item;
        } else {
            throw NotOurs(statement);
        }
    }
    // A definition made only of keys is rejected.
    if (table.columns.isEmpty())
        throw NotOurs(statement);
    // The rebuilt table is always InnoDB with utf8mb4 and the unicode collation, whatever the dump
    // said. For a table "clients" dumped with AUTO_INCREMENT=42, the statement ends in
    // "COLLATE=utf8mb4_unicode_ci AUTO_INCREMENT=42".
    table.createSql = QStringLiteral("CREATE TABLE `%1` (\n  %2\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
                                     "COLLATE=utf8mb4_unicode_ci")
                          .arg(name, parts.join(QStringLiteral(",\n  ")));
    if (!autoIncrement.isEmpty())
        table.createSql += QStringLiteral(" AUTO_INCREMENT=") + autoIncrement;
    return table;
}

// One literal of a row: NULL, a number, a quoted text (the server's escapes), a hexadecimal
// or _binary value. Moves `at` past it.
QVariant ReadValue(const QByteArray &text, qsizetype &at, const QByteArray &statement)
{
    // The comparison ignores case, so "null" also reads as NULL.
    const auto startsWith = [&](const char *word) {
        const qsizetype n = qsizetype(qstrlen(word));
        return text.mid(at, n).compare(word, Qt::CaseInsensitive) == 0;
    };
    if (startsWith("NULL")) {
        at += 4;
        return QVariant();
    }
    bool binary = false;
    // After the _binary prefix a quoted text must follow, and the result stays raw bytes instead
    // of decoded text.
    if (startsWith("_binary ")) {
        binary = true;
        at += 8;
    }
    if (at < text.size() && text[at] == '\'') {
        QByteArray value;
        qsizetype i = at + 1;
        for (;;) {
            if (i >= text.size())
                throw NotOurs(statement);
            const char c = text[i];
            if (c == '\\') {
                if (i + 1 >= text.size())
                    throw NotOurs(statement);
                const char e = text[i + 1];
                switch (e) {
                case '0': value += '\0'; break;
                case 'b': value += '\b'; break;
                case 'n': value += '\n'; break;
                case 'r': value += '\r'; break;
                case 't': value += '\t'; break;
                case 'Z': value += '\x1a'; break;
                case '%': value += "\\%"; break;
                case '_': value += "\\_"; break;
                default: value += e; break;
                }
                i += 2;
                continue;
            }
            if (c == '\'') {
                // Inside the text a doubled quote gives one quote, so 'it''s' reads as it's.
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    value += '\'';
                    i += 2;
                    continue;
                }
                // at moves past the closing quote, where ReadInsert expects a comma or ')'.
                at = i + 1;
                break;
            }
            value += c;
            ++i;
        }
        // An empty text is a value, not a missing one: a null QString would be bound as NULL.
        if (binary)
            return value.isNull() ? QByteArray("", 0) : value;
        // The bytes are decoded as UTF-8 only after the whole literal is unescaped, so escapes act
        // on bytes and multi-byte characters stay whole.
        const QString decoded = QString::fromUtf8(value);
        return decoded.isNull() ? QStringLiteral("") : decoded;
    }
    // _binary followed by anything but a quote is rejected.
    if (binary)
        throw NotOurs(statement);
    // The hex digits after 0x are turned into bytes, so 0x0A0B gives the two bytes 0x0A and 0x0B;
    // "0x" with no digits gives an empty byte array.
    if (startsWith("0x")) {
        qsizetype i = at + 2;
        while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])))
            ++i;
        const QByteArray hex = text.mid(at + 2, i - at - 2);
        at = i;
        return QByteArray::fromHex(hex);
    }
    // A number is returned as its text, not converted, so "-12.50" stays "-12.50" and its decimals
    // reach the binding unchanged; only the next 64 bytes are examined.
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+(?:\\.\\d*)?(?:[eE][-+]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(QString::fromLatin1(text.mid(at, 64)));
    if (!m.hasMatch())
        throw NotOurs(statement);
    at += m.capturedLength();
    return m.captured(0);
}

// Reads the tuples after VALUES, "(v, v, …)" separated by commas, until the statement ends. A
// tuple whose value count differs from the table's column count raises Broken. Each tuple goes to
// onRow before the next is parsed, so rows before a bad one have already been delivered.
void ReadInsert(const QByteArray &statement, qsizetype at, const TDumpTable &table, const TDumpReader::RowSink &onRow)
{
    const auto skipBlanks = [&] {
        while (at < statement.size() && IsBlank(statement[at]))
            ++at;
    };
    for (;;) {
        skipBlanks();
        // Nothing after VALUES, or anything but '(', is rejected.
        if (at >= statement.size() || statement[at] != '(')
            throw NotOurs(statement);
        ++at;
        QVariantList values;
        for (;;) {
            skipBlanks();
            values << ReadValue(statement, at, statement);
            skipBlanks();
            if (at < statement.size() && statement[at] == ',') {
                ++at;
                continue;
            }
            if (at < statement.size() && statement[at] == ')') {
                ++at;
                break;
            }
            throw NotOurs(statement);
        }
        if (values.size() != table.columns.size())
            throw Broken(QStringLiteral("ред с %1 стойности в таблицата %2, която има %3 колони")
                             .arg(values.size())
                             .arg(table.name)
                             .arg(table.columns.size()));
        if (onRow)
            onRow(table, values);
        skipBlanks();
        // Walk has already cut off the ';', so reaching the end right after a tuple is the normal
        // way out.
        if (at >= statement.size())
            return;
        if (statement[at] != ',')
            throw NotOurs(statement);
        ++at;
    }
}

} // namespace

// The whole file is read into data at once, and Walk only reads it, so it can be run more than
// once on the same reader.
TDumpReader::TDumpReader(const QString &file)
{
    QFile dump(file);
    if (!dump.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("файлът %1 не може да бъде прочетен").arg(file));
    data = dump.readAll();
}

void TDumpReader::Walk(const TableSink &onTable, const RowSink &onRow) const
{
    // tables is local to each walk: INSERT statements look their columns up here, and a second
    // CREATE for the same name is caught here.
    QHash<QString, TDumpTable> tables;
    qsizetype at = 0;
    const qsizetype size = data.size();
    while (at < size) {
        if (IsBlank(data[at])) {
            ++at;
            continue;
        }
        if (data.mid(at, 2) == "/*") {
            const qsizetype end = data.indexOf("*/", at + 2);
            if (end < 0)
                throw Broken(QStringLiteral("незатворен коментар"));
            const QByteArray comment = data.mid(at, end + 2 - at);
            at = end + 2;
            while (at < size && (data[at] == ' ' || data[at] == '\t'))
                ++at;
            if (at < size && data[at] == ';')
                ++at;
            if (comment.startsWith("/*!") || comment.startsWith("/*M!")) {
                const QString text = QString::fromUtf8(comment).simplified();
                QRegularExpressionMatch keys;
                // DISABLE or ENABLE KEYS is passed over only for a company table; for any other
                // table the text falls through to IsDumpSetting, fails, and the dump is rejected.
                if (Matches(QStringLiteral("/\\*!40000 ALTER TABLE `(") + kName
                                + QStringLiteral(")` (?:DISABLE|ENABLE) KEYS \\*/"),
                            text, &keys)
                    && IsCompanyTable(keys.captured(1)))
                    continue;
                if (!IsDumpSetting(text))
                    throw NotOurs(comment);
            }
            continue;
        }
        // One statement, to the first ";" outside quotes. A comment or a client command inside
        // it is nothing our dump writes.
        const qsizetype start = at;
        qsizetype end = -1;
        // Quoted parts are skipped whole, so a ';' inside a text value does not end the statement.
        while (at < size) {
            const char c = data[at];
            if (c == '\'' || c == '"' || c == '`') {
                at = SkipQuoted(data, at);
                if (at < 0)
                    throw Broken(QStringLiteral("незатворени кавички"));
                continue;
            }
            if (c == ';') {
                end = at;
                ++at;
                break;
            }
            // The error excerpt runs from the statement's start to 40 bytes past the offending
            // character.
            if (c == '#' || c == '\\' || (c == '/' && at + 1 < size && data[at + 1] == '*')
                || (c == '-' && at + 1 < size && data[at + 1] == '-'))
                throw NotOurs(data.mid(start, at - start + 40));
            ++at;
        }
        // A statement with no ';' before the end of the file is rejected.
        if (end < 0)
            throw NotOurs(data.mid(start, 120));
        const QByteArray statement = data.mid(start, end - start);
        // Only the first 200 characters, with whitespace collapsed, decide the statement's kind;
        // the CREATE and INSERT patterns end in ".*", and the full statement is parsed afterwards.
        const QString head = QString::fromUtf8(statement.left(200)).simplified();

        QRegularExpressionMatch match;
        if (Matches(QStringLiteral("DROP TABLE IF EXISTS `(") + kName + QStringLiteral(")`"), head, &match)
            || Matches(QStringLiteral("LOCK TABLES `(") + kName + QStringLiteral(")` WRITE"), head, &match)) {
            // Accepted DROP and LOCK statements for company tables cause no action and no
            // callback.
            if (!IsCompanyTable(match.captured(1)))
                throw NotOurs(statement);
            continue;
        }
        if (Matches(QStringLiteral("UNLOCK TABLES"), head))
            continue;
        if (Matches(QStringLiteral("CREATE TABLE `(") + kName + QStringLiteral(")` \\(.*"), head, &match)) {
            const QString name = match.captured(1);
            // A table created twice in one dump is rejected, so a later CREATE cannot replace the
            // columns its rows are checked against.
            if (!IsCompanyTable(name) || tables.contains(name))
                throw NotOurs(statement);
            const TDumpTable table = ReadCreateTable(statement, name);
            tables.insert(name, table);
            if (onTable)
                onTable(table);
            continue;
        }
        if (Matches(QStringLiteral("INSERT INTO `(") + kName + QStringLiteral(")` VALUES.*"), head, &match)) {
            const auto table = tables.constFind(match.captured(1));
            // An INSERT for a table whose CREATE has not come yet is rejected.
            if (table == tables.constEnd())
                throw NotOurs(statement);
            // The offset points at the keyword VALUES, found in upper case first and in lower case
            // otherwise, and +6 starts ReadInsert right after it.
            const qsizetype values = statement.indexOf("VALUES") >= 0 ? statement.indexOf("VALUES")
                                                                       : statement.indexOf("values");
            ReadInsert(statement, values + 6, *table, onRow);
            continue;
        }
        // Any other statement, such as a view, a trigger or a bare SET outside a comment, is
        // rejected.
        throw NotOurs(statement);
    }
}
