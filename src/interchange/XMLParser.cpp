/*
 * Turns bytes or text into a TXMLDocument in one forward pass. LoadFromFile reads the bytes,
 * LoadFromBytes chooses the encoding and hands the decoded text to Parse, and Parse keeps a stack
 * of open elements, hanging each new tag under the innermost one, under the declaration tag, or as
 * the top element. source holds the text of the latest parse so that Fail can turn an index into a
 * line number. Each false return goes through Fail, which stores the message in errorText.
 */
#include "interchange/XMLParser.h"

#include "app/Cp1251.h"
#include "app/Errors.h"
#include "interchange/XMLDocument.h"
#include "interchange/XmlEscape.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <vector>

namespace {

bool IsBlank(QChar c)
{
    // Only space, tab, CR and LF count; other Unicode spaces are ordinary characters here.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool IsBlankText(QStringView text)
{
    for (QChar c : text) {
        if (!IsBlank(c))
            return false;
    }
    return true;
}

// Only the XML blanks: a no-break space belongs to a name, as it does in an opening tag.
QString TrimBlanks(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from).toString();
}

qsizetype FirstBlank(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsBlank(text[i]))
            return i;
    }
    return -1;
}

bool IsName(QStringView name)
{
    // A name may not start with a digit, '-' or '.', and may contain no blank and none of the
    // listed marks; letters of any script pass, so Cyrillic names are accepted.
    if (name.isEmpty() || name[0].isDigit() || name[0] == QLatin1Char('-') || name[0] == QLatin1Char('.'))
        return false;
    for (QChar c : name) {
        if (IsBlank(c) || QStringView(u"<>&\"'=/!?;").contains(c))
            return false;
    }
    return true;
}

// The "encoding" of a declaration at the start of the bytes, in lower case; empty when none.
QString DeclaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return QString();
    const qsizetype end = bytes.indexOf("?>");
    // Without a closing "?>" the first 200 bytes are searched; Latin-1 maps each byte to one
    // character, so the ASCII pattern still matches.
    const QString declaration = QString::fromLatin1(bytes.left(end < 0 ? 200 : end));
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = re.match(declaration);
    return match.hasMatch() ? match.captured(1).trimmed().toLower() : QString();
}

} // namespace

bool TXMLParser::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Файлът \"%1\" не може да бъде прочетен: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("Файлът \"%1\" не може да бъде прочетен: %2").arg(path, file.errorString()));
    return LoadFromBytes(bytes);
}

bool TXMLParser::LoadFromBytes(const QByteArray &bytes)
{
    source.clear();
    // A UTF-16 or UTF-32 byte-order mark decides outright, while a UTF-8 mark falls through to the
    // checks below so a declaration can still be read.
    std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Utf8) {
        QStringDecoder decoder(*bom);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError())
            return Fail(0, QStringLiteral("Файлът не е в кодировката, която обявява."));
        return Parse(text);
    }
    QByteArray body = bytes;
    const bool utf8Mark = body.startsWith("\xEF\xBB\xBF");
    if (utf8Mark)
        body.remove(0, 3);
    // Leading blanks are trimmed only for the search; the untrimmed body is what gets decoded.
    const QString encoding = DeclaredEncoding(body.trimmed());
    // A UTF-8 mark outranks a Windows-1251 declaration, so such a file goes on to the UTF-8
    // branch.
    if (!utf8Mark && (encoding == QLatin1String("windows-1251") || encoding == QLatin1String("cp1251")
                      || encoding == QLatin1String("x-cp1251")))
        return Parse(FromCp1251(body));
    const bool utf8Named = encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8")
                           || encoding == QLatin1String("us-ascii");
    // Any other named encoding, ISO-8859-5 for example, is refused.
    if (!utf8Mark && !utf8Named && !encoding.isEmpty())
        return Fail(0, QStringLiteral("Кодировката \"%1\" на файла не се поддържа.").arg(encoding));
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(body);
    if (!decoder.hasError())
        return Parse(text);
    // A file that claims UTF-8 by mark or declaration must decode cleanly; only an undeclared file
    // falls back to Windows-1251.
    if (utf8Mark || utf8Named)
        return Fail(0, QStringLiteral("Файлът не е в кодировка UTF-8, каквато обявява."));
    return Parse(FromCp1251(body));
}

