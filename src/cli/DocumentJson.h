#pragma once

#include "cli/DocumentJsonCheck.h"
#include "documents/DocumentValidator.h"
#include "domain/DocumentTypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class TDB;
class TDocumentStore;
struct TDocumentModel;

// A document given to the command line as JSON. Its values are taken as a user types them into
// the editor: a new document of the type with the editor's defaults, the client from the catalog
// or typed, article rows read as the articles picker reads them, numbers through the editor's
// paste check. The editor's own checks run when the model is saved.
class TDocumentJson
{
public:
    // The checks of CheckDocumentJson; the document takes the object when they pass.
    static std::optional<TJsonFailure> Parse(const QByteArray &text, TDocType type, TDocumentJson &document);

    // Opens a new document of the type into m and fills in every value given, then the totals.
    std::optional<TJsonFailure> Fill(TDB &db, TDocumentStore &store, TDocumentModel &m) const;

    // The key that a failed check of the editor concerns.
    static QString KeyOf(const TCheckFailure &failure);

private:
    TDocType type = TDocType::Invoice;
    QJsonObject root;
};
