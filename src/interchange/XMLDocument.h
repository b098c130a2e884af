#pragma once

#include "interchange/XMLTag.h"

#include <QByteArray>
#include <QStringList>
#include <QString>

#include <memory>
#include <vector>

// A small XML tree as the program's own files need it: elements, attributes, the text of
// elements without children, and comments. Written in Windows-1251 with CR LF line ends.
class TXMLDocument
{
public:
    TXMLDocument();
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument &) = delete;
    TXMLDocument &operator=(const TXMLDocument &) = delete;

    // The top element; nothing before CreateRoot or a parse. A parsed file that begins with the
    // XML declaration has a top named "?xml" with the declaration's attributes, and the file's
    // own top element as its child.
    TXMLTag *Root() const { return root.get(); }
    // Empties the document and gives it a new top element.
    TXMLTag *CreateRoot(const QString &name);

    TComment *AddComment(const QString &text);
    // Nothing when the index is out of range.
    TComment *Comment(int index) const;
    int CommentCount() const { return int(comments.size()); }

    // Removes the tag with its subtree from its parent (the top element: from the document).
    void DeleteTag(TXMLTag *tag);
    void Clear();

    // The declaration, then the top element by the rule: a line of two blanks per Level, the
    // opening text, the children, and the closing tag on a line of its own when the element
    // HasChildren or has children, otherwise at the end of its own line. A top named "?xml"
    // stands for the declaration itself: only its children are written. Comments are put back
    // at their StartPos. Nothing is escaped here.
    QString SaveToText() const;
    // The text in Windows-1251; characters that it cannot hold are written as "?".
    QByteArray SaveToBytes() const;
    // Writes the file whole or not at all: a failure leaves any earlier file of that name as it
    // was and raises EFileError.
    void SaveToFile(const QString &path) const;

private:
    friend class TXMLParser;
    void WriteTag(const TXMLTag &tag, QStringList &lines) const;

    std::unique_ptr<TXMLTag> root;
    std::vector<std::unique_ptr<TComment>> comments;
};

inline const QString kXmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>");