int TXMLParser::LineOf(qsizetype position) const
{
    return int(QStringView(source).left(qBound<qsizetype>(0, position, source.size())).count(QLatin1Char('\n'))) + 1;
}

bool TXMLParser::Fail(qsizetype position, const QString &what)
{
    // Positions are 0-based indices into source; a negative one, or an empty source as after a
    // failed LoadFromBytes, gives the bare message.
    errorText = source.isEmpty() || position < 0 ? what : QStringLiteral("Ред %1: %2").arg(LineOf(position)).arg(what);
    return false;
}

bool TXMLParser::CheckReferences(const QString &value, qsizetype offset)
{
    // Every '&' must begin a reference for which XmlReferenceLength gives a non-zero length; the
    // value itself stays unescaped.
    for (qsizetype at = value.indexOf(QLatin1Char('&')); at >= 0; at = value.indexOf(QLatin1Char('&'), at + 1)) {
        if (XmlReferenceLength(value, int(at)) == 0)
            return Fail(offset + at,
                        QStringLiteral("знакът \"&\" не започва позната препратка (&amp; &lt; &gt; &apos; &quot; "
                                       "&percent; или &#код;)."));
    }
    return true;
}

bool TXMLParser::ParseAttributes(TXMLTag &tag, const QString &text)
{
    return ParseAttributesAt(tag, text, -1);
}

bool TXMLParser::ParseAttributesAt(TXMLTag &tag, const QString &text, qsizetype offset)
{
    // Maps an index in text to one in source for error lines; with a negative offset the lambda
    // gives -1, so no line is shown.
    const auto at = [offset](qsizetype i) { return offset < 0 ? -1 : offset + i; };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n)
            return true;
        const qsizetype nameStart = i;
        // A name runs to the first blank or '=', so in a="1" the name is "a".
        while (i < n && !IsBlank(text[i]) && text[i] != QLatin1Char('='))
            ++i;
        const QString name = text.mid(nameStart, i - nameStart);
        // Only the part after the first ':' is checked: for xmlns:cbc that is "cbc", and a name
        // without ':' is checked whole because indexOf gives -1.
        if (!IsName(QStringView(name).mid(name.indexOf(QLatin1Char(':')) + 1)))
            return Fail(at(nameStart), QStringLiteral("неправилно име на атрибут \"%1\" в елемента \"%2\".")
                                           .arg(name, tag.Name));
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n || text[i] != QLatin1Char('='))
            return Fail(at(nameStart), QStringLiteral("атрибутът \"%1\" на елемента \"%2\" няма стойност.")
                                           .arg(name, tag.Name));
        ++i;
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n || (text[i] != QLatin1Char('"') && text[i] != QLatin1Char('\'')))
            return Fail(at(nameStart), QStringLiteral("стойността на атрибута \"%1\" на елемента \"%2\" не е в кавички.")
                                           .arg(name, tag.Name));
        const QChar quote = text[i++];
        const qsizetype valueStart = i;
        // The value ends at the next quote of the same kind, so 'say "hi"' keeps its double quotes
        // unescaped.
        const qsizetype valueEnd = text.indexOf(quote, valueStart);
        if (valueEnd < 0)
            return Fail(at(nameStart), QStringLiteral("стойността на атрибута \"%1\" на елемента \"%2\" не е затворена.")
                                           .arg(name, tag.Name));
        QString value = text.mid(valueStart, valueEnd - valueStart);
        if (const qsizetype lt = value.indexOf(QLatin1Char('<')); lt >= 0)
            return Fail(at(valueStart + lt), QStringLiteral("знак \"<\" в стойността на атрибута \"%1\" на елемента "
                                                            "\"%2\".").arg(name, tag.Name));
        if (!CheckReferences(value, at(valueStart)))
            return false;
        // Line breaks inside a value read as blanks, as in any XML reader.
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        // CR LF was replaced first, so a Windows line end becomes one blank, not two.
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        value.replace(QLatin1Char('\t'), QLatin1Char(' '));
        tag.AddAttribute(name, value);
        // Parsing resumes after the closing quote; no blank is required before the next name, so
        // a="1"b="2" is accepted.
        i = valueEnd + 1;
    }
}

