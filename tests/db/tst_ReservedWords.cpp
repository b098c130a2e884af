/*
 * Checks that no SQL statement in the program uses a MySQL 8 reserved word as an unquoted name.
 * Statements come from the string literals of every .cpp and .h file under src, with adjacent
 * literals joined, and from the statements of every .sql file under resources/sql. Only text that
 * contains an upper-case SQL keyword is examined. Offences() strips quoted parts and flags a
 * reserved word when it follows a name-introducing keyword, sits on either side of a dot, or is
 * any table or column name read from schema_mysql.sql in initTestCase(). A table of small samples
 * pins down these rules before the whole source tree is scanned.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// MariaDB takes a few of MySQL 8's reserved words as names; MySQL 8 refuses them unquoted. Every
// statement of the program, in the sources and the SQL files, is read here and an unquoted
// reserved word in the place of a name fails the test.
namespace {

// MySQL 8.0's reserved words.
const QSet<QString> &Reserved()
{
    // The set is built once, on the first call, by splitting the list on single spaces.
    static const QSet<QString> words = [] {
        const QString list = QStringLiteral(
            "accessible add all alter analyze and as asc asensitive before between bigint binary blob both by call "
            "cascade case change char character check collate column condition constraint continue convert create "
            "cross cube cume_dist current_date current_time current_timestamp current_user cursor database databases "
            "day_hour day_microsecond day_minute day_second dec decimal declare default delayed delete dense_rank desc "
            "describe deterministic distinct distinctrow div double drop dual each else elseif empty enclosed escaped "
            "except exists exit explain false fetch first_value float float4 float8 for force foreign from fulltext "
            "function generated get grant group grouping groups having high_priority hour_microsecond hour_minute "
            "hour_second if ignore in index infile inner inout insensitive insert int int1 int2 int3 int4 int8 integer "
            "intersect interval into io_after_gtids io_before_gtids is iterate join json_table key keys kill lag "
            "last_value lateral lead leading leave left like limit linear lines load localtime localtimestamp lock "
            "long longblob longtext loop low_priority master_bind master_ssl_verify_server_cert match maxvalue "
            "mediumblob mediumint mediumtext middleint minute_microsecond minute_second mod modifies natural not "
            "no_write_to_binlog nth_value ntile null numeric of on optimize optimizer_costs option optionally or "
            "order out outer outfile over partition percent_rank precision primary procedure purge range rank read "
            "reads read_write real recursive references regexp release rename repeat replace require resignal "
            "restrict return revoke right rlike row rows row_number schema schemas second_microsecond select "
            "sensitive separator set show signal smallint spatial specific sql sqlexception sqlstate sqlwarning "
            "sql_big_result sql_calc_found_rows sql_small_result ssl starting stored straight_join system table "
            "terminated then tinyblob tinyint tinytext to trailing trigger true undo union unique unlock unsigned "
            "update usage use using utc_date utc_time utc_timestamp values varbinary varchar varcharacter varying "
            "virtual when where while window with write xor year_month zerofill");
        const QStringList split = list.split(QLatin1Char(' '));
        return QSet<QString>(split.begin(), split.end());
    }();
    return words;
}

// The names of the company tables and their columns, as the server schema has them.
QSet<QString> SchemaNames(const QString &schemaSql)
{
    QSet<QString> names;
    // The first group catches the name after CREATE TABLE. The second catches an indented line's
    // first word followed by an upper-case type, so "  `group_name` VARCHAR(50)" yields
    // group_name. All names are stored in lower case.
    static const QRegularExpression name(QStringLiteral("(?:CREATE TABLE\\s+`?(\\w+)`?|^[ \\t]+`?(\\w+)`?[ \\t]+[A-Z])"),
                                         QRegularExpression::MultilineOption);
    for (auto it = name.globalMatch(schemaSql); it.hasNext();) {
        const auto m = it.next();
        names.insert((m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower());
    }
    return names;
}

// A piece of SQL text with the 1-based line on which it starts.
struct TText
{
    int line = 0;
    QString text;
};

// The string literals of a C++ source, adjacent ones joined, each with the line it starts on.
QList<TText> Literals(const QString &source)
{
    QList<TText> texts;
    int line = 1;
    bool joinNext = false;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("//")) {
            while (i < n && source[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            // The skipped block comment may span lines, so its newlines are added to the count.
            line += int(QStringView(source).mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
            continue;
        }
        // A character literal; a quote after a digit is a digit separator (1'000).
        if (c == QLatin1Char('\'')) {
            if (i > 0 && source[i - 1].isDigit()) {
                ++i;
                continue;
            }
            ++i;
            while (i < n && source[i] != QLatin1Char('\'') && source[i] != QLatin1Char('\n'))
                i += source[i] == QLatin1Char('\\') ? 2 : 1;
            ++i;
            joinNext = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // A raw literal is recognised only by the R just before the quote, which also covers
            // prefixes such as u8R.
            const bool raw = i > 0 && source[i - 1] == QLatin1Char('R');
            const int startLine = line;
            QString text;
            if (raw) {
                const qsizetype open = source.indexOf(QLatin1Char('('), i);
                // The delimiter sits between the quote and '('. For R"x(...)x" the closing
                // sequence is )x", and the text is everything between '(' and that sequence.
                const QString close = QLatin1Char(')') + source.mid(i + 1, open - i - 1) + QLatin1Char('"');
                const qsizetype end = source.indexOf(close, open);
                const qsizetype stop = end < 0 ? n : end;
                text = source.mid(open + 1, stop - open - 1);
                line += int(text.count(QLatin1Char('\n')));
                i = stop + close.size();
            } else {
                ++i;
                while (i < n && source[i] != QLatin1Char('"') && source[i] != QLatin1Char('\n')) {
                    if (source[i] == QLatin1Char('\\') && i + 1 < n) {
                        const QChar e = source[i + 1];
                        // \n, \r and \t become a space so that words on either side stay apart.
                        // Any other escape keeps only the escaped character, so \" becomes ".
                        text += e == QLatin1Char('n') || e == QLatin1Char('r') || e == QLatin1Char('t') ? QLatin1Char(' ') : e;
                        i += 2;
                    } else {
                        text += source[i++];
                    }
                }
                ++i;
            }
            // A user-defined suffix such as _s belongs to the literal.
            while (i < n && (source[i].isLetterOrNumber() || source[i] == QLatin1Char('_')))
                ++i;
            // The literal is appended to the previous one only when nothing but whitespace or
            // comments came between them.
            if (joinNext && !texts.isEmpty())
                texts.last().text += text;
            else
                texts.append({startLine, text});
            joinNext = true;
            continue;
        }
        joinNext = false;
        ++i;
    }
    return texts;
}

// The statements of an .sql file without its "--" comments, each with the line it starts on.
QList<TText> SqlFileTexts(const QString &source)
{
    // Everything from "--" to the end of a line is dropped. A statement runs until a line whose
    // remainder ends in ';', and a trailing statement without ';' is still kept.
    QList<TText> texts;
    const QStringList lines = source.split(QLatin1Char('\n'));
    TText statement;
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype comment = lines[i].indexOf(QLatin1String("--"));
        const QString line = comment < 0 ? lines[i] : lines[i].left(comment);
        // Blank lines before a statement move its start line forward, so the reported line is that
        // of its first real text.
        if (statement.text.trimmed().isEmpty())
            statement = {i + 1, QString()};
        statement.text += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            texts.append(statement);
            statement = {};
        }
    }
    if (!statement.text.trimmed().isEmpty())
        texts.append(statement);
    return texts;
}

bool LooksLikeSql(const QString &text)
{
    // Only upper-case keywords, as whole words, count. Text without one, such as a bare table name
    // in a list, is never checked.
    static const QRegularExpression keyword(
        QStringLiteral("\\b(SELECT|INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|FROM|JOIN|WHERE|INTO|ORDER BY|GROUP BY|VALUES)\\b"));
    return keyword.match(text).hasMatch();
}

// The reserved words a statement uses as names without quotes: after FROM, JOIN, INTO, UPDATE,
// TABLE, EXISTS or AS, on either side of a "." of a qualified name, and any name of the schema.
QStringList Offences(const QString &statement, const QSet<QString> &schemaNames)
{
    QString sql = statement;
    // Quoted names and texts are safe.
    static const QRegularExpression quoted(QStringLiteral("`[^`]*`|'(?:[^']|'')*'|\"[^\"]*\""));
    // Replacing with " _ " rather than removing keeps a word in place. So after FROM `groups` the
    // previous word is "_", not FROM, and the next word is not taken for a name.
    sql.replace(quoted, QStringLiteral(" _ "));
    // Types of CAST and CONVERT follow AS and are no names.
    static const QSet<QString> castTypes = {QStringLiteral("char"),    QStringLiteral("decimal"), QStringLiteral("double"),
                                            QStringLiteral("integer"), QStringLiteral("int"),     QStringLiteral("binary"),
                                            QStringLiteral("float"),   QStringLiteral("real"),    QStringLiteral("unsigned")};
    // A reserved word right after one of these is taken as a name, except in the two cases handled
    // below.
    static const QSet<QString> beforeName = {QStringLiteral("FROM"),  QStringLiteral("JOIN"),   QStringLiteral("INTO"),
                                             QStringLiteral("UPDATE"), QStringLiteral("TABLE"), QStringLiteral("EXISTS"),
                                             QStringLiteral("AS")};
    // Words start with a letter or underscore, so a number or the 1 of %1 is never a word.
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QStringList found;
    QString previous;
    // The end of the last word. Any non-space text between it and the next word breaks the link to
    // the previous keyword.
    qsizetype previousEnd = 0;
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString w = m.captured();
        const QString lower = w.toLower();
        const qsizetype start = m.capturedStart();
        const qsizetype end = m.capturedEnd();
        // "FROM %1 WHERE": a placeholder or a bracket stands between, so WHERE follows no keyword.
        if (!QStringView(sql).mid(previousEnd, start - previousEnd).trimmed().isEmpty())
            previous.clear();
        // For "DELETE FROM %1 WHERE", the " %1 " gap clears previous, so WHERE is not read as a
        // table after FROM.
        previousEnd = end;
        // A word directly followed by a dot and a letter or underscore is the left part of a
        // qualified name, as groups in groups.group_name.
        const bool qualifier = end + 1 < sql.size() && sql[end] == QLatin1Char('.') && (sql[end + 1].isLetter() || sql[end + 1] == QLatin1Char('_'));
        // A word directly after a dot is the right part, as rank in s.rank.
        const bool qualified = start > 0 && sql[start - 1] == QLatin1Char('.');
        if (Reserved().contains(lower)) {
            // "TABLE IF EXISTS": IF after TABLE is a keyword, not a table.
            const bool ifExists = previous.toUpper() == QLatin1String("TABLE") && lower == QLatin1String("if");
            // After AS a reserved word counts as an alias, unless it is a cast type. AS rows is
            // flagged; AS DECIMAL in CAST(price AS DECIMAL(10, 2)) is not.
            const bool asName = beforeName.contains(previous.toUpper()) && !ifExists
                                && !(previous.toUpper() == QLatin1String("AS") && castTypes.contains(lower));
            // A schema name is flagged anywhere in the statement, even with no keyword before it.
            if (asName || qualifier || qualified || schemaNames.contains(lower))
                found << w;
        }
        previous = w;
    }
    return found;
}

QString SourceDir()
{
    // The source tree's root comes from the compile-time macro VELMORANTIS_SOURCE_DIR.
    return QStringLiteral(VELMORANTIS_SOURCE_DIR);
}

QString FileText(const QString &path)
{
    QFile file(path);
    // A file that cannot be read yields an empty string, which initTestCase catches for the
    // schema.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestReservedWords : public QObject
{
    Q_OBJECT

    QSet<QString> schemaNames;

private slots:
    void initTestCase()
    {
        // Both a table name and a column name must be found, which shows that both branches of the
        // schema pattern matched.
        const QString schema = FileText(SourceDir() + QStringLiteral("/resources/sql/schema_mysql.sql"));
        QVERIFY(!schema.isEmpty());
        schemaNames = SchemaNames(schema);
        QVERIFY(schemaNames.contains(QStringLiteral("groups")));
        QVERIFY(schemaNames.contains(QStringLiteral("group_name")));
    }

    void theCheckFindsUnquotedNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("offences");
        // Each row gives a C++ source fragment and the exact offences expected from it, in order.
        // The rows cover joining, quoting, placeholders, comments, digit separators and the
        // keyword exceptions.
        QTest::newRow("a table after FROM") << "q.Open(QStringLiteral(\"SELECT id FROM groups ORDER BY id\"));"
                                            << QStringList{"groups"};
        QTest::newRow("quoted") << "q.Open(QStringLiteral(\"SELECT id FROM `groups` ORDER BY id\"));" << QStringList();
        QTest::newRow("joined literals, a qualifier") << "u\"SELECT groups.group_name \"\n  \"FROM x\"_s"
                                                      << QStringList{"groups"};
        QTest::newRow("a name of the schema anywhere") << "\"INSERT INTO x (a) SELECT 1 WHERE NOT EXISTS \"\n\"(SELECT 1), groups\""
                                                       << QStringList{"groups"};
        QTest::newRow("an alias") << "\"SELECT COUNT(*) AS rows FROM store\"" << QStringList{"rows"};
        QTest::newRow("a column of a qualified name") << "\"SELECT s.rank FROM store AS s\"" << QStringList{"rank"};
        QTest::newRow("a type of CAST") << "\"SELECT CAST(price AS DECIMAL(10, 2)) FROM store\"" << QStringList();
        QTest::newRow("keywords as keywords") << "\"SELECT a FROM t LEFT JOIN u ON t.id = u.id WHERE a IN (1) ORDER BY a DESC\""
                                              << QStringList();
        QTest::newRow("if exists") << "\"DROP TABLE IF EXISTS `groups`\"" << QStringList();
        QTest::newRow("a table formatted in") << "QStringLiteral(\"DELETE FROM %1 WHERE id = %2\")" << QStringList();
        QTest::newRow("a text value") << "\"SELECT 'groups' AS name FROM t WHERE x = 'FROM order'\"" << QStringList();
        QTest::newRow("a list of names, no statement") << "{QStringLiteral(\"groups\"), QStringLiteral(\"order\")}"
                                                       << QStringList();
        QTest::newRow("a comment") << "// DELETE FROM groups\n\"SELECT 1 FROM t\"" << QStringList();
        // The quotes in 1'000'000 follow digits and are skipped. Taken as character literals, they
        // would swallow the rest of the line.
        QTest::newRow("digit separators") << "int n = 1'000'000; q.Open(\"DELETE FROM groups\");" << QStringList{"groups"};
    }

    void theCheckFindsUnquotedNames()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, offences);
        QStringList found;
        for (const TText &t : Literals(source)) {
            if (LooksLikeSql(t.text))
                found += Offences(t.text, schemaNames);
        }
        QCOMPARE(found, offences);
    }

    void noStatementOfTheProgramUsesAReservedWordUnquoted()
    {
        QStringList findings;
        int files = 0;
        const QList<QPair<QString, QStringList>> places = {
            {QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}},
            {QStringLiteral("/resources/sql"), {QStringLiteral("*.sql")}}};
        for (const auto &[folder, patterns] : places) {
            QDirIterator it(SourceDir() + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                ++files;
                const QString source = FileText(path);
                // The .sql files are split into statements, and every other file into its string
                // literals.
                const QList<TText> texts = path.endsWith(QLatin1String(".sql")) ? SqlFileTexts(source) : Literals(source);
                for (const TText &t : texts) {
                    if (!LooksLikeSql(t.text))
                        continue;
                    for (const QString &w : Offences(t.text, schemaNames))
                        findings << QStringLiteral("%1:%2: %3").arg(path.mid(SourceDir().size() + 1)).arg(t.line).arg(w);
                }
            }
        }
        // Requiring more than 100 scanned files keeps a wrong source path from passing with no
        // findings.
        QVERIFY2(files > 100, "the sources were not found");
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestReservedWords)
#include "tst_ReservedWords.moc"
