/*
 * Holds the tree and its comments and writes them out. SaveToText walks the tree depth first
 * through WriteTag into a list of lines, joins them with CR LF and then inserts the comments.
 * SaveToBytes converts that text to Windows-1251, and SaveToFile commits the bytes in one step.
 * The document owns the top element and every comment through unique pointers, so Clear,
 * CreateRoot and DeleteTag of the top element destroy whatever callers still point at.
 */
#include "interchange/XMLDocument.h"

#include "app/Cp1251.h"
#include "app/Errors.h"

#include <QSaveFile>
#include <QStringList>

TXMLDocument::TXMLDocument() = default;
TXMLDocument::~TXMLDocument() = default;

TXMLTag *TXMLDocument::CreateRoot(const QString &name)
{
    // Comments go too, so any comment added before CreateRoot is lost.
    Clear();
    root = std::make_unique<TXMLTag>(name);
    return root.get();
}

TComment *TXMLDocument::AddComment(const QString &text)
{
    // The name comes from the count before the push, giving Comment0, then Comment1, and so on.
    comments.push_back(std::make_unique<TComment>(QStringLiteral("Comment") + QString::number(comments.size()), text));
    return comments.back().get();
}

TComment *TXMLDocument::Comment(int index) const
{
    return index >= 0 && index < CommentCount() ? comments[size_t(index)].get() : nullptr;
}

void TXMLDocument::DeleteTag(TXMLTag *tag)
{
    if (!tag)
        return;
    if (TXMLTag *parent = tag->Parent())
        parent->RemoveChild(parent->IndexOfChild(tag));
    else if (tag == root.get())
        root.reset();
}

void TXMLDocument::Clear()
{
    root.reset();
    comments.clear();
}

void TXMLDocument::WriteTag(const TXMLTag &tag, QStringList &lines) const
{
    // Level 2 gives four blanks, and a negative Level gives none.
    const QString indent(2 * qMax(tag.Level, 0), QLatin1Char(' '));
    lines.append(indent + tag.OpeningText());
    for (int i = 0; i < tag.ChildCount(); ++i)
        WriteTag(*tag.Child(i), lines);
    const QString closing = QLatin1String("</") + tag.Name + QLatin1Char('>');
    // An element with no children and no HasChildren has its closing tag appended to the opening
    // line, as in <a>x</a>.
    if (tag.HasChildren || tag.ChildCount() > 0)
        lines.append(indent + closing);
    else
        lines.last() += closing;
}

QString TXMLDocument::SaveToText() const
{
    QStringList lines{kXmlDeclaration};
    if (root) {
        if (root->Name == QLatin1String("?xml")) {
            for (int i = 0; i < root->ChildCount(); ++i)
                WriteTag(*root->Child(i), lines);
        } else {
            WriteTag(*root, lines);
        }
    }
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = lines.join(lineEnd) + lineEnd;
    // Comments without a position follow the declaration in the order they were added.
    int unplaced = int(kXmlDeclaration.size() + lineEnd.size());
    for (const auto &comment : comments) {
        const QString marked = QLatin1String("<!--") + comment->Text + QLatin1String("-->");
        if (comment->StartPos >= 1) {
            // StartPos is 1-based, hence the minus one, and a StartPos past the end of the text
            // appends the comment.
            text.insert(qMin(comment->StartPos - 1, int(text.size())), marked);
        } else {
            text.insert(unplaced, marked);
            // Moving the insertion point forward keeps several unplaced comments in the order they
            // were added.
            unplaced += int(marked.size());
        }
    }
    return text;
}

QByteArray TXMLDocument::SaveToBytes() const
{
    return ToCp1251(SaveToText());
}

void TXMLDocument::SaveToFile(const QString &path) const
{
    const QByteArray bytes = SaveToBytes();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError(QStringLiteral("Файлът \"%1\" не може да бъде записан: %2").arg(path, file.errorString()));
}
