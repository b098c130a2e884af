#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// One attribute as it stands in the file (the users escape and unescape values).
struct TAttribut
{
    QString Name;
    QString Value;
};

// One element of a TXMLDocument: it owns its attributes and its whole subtree.
class TXMLTag
{
public:
    explicit TXMLTag(const QString &name = QString(), const QString &text = QString());
    virtual ~TXMLTag();
    TXMLTag(const TXMLTag &) = delete;
    TXMLTag &operator=(const TXMLTag &) = delete;

    QString Name;
    // The text of an element that holds no child elements, as it stands in the file.
    QString Text;
    // Depth of indentation when written (two blanks each); the parser sets it (the file's top
    // element 0), AddChild does not.
    int Level = 0;
    // Written with its closing tag on a line of its own; an element with children always is.
    bool HasChildren = false;
    // Parser only: 1-based positions of the first character after the opening tag and of the
    // "<" of the closing tag in the parsed text.
    int TextStart = 0;
    int TextEnd = 0;

    TXMLTag *Parent() const { return parent; }
    int ChildCount() const { return int(children.size()); }
    // Nothing when the index is out of range.
    TXMLTag *Child(int index) const;
    // The first child of exactly that name (case-sensitive), or nothing.
    TXMLTag *ChildByName(const QString &name) const;
    int IndexOfChild(const TXMLTag *tag) const;
    TXMLTag *AddChild(const QString &name, const QString &text = QString());
    // Destroys that child with its subtree.
    void RemoveChild(int index);

    int AttributeCount() const { return int(attributes.size()); }
    const QList<TAttribut> &Attributes() const { return attributes; }
    // Duplicates are not checked.
    void AddAttribute(const QString &name, const QString &value);
    // The first attribute of exactly that name; a missing one reads as that name with an empty value.
    TAttribut AttributeByName(const QString &name) const;
    QString AttributeValue(const QString &name) const { return AttributeByName(name).Value; }

    // "<" Name, each attribute as name="value", ">" and Text.
    QString OpeningText() const;

private:
    TXMLTag *parent = nullptr;
    std::vector<std::unique_ptr<TXMLTag>> children;
    QList<TAttribut> attributes;
};

// A comment of a document: Name "Comment" and its index, Text the content between the marks.
class TComment : public TXMLTag
{
public:
    using TXMLTag::TXMLTag;
    // 1-based position of the "<" of "<!--" in the text, and the first position after "-->";
    // StartPos 0: written right after the declaration.
    int StartPos = 0;
    int EndPos = 0;
};
