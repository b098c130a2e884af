#include "interchange/ExportXml.h"

#include "interchange/XMLDocument.h"
#include "interchange/XmlEscape.h"

void WriteExportXml(const TExportXml &xml, const QString &path)
{
    TXMLDocument document;
    TXMLTag *root = document.CreateRoot(xml.root);
    root->HasChildren = true;
    for (const TExportXml::TAttributes &attributes : xml.rows) {
        TXMLTag *element = root->AddChild(xml.element);
        // Every value is escaped, fixed words and bank names too: a quote in a name must not end
        // its attribute.
        for (const auto &[name, value] : attributes)
            element->AddAttribute(name, EscapeXml(value));
    }
    document.SaveToFile(path);
}