bool TXMLParser::Parse(const QString &text)
{
    document.Clear();
    source = text;
    errorText.clear();
    const qsizetype n = text.size();

    // There is one entry per open element: at is the index of its '<' for messages, text gathers
    // its character data, and hasChild turns true at its first child element.
    struct TOpen
    {
        TXMLTag *tag;
        qsizetype at;
        QString text;
        bool hasChild = false;
    };
    std::vector<TOpen> open;
    qsizetype i = 0;
    if (i < n && text[i] == QChar(0xFEFF))
        ++i;
    while (i < n && IsBlank(text[i]))
        ++i;

    TXMLTag *declaration = nullptr;
    // The character after "<?xml" must be a blank, '?' or the end, so "<?xml-stylesheet ...?>"
    // falls to the instruction branch below.
    if (QStringView(text).mid(i).startsWith(QLatin1String("<?xml"))
        && (i + 5 >= n || IsBlank(text[i + 5]) || text[i + 5] == QLatin1Char('?'))) {
        const qsizetype end = text.indexOf(QLatin1String("?>"), i);
        if (end < 0)
            return Fail(i, QStringLiteral("декларацията <?xml ...?> не е затворена."));
        declaration = document.CreateRoot(QStringLiteral("?xml"));
        // i + 5 skips "<?xml", so error lines still point into the file.
        if (!ParseAttributesAt(*declaration, text.mid(i + 5, end - i - 5), i + 5))
            return false;
        i = end + 2;
    }

    while (i < n) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), i);
        const qsizetype textEnd = lt < 0 ? n : lt;
        if (textEnd > i) {
            const QString piece = text.mid(i, textEnd - i);
            // Outside every element only blanks may stand, both before and after the top element.
            if (open.empty()) {
                if (!IsBlankText(piece))
                    return Fail(i, QStringLiteral("текст извън елементите на файла."));
            } else {
                if (!CheckReferences(piece, i))
                    return false;
                // Text is gathered only until the first child opens, and a comment does not split
                // it, so <a>x<!--c-->y</a> gives Text "xy".
                if (!open.back().hasChild)
                    open.back().text += piece;
            }
        }
        if (lt < 0)
            break;
        const QStringView rest = QStringView(text).mid(lt);

        if (rest.startsWith(QLatin1String("<!--"))) {
            const qsizetype end = text.indexOf(QLatin1String("-->"), lt + 4);
            if (end < 0)
                return Fail(lt, QStringLiteral("коментарът не е затворен (файлът е непълен или повреден)."));
            TComment *comment = document.AddComment(text.mid(lt + 4, end - lt - 4));
            // The index is converted to the 1-based StartPos: "<!--" at index 9 gives StartPos 10.
            comment->StartPos = int(lt + 1);
            // Seven is the length of "<!--" plus "-->": a comment "ab" at StartPos 10 spans 10 to
            // 18, so EndPos is 19.
            comment->EndPos = int(comment->StartPos + comment->Text.size() + 7);
            i = end + 3;
            continue;
        }
        if (rest.startsWith(QLatin1String("<![CDATA[")))
            return Fail(lt, QStringLiteral("разделите CDATA не се поддържат."));
        if (rest.startsWith(QLatin1String("<!"))) {
            const qsizetype end = text.indexOf(QLatin1Char('>'), lt);
            const qsizetype bracket = text.indexOf(QLatin1Char('['), lt);
            // A "<!...>" declaration is skipped whole, but one with a '[' before its '>' is
            // refused.
            if (end < 0 || (bracket >= 0 && bracket < end))
                return Fail(lt, QStringLiteral("декларацията \"<!...>\" не се поддържа или не е затворена."));
            i = end + 1;
            continue;
        }
        if (rest.startsWith(QLatin1String("<?"))) {
            // A processing instruction (Excel writes one before its workbook): nothing to keep.
            const qsizetype end = text.indexOf(QLatin1String("?>"), lt + 2);
            if (end < 0)
                return Fail(lt, QStringLiteral("инструкцията \"<?...?>\" не е затворена."));
            i = end + 2;
            continue;
        }

        // An opening, closing or self-closing tag: its ">" is the first one outside quotes.
        qsizetype end = lt + 1;
        QChar quote;
        for (; end < n; ++end) {
            const QChar c = text[end];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
                break;
            }
        }
        if (end >= n)
            return Fail(lt, QStringLiteral("файлът свършва насред таг (файлът е непълен или повреден)."));
        // A '<' before any '>' outside quotes means the tag was never closed, as in "<a <b>".
        if (text[end] == QLatin1Char('<'))
            return Fail(lt, QStringLiteral("таг без затварящ знак \">\"."));
        QString content = text.mid(lt + 1, end - lt - 1);
        i = end + 1;

        if (content.startsWith(QLatin1Char('/'))) {
            // Blanks around the name are allowed, so "</ a >" closes "a".
            const QString name = TrimBlanks(QStringView(content).mid(1));
            if (open.empty())
                return Fail(lt, QStringLiteral("затварящият таг </%1> няма отварящ.").arg(name));
            TOpen &current = open.back();
            // Names must match exactly, prefix included; the message gives the line where the open
            // element began.
            if (name != current.tag->Name)
                return Fail(lt, QStringLiteral("очаква се </%1> (елементът е отворен на ред %2), а стои </%3>.")
                                    .arg(current.tag->Name)
                                    .arg(LineOf(current.at))
                                    .arg(name));
            // TextEnd is 1-based: the '<' of "</a>" at index 20 gives 21.
            current.tag->TextEnd = int(lt + 1);
            current.tag->HasChildren = current.hasChild;
            // Once a child has been seen the gathered text is dropped, so an element never has
            // both Text and children.
            current.tag->Text = current.hasChild ? QString() : current.text;
            open.pop_back();
            continue;
        }

        // For "<b x='1'/>" the '/' is chopped, leaving "b x='1'"; such a tag is never pushed, so
        // it keeps an empty Text and HasChildren false.
        const bool selfClosing = content.endsWith(QLatin1Char('/'));
        if (selfClosing)
            content.chop(1);
        const qsizetype blank = FirstBlank(content);
        const QString name = blank < 0 ? content : content.left(blank);
        if (!IsName(QStringView(name).mid(name.indexOf(QLatin1Char(':')) + 1)))
            return Fail(lt, QStringLiteral("неправилно име на елемент \"%1\".").arg(name));
        // With 256 elements open, a 257th nested opening is refused.
        if (int(open.size()) >= kMaxDepth)
            return Fail(lt, QStringLiteral("елементите са вложени на повече от %1 нива.").arg(kMaxDepth));

        TXMLTag *tag = nullptr;
        // The new tag's parent is the innermost open element, whose gathered text is cleared
        // because it now has a child.
        if (!open.empty()) {
            open.back().hasChild = true;
            open.back().text.clear();
            tag = open.back().tag->AddChild(name);
        } else if (declaration) {
            tag = declaration->AddChild(name);
        } else if (!document.Root()) {
            // Without a declaration, the first element becomes the top and any later top-level
            // element is refused below.
            tag = document.CreateRoot(name);
        } else {
            return Fail(lt, QStringLiteral("след главния елемент \"%1\" на файла има още елементи.")
                                .arg(document.Root()->Name));
        }
        // Level counts the open ancestors, so the file's own top element gets 0 even under "?xml".
        tag->Level = int(open.size());
        // The attribute text starts at the first blank, and lt + 1 + blank is its index in source.
        if (blank >= 0 && !ParseAttributesAt(*tag, content.mid(blank), lt + 1 + blank))
            return false;
        if (!selfClosing) {
            // end is the 0-based index of '>', so end + 2 is the 1-based position of the character
            // after it.
            tag->TextStart = int(end + 2);
            open.push_back(TOpen{tag, lt, QString()});
        }
    }

    // The text ended with elements still open; the innermost one is named, with the line of its
    // opening tag.
    if (!open.empty())
        return Fail(n, QStringLiteral("елементът \"%1\", отворен на ред %2, не е затворен (файлът е непълен или "
                                      "повреден).")
                           .arg(open.back().tag->Name)
                           .arg(LineOf(open.back().at)));
    // A text of only blanks, comments or a declaration without an element is refused.
    if (!document.Root() || (declaration && declaration->ChildCount() == 0))
        return Fail(n, QStringLiteral("файлът не съдържа XML елементи."));
    return true;
}
