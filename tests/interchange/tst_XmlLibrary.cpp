/*
 * Tests the XML escaping helpers, the parser, the text writer and file loading and saving.
 * Escaping is checked both ways, and unescaping also leniently on foreign input. Parsed trees are
 * flattened to one line by Dump and compared with expected strings, while malformed input must
 * fail with a matching part of the error message. Written documents are reparsed and compared, and
 * files go through Windows-1251 bytes and several detected encodings. TXMLParser always fills the
 * TXMLDocument passed to its constructor, so each case builds a fresh pair.
 */
#include "app/Errors.h"
#include "interchange/XMLDocument.h"
#include "interchange/XMLParser.h"
#include "interchange/XmlEscape.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A tree as one line: name, @attributes, 'text', [children].
QString Dump(const TXMLTag &tag)
{
    // Attributes come in stored order and their values are printed raw, so escapes kept by the
    // parser show in the dump as written.
    QString out = tag.Name;
    for (const TAttribut &a : tag.Attributes())
        out += QStringLiteral(" @%1=%2").arg(a.Name, a.Value);
    // Text is only printed when non-empty, so "a" and "a ''" cannot be told apart; no case relies
    // on that.
    if (!tag.Text.isEmpty())
        out += QStringLiteral(" '%1'").arg(tag.Text);
    // Children are dumped recursively in order, comma-separated inside brackets.
    if (tag.ChildCount() > 0) {
        QStringList children;
        for (int i = 0; i < tag.ChildCount(); ++i)
            children << Dump(*tag.Child(i));
        out += QLatin1Char('[') + children.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return out;
}

// CRLF line ends, a Windows-1251 declaration, a comment between elements and the older "&percent;"
// entity make this a sample of the files the library reads; the truncation test cuts it at every
// length.
const QString kClientsFile = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\r\n"
                                            "<clients>\r\n"
                                            "  <client id=\"1\" name=\"Алфа &amp; Бета\" eik=\"121212123\"></client>\r\n"
                                            "  <!-- second -->\r\n"
                                            "  <client id=\"2\" name=\"50&percent;\" eik=\"\"></client>\r\n"
                                            "</clients>\r\n");

} // namespace

