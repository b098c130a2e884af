/*
 * Elements own their children through unique pointers and keep a raw pointer back to the parent,
 * set by AddChild. Lookups scan linearly and return null or -1 when nothing matches. OpeningText
 * renders the start tag with Text appended, for TXMLDocument's writer.
 */
#include "interchange/XMLTag.h"

TXMLTag::TXMLTag(const QString &name, const QString &text) : Name(name), Text(text) {}

TXMLTag::~TXMLTag()
{
    // A long chain of single children would otherwise be destroyed by one nested call per level.
    std::vector<std::unique_ptr<TXMLTag>> pending = std::move(children);
    // Children are moved onto a work list and unpacked one level at a time, so each node's own
    // vector is empty when it is destroyed and deep trees are freed without recursion.
    while (!pending.empty()) {
        std::unique_ptr<TXMLTag> tag = std::move(pending.back());
        pending.pop_back();
        for (auto &child : tag->children)
            pending.push_back(std::move(child));
        tag->children.clear();
    }
}

TXMLTag *TXMLTag::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? children[size_t(index)].get() : nullptr;
}

TXMLTag *TXMLTag::ChildByName(const QString &name) const
{
    for (const auto &child : children) {
        if (child->Name == name)
            return child.get();
    }
    return nullptr;
}

int TXMLTag::IndexOfChild(const TXMLTag *tag) const
{
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == tag)
            return int(i);
    }
    return -1;
}

TXMLTag *TXMLTag::AddChild(const QString &name, const QString &text)
{
    children.push_back(std::make_unique<TXMLTag>(name, text));
    // The back pointer lets TXMLDocument::DeleteTag find the parent and detach the child.
    children.back()->parent = this;
    return children.back().get();
}

void TXMLTag::RemoveChild(int index)
{
    // An out-of-range index, including -1 from IndexOfChild for a stranger, does nothing.
    if (index >= 0 && index < ChildCount())
        children.erase(children.begin() + index);
}

void TXMLTag::AddAttribute(const QString &name, const QString &value)
{
    attributes.append(TAttribut{name, value});
}

TAttribut TXMLTag::AttributeByName(const QString &name) const
{
    for (const TAttribut &attribute : attributes) {
        if (attribute.Name == name)
            return attribute;
    }
    return TAttribut{name, QString()};
}

QString TXMLTag::OpeningText() const
{
    QString text = QLatin1Char('<') + Name;
    for (const TAttribut &attribute : attributes) {
        // A value read from single quotes may hold a double one: it keeps its own kind of quotes.
        const QChar quote = attribute.Value.contains(QLatin1Char('"')) && !attribute.Value.contains(QLatin1Char('\''))
                                ? QLatin1Char('\'')
                                : QLatin1Char('"');
        // Values are written as stored, without escaping; a value a"b with no apostrophe is
        // written as 'a"b'.
        text += QLatin1Char(' ') + attribute.Name + QLatin1Char('=') + quote + attribute.Value + quote;
    }
    // Text follows the '>' directly, which is how the writer puts a childless element's text on
    // its opening line.
    return text + QLatin1Char('>') + Text;
}
