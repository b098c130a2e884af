#pragma once

#include <QByteArray>
#include <QString>

class TXMLDocument;
class TXMLTag;

// Fills a TXMLDocument from a text. Every tag is read, comments are recorded with their
// positions, and the text of an element without child elements is kept as it stands. A text
// that is not well formed (a tag or comment left open, closing tags that do not match, a bad
// attribute or "&", nesting deeper than kMaxDepth, a truncated file) is refused: the parse
// returns false and ErrorText says what and on which line; the document then holds what was
// read before the fault. The caller creates the document and keeps it.
class TXMLParser
{
public:
    static constexpr int kMaxDepth = 256;

    explicit TXMLParser(TXMLDocument &document) : document(document) {}

    TXMLDocument &Document() const { return document; }

    // A file that cannot be read raises EFileError.
    bool LoadFromFile(const QString &path);
    // The encoding is the one the declaration names (Windows-1251 or UTF-8); without one, UTF-8
    // when the bytes are valid UTF-8, otherwise Windows-1251. A byte-order mark decides first.
    bool LoadFromBytes(const QByteArray &bytes);
    bool Parse(const QString &text);
    // Adds the attributes name="value" (or 'value') of an opening tag's text after its name.
    bool ParseAttributes(TXMLTag &tag, const QString &text);

    const QString &ErrorText() const { return errorText; }

private:
    bool Fail(qsizetype position, const QString &what);
    bool ParseAttributesAt(TXMLTag &tag, const QString &text, qsizetype offset);
    bool CheckReferences(const QString &value, qsizetype offset);
    int LineOf(qsizetype position) const;

    TXMLDocument &document;
    QString source;
    QString errorText;
};