// The XML library: escaping, the parser on good and bad input, the writer's layout, and the
// Windows-1251 files it reads and writes.
class TestXmlLibrary : public QObject
{
    Q_OBJECT

private slots:
    void escapingRoundTrips_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "<a href=\"x\">" << "&lt;a href=&quot;x&quot;&gt;";
        // The ampersand is escaped first, so an already escaped "&amp;" becomes "&amp;amp;" and
        // unescaping gives the original back exactly.
        QTest::newRow("ampersand first") << "A & B&amp;" << "A &amp; B&amp;amp;";
        QTest::newRow("per cent as it is, apostrophe") << "50% O'Neil" << "50% O&apos;Neil";
        QTest::newRow("Cyrillic and euro stay") << "Цена № 5 €" << "Цена № 5 €";
        // Characters outside the code page become decimal character references; the emoji is one
        // reference for its whole code point, not two for its surrogates.
        QTest::newRow("outside the code page") << "Müller 😀" << "M&#252;ller &#128512;";
        QTest::newRow("line breaks") << "ред 1\r\nред 2\tx" << "ред 1&#13;&#10;ред 2&#9;x";
        QTest::newRow("empty") << "" << "";
    }

    void escapingRoundTrips()
    {
        QFETCH(QString, plain);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeXml(plain), escaped);
        // Each pair must hold both ways: escaping the plain text gives the escaped form and
        // unescaping that gives the plain text again.
        QCOMPARE(UnescapeXml(escaped), plain);
    }

    void unescapingReadsWhatOthersWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // Unescaping is a single pass, so "&amp;lt;" gives "&lt;" and not "<".
        QTest::newRow("entity after amp is not decoded twice") << "&amp;lt;" << "&lt;";
        QTest::newRow("any letter case") << "&LT;&Amp;&PerCent;&QUOT;" << "<&%\"";
        QTest::newRow("per cent of older files") << "50&percent; 7%" << "50% 7%";
        QTest::newRow("character references") << "&#65;&#x416;&#X42f;" << "AЖЯ";
        QTest::newRow("unknown entity stays") << "&nbsp;&x" << "&nbsp;&x";
        QTest::newRow("lone ampersand stays") << "R & D &" << "R & D &";
        // Code point zero, a lone surrogate, a value beyond Unicode, an empty reference and one
        // without a semicolon all stay as written.
        QTest::newRow("bad references stay") << "&#0;&#xD800;&#99999999;&#;&#12" << "&#0;&#xD800;&#99999999;&#;&#12";
    }

    void unescapingReadsWhatOthersWrite()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(UnescapeXml(text), plain);
    }

    void wellFormedTextsGiveTheirTrees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tree");
        // With a declaration, the tree's root is "?xml" and the document element is its child;
        // text made only of blanks between elements is not kept.
        QTest::newRow("declaration, nested, self-closing")
            << "<?xml version=\"1.0\"?>\r\n<a>\r\n  <b>x</b>\r\n  <c/>\r\n</a>\r\n"
            << "?xml @version=1.0[a[b 'x', c]]";
        QTest::newRow("element right after a short opening tag")
            << "<r><b><c>1</c></b><d>2</d><e/><f>3</f></r>" << "r[b[c '1'], d '2', e, f '3']";
        QTest::newRow("one-letter names back to back") << "<a><b/><c>x</c><d></d></a>" << "a[b, c 'x', d]";
        QTest::newRow("attribute values with =, blanks, > and quotes")
            << "<a x=\"1=2 3\" y='it\"s' z=\"a>b\"\r\n   w = \"v\"/>"
            << "a @x=1=2 3 @y=it\"s @z=a>b @w=v";
        QTest::newRow("line break inside a value reads as a blank") << "<a x=\"1\r\n2\"/>" << "a @x=1 2";
        QTest::newRow("escapes are kept for the users")
            << "<a n=\"A &amp; B\">x &lt; 5&percent;</a>" << "a @n=A &amp; B 'x &lt; 5&percent;'";
        QTest::newRow("text is neither trimmed nor kept beside children")
            << "<a> lead <b>  x  </b> tail </a>" << "a[b '  x  ']";
        QTest::newRow("comment inside text is left out") << "<a>x<!-- c -->y</a>" << "a 'xy'";
        QTest::newRow("processing instruction before the workbook")
            << "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
               "<Workbook xmlns:ss=\"urn:x\"><Worksheet ss:Name=\"Лист1\"><Table/></Worksheet></Workbook>"
            << "?xml @version=1.0[Workbook @xmlns:ss=urn:x[Worksheet @ss:Name=Лист1[Table]]]";
        QTest::newRow("closing tag with blanks, doctype skipped")
            << "<!DOCTYPE a>\n<a><b>1</b  ></a >" << "a[b '1']";
        // Without a declaration the element itself is the root.
        QTest::newRow("no declaration: the element is the top") << "<clients/>" << "clients";
        // Only XML blanks end a name, in the closing tag as in the opening one.
        QTest::newRow("no-break space in a name") << QStringLiteral("<a><d\u00a0>1</d\u00a0 ></a>")
                                                 << QStringLiteral("a[d\u00a0 '1']");
    }

    void wellFormedTextsGiveTheirTrees()
    {
        QFETCH(QString, text);
        QFETCH(QString, tree);
        TXMLDocument document;
        TXMLParser parser(document);
        // A successful parse leaves no error text behind; the error is printed when it fails.
        QVERIFY2(parser.Parse(text), qPrintable(parser.ErrorText()));
        QVERIFY(parser.ErrorText().isEmpty());
        QCOMPARE(Dump(*document.Root()), tree);
    }

    void writtenTextsReadAgain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("double quote in single quotes") << QStringLiteral("<a x='say \"hi\"'/>");
        QTest::newRow("single quote in double quotes") << QStringLiteral("<a x=\"it's\"/>");
        QTest::newRow("no-break space in a name") << QStringLiteral("<a><d\u00a0/></a>");
    }

    void writtenTextsReadAgain()
    {
        QFETCH(QString, text);
        TXMLDocument document;
        // SaveToText writes a declaration, so on reparse the original root becomes child 0 of the
        // new "?xml" root, which is why the two sides differ in depth.
        QVERIFY(TXMLParser(document).Parse(text));
        TXMLDocument again;
        TXMLParser reparser(again);
        QVERIFY2(reparser.Parse(document.SaveToText()), qPrintable(reparser.ErrorText()));
        QCOMPARE(Dump(*again.Root()->Child(0)), Dump(*document.Root()));
    }

    void parsedFlagsLevelsAndComments()
    {
        TXMLDocument document;
        TXMLParser parser(document);
        QVERIFY(parser.Parse(kClientsFile));
        TXMLTag *root = document.Root();
        // The declaration's attributes are read like an element's, so its encoding can be asked
        // for by name.
        QCOMPARE(root->Name, QStringLiteral("?xml"));
        QCOMPARE(root->AttributeValue(QStringLiteral("encoding")), QStringLiteral("windows-1251"));
        TXMLTag *clients = root->ChildByName(QStringLiteral("clients"));
        QVERIFY(clients);
        // Name lookup is case sensitive.
        QVERIFY(!root->ChildByName(QStringLiteral("Clients")));
        QVERIFY(clients->HasChildren);
        QCOMPARE(clients->Text, QString());
        QCOMPARE(clients->Level, 0);
        QCOMPARE(clients->ChildCount(), 2);
        QCOMPARE(clients->Child(0)->Level, 1);
        QVERIFY(!clients->Child(0)->HasChildren);
        QCOMPARE(clients->Child(0)->Parent(), clients);
        QCOMPARE(clients->Child(1)->AttributeValue(QStringLiteral("name")), QStringLiteral("50&percent;"));
        // A missing attribute comes back as an attribute with the asked name and an empty value,
        // not as nothing.
        QCOMPARE(clients->Child(1)->AttributeByName(QStringLiteral("phone")).Name, QStringLiteral("phone"));
        QCOMPARE(clients->Child(1)->AttributeValue(QStringLiteral("phone")), QString());
        // An index past the last child gives a null pointer.
        QVERIFY(!clients->Child(2));

        QCOMPARE(document.CommentCount(), 1);
        TComment *comment = document.Comment(0);
        QCOMPARE(comment->Name, QStringLiteral("Comment0"));
        QCOMPARE(comment->Text, QStringLiteral(" second "));
        // StartPos is one-based: one less is the zero-based index of "<!--".
        QCOMPARE(kClientsFile.mid(comment->StartPos - 1, 4), QStringLiteral("<!--"));
        // The comment spans 4 + 8 + 3 = 15 characters ("<!--", " second ", "-->"), so EndPos is
        // the one-based position of the character right after "-->".
        QCOMPARE(comment->EndPos, comment->StartPos + 8 + 7);
        QCOMPARE(kClientsFile.mid(comment->EndPos - 4, 5), QStringLiteral("-->\r\n"));
        // Written again, the elements keep their layout and the comment its position; the line
        // break after it was text between elements, which is not kept.
        QString expected = kClientsFile;
        // From that '\r', four characters are dropped: the line break after the comment and the
        // next line's two-space indent, so the comment runs straight into the second client.
        expected.remove(comment->EndPos - 1, 4);
        QCOMPARE(document.SaveToText(), expected);
    }

    void malformedTextsAreRefusedWithTheirFault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Each expected message is a fragment searched for in the error text, which may carry
        // more, such as a line number.
        QTest::newRow("empty") << "" << "не съдържа XML елементи";
        QTest::newRow("no tag at all") << "just text" << "текст извън елементите";
        QTest::newRow("declaration only, unclosed") << "<?xml version=\"1.0\"" << "декларацията <?xml ...?> не е затворена";
        QTest::newRow("unclosed element") << "<a>\r\n<b>\r\n" << "Ред 3: елементът \"b\", отворен на ред 2, не е затворен";
        QTest::newRow("truncated inside a tag") << "<a><b>x</b" << "насред таг";
        QTest::newRow("truncated inside a value") << "<a x=\"1/>" << "насред таг";
        QTest::newRow("mismatched closing") << "<a>\n<b></a>" << "Ред 2: очаква се </b> (елементът е отворен на ред 2), а стои </a>";
        QTest::newRow("closing without opening") << "</a>" << "затварящият таг </a> няма отварящ";
        QTest::newRow("more closings than openings") << "<a></a></a>" << "затварящият таг </a> няма отварящ";
        QTest::newRow("second top element") << "<a/><b/>" << "след главния елемент \"a\" на файла има още елементи";
        QTest::newRow("unquoted value") << "<a x=1/>" << "стойността на атрибута \"x\" на елемента \"a\" не е в кавички";
        QTest::newRow("attribute without value") << "<a x/>" << "атрибутът \"x\" на елемента \"a\" няма стойност";
        QTest::newRow("less-than in a value") << "<a x=\"<\"/>" << "знак \"<\" в стойността на атрибута \"x\"";
        QTest::newRow("bad entity in text") << "<a>&bogus;</a>" << "не започва позната препратка";
        QTest::newRow("raw ampersand in a value") << "<a x=\"R & D\"/>" << "не започва позната препратка";
        QTest::newRow("bad character reference") << "<a>&#xD800;</a>" << "не започва позната препратка";
        QTest::newRow("unclosed comment") << "<a><!-- x</a>" << "коментарът не е затворен";
        QTest::newRow("CDATA") << "<a><![CDATA[x]]></a>" << "CDATA не се поддържат";
        QTest::newRow("bad element name") << "<1a/>" << "неправилно име на елемент \"1a\"";
        QTest::newRow("empty tag") << "<a><></a>" << "неправилно име на елемент \"\"";
        QTest::newRow("tag broken by another") << "<a <b/>" << "таг без затварящ знак";
        // One level past the limit is enough to fail.
        QTest::newRow("too deep") << QString("<a>").repeated(TXMLParser::kMaxDepth + 1)
                                  << "вложени на повече от 256 нива";
        // 200000 unclosed openings must be refused for their depth, not reported as an unclosed
        // element.
        QTest::newRow("very deep and truncated") << QString("<a>").repeated(200000) << "вложени на повече от";
    }

    void malformedTextsAreRefusedWithTheirFault()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        TXMLDocument document;
        TXMLParser parser(document);
        QVERIFY(!parser.Parse(text));
        QVERIFY2(parser.ErrorText().contains(error), qPrintable(parser.ErrorText()));
    }

    // Every cut of a file short of its last tag is refused, never read as a smaller file.
    void everyTruncationIsRefused()
    {
        // Every prefix up to, but not including, the last ">" must fail, the empty one included.
        const qsizetype last = kClientsFile.lastIndexOf(QLatin1Char('>'));
        for (qsizetype length = 0; length <= last; ++length) {
            TXMLDocument document;
            TXMLParser parser(document);
            QVERIFY2(!parser.Parse(kClientsFile.left(length)), qPrintable(QString::number(length)));
            QVERIFY(!parser.ErrorText().isEmpty());
        }
        TXMLDocument document;
        TXMLParser parser(document);
        // The prefix ending at the last ">" parses, so the final line break is optional.
        QVERIFY(parser.Parse(kClientsFile.left(last + 1)));
    }

    void theWriterLaysOutLinesAsTheFilesHaveThem()
    {
        TXMLDocument document;
        TXMLTag *clients = document.CreateRoot(QStringLiteral("clients"));
        // HasChildren puts each child on its own line; with the default level of 0 none are
        // indented.
        clients->HasChildren = true;
        clients->AddChild(QStringLiteral("client"))->AddAttribute(QStringLiteral("id"), QStringLiteral("1"));
        clients->AddChild(QStringLiteral("client"))->AddAttribute(QStringLiteral("id"), QStringLiteral("2"));
        // The declaration the writer adds always names windows-1251, and every line ends with
        // CRLF.
        QCOMPARE(document.SaveToText(), QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\r\n"
                                                       "<clients>\r\n"
                                                       "<client id=\"1\"></client>\r\n"
                                                       "<client id=\"2\"></client>\r\n"
                                                       "</clients>\r\n"));

        // Levels indent; an element with children closes on its own line even when not flagged.
        TXMLTag *book = document.CreateRoot(QStringLiteral("book"));
        // This call replaces the previous root; only the book tree is written below. A tag's text
        // is written right after its opening tag, before the line break that starts its children.
        TXMLTag *page = book->AddChild(QStringLiteral("page"), QStringLiteral("1"));
        page->Level = 1;
        page->AddChild(QStringLiteral("line"), QStringLiteral("текст"))->Level = 2;
        // Comments are written together after the declaration, just before the root element, with
        // no line break between them.
        document.AddComment(QStringLiteral(" a "));
        document.AddComment(QStringLiteral(" b "));
        QCOMPARE(document.SaveToText(), QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\r\n"
                                                       "<!-- a --><!-- b --><book>\r\n"
                                                       "  <page>1\r\n"
                                                       "    <line>текст</line>\r\n"
                                                       "  </page>\r\n"
                                                       "</book>\r\n"));
    }

    void treeEditing()
    {
        TXMLDocument document;
        TXMLTag *root = document.CreateRoot(QStringLiteral("r"));
        TXMLTag *a = root->AddChild(QStringLiteral("a"));
        a->AddChild(QStringLiteral("deep"))->AddChild(QStringLiteral("deeper"));
        TXMLTag *b = root->AddChild(QStringLiteral("b"));
        QCOMPARE(root->IndexOfChild(b), 1);
        // Deleting a tag removes its whole subtree and shifts later siblings down, so b moves from
        // index 1 to 0.
        document.DeleteTag(a);
        QCOMPARE(root->ChildCount(), 1);
        QCOMPARE(root->IndexOfChild(b), 0);
        QCOMPARE(root->IndexOfChild(a), -1);
        // An index past the last child is ignored rather than failing.
        root->RemoveChild(5);
        QCOMPARE(Dump(*root), QStringLiteral("r[b]"));
        // Deleting the root leaves the document without one.
        document.DeleteTag(root);
        QVERIFY(!document.Root());
    }

    void windows1251FilesRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clients.xml"));
        const QString name = QStringLiteral("Фирма „Ёлка“ № 7 – Müller & Co 100%");
        {
            TXMLDocument document;
            TXMLTag *clients = document.CreateRoot(QStringLiteral("clients"));
            clients->HasChildren = true;
            // Attribute values are stored as given, so the name is escaped here and unescaped
            // after reading.
            clients->AddChild(QStringLiteral("client"))->AddAttribute(QStringLiteral("name"), EscapeXml(name));
            document.SaveToFile(path);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        // The declaration and the CRLF layout must come out as written bytes, not only as text.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\r\n<clients>\r\n"));
        // "Фирма" in Windows-1251, "„" as 0x84, the euro-area dash as 0x96, no UTF-8 anywhere.
        QVERIFY(bytes.contains("\xD4\xE8\xF0\xEC\xE0 \x84\xA8\xEB\xEA\xE0\x93 \xB9 7 \x96 M&#252;ller &amp; Co 100%"));
        QVERIFY(bytes.endsWith("</clients>\r\n"));

        TXMLDocument document;
        TXMLParser parser(document);
        // LoadFromFile reads the declared encoding, so the bytes checked above decode back to the
        // same text.
        QVERIFY2(parser.LoadFromFile(path), qPrintable(parser.ErrorText()));
        TXMLTag *client = document.Root()->ChildByName(QStringLiteral("clients"))->Child(0);
        // Unescaping the stored value must give the original name back, character references and
        // "&amp;" included.
        QCOMPARE(UnescapeXml(client->AttributeValue(QStringLiteral("name"))), name);
    }

    void encodingsOfFilesReadFromOthers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // On success this is compared with the text of the root's first child; on failure it is
        // searched for in the error.
        QTest::addColumn<QString>("text"); // of the top element's first child, or the error
        QTest::newRow("UTF-8 without a named encoding")
            << QByteArray("<?xml version=\"1.0\"?>\n<a>\xD0\x98\xD0\xBC\xD0\xB5</a>") << "Име";
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xD0\x98</a>")
                                          << "И";
        QTest::newRow("Windows-1251 without a declaration") << QByteArray("<r><a>\xC8\xEC\xE5</a></r>") << "Име";
        // The explicit length of 32 keeps the zero bytes; without it the array would stop at the
        // first zero.
        QTest::newRow("UTF-16 with a mark") << QByteArray("\xFF\xFE<\0r\0>\0<\0a\0>\0\x18\x04<\0/\0a\0>\0<\0/\0r\0>\0", 32)
                                           << "И";
        // Bytes that are not valid UTF-8 under a UTF-8 declaration are refused, not read in
        // another encoding.
        QTest::newRow("UTF-8 named but not so") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC8</a>")
                                               << "не е в кодировка UTF-8";
        QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"koi8-r\"?><a/>")
                                         << "Кодировката \"koi8-r\" на файла не се поддържа";
    }

    void encodingsOfFilesReadFromOthers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TXMLDocument document;
        TXMLParser parser(document);
        // Whether loading should succeed is not a column: success is taken from the call itself,
        // so each row's text is either expected content or an error fragment.
        if (parser.LoadFromBytes(bytes)) {
            QCOMPARE(document.Root()->Child(0)->Text, text);
        } else {
            QVERIFY2(parser.ErrorText().contains(text), qPrintable(parser.ErrorText()));
        }
    }

    void fileErrorsAreRaised()
    {
        QTemporaryDir dir;
        TXMLDocument document;
        TXMLParser parser(document);
        // File errors raise EFileError instead of returning false, both for a missing file and for
        // a folder that does not exist.
        QVERIFY_THROWS_EXCEPTION(EFileError, parser.LoadFromFile(dir.filePath(QStringLiteral("none.xml"))));
        document.CreateRoot(QStringLiteral("clients"));
        // A root is created first so that the save reaches the file system and fails there.
        QVERIFY_THROWS_EXCEPTION(EFileError, document.SaveToFile(dir.filePath(QStringLiteral("no/such/folder.xml"))));
    }
};

// The parser tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestXmlLibrary)
#include "tst_XmlLibrary.moc"
