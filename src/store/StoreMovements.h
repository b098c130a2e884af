#pragma once

#include "domain/DocumentTypes.h"
#include "domain/Outcome.h"
#include "domain/QuantityObject.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDB;

// One row of the store window's movement list: the movement and the number of its document.
struct TStoreMovement
{
    TQuantityObject Movement;
    QString DocNumber;
};

// How a movement row is painted.
struct TMovementStyle
{
    QColor Color;
    bool Bold = false;
    bool Italic = false;
};

// What opening a movement leads to.
enum class TMovementOwner { Manual, Document, VanishedDocument };

inline const QString kVanishedDocument =
    QStringLiteral("Този документ е бил изтрит и движенията свързани с него ще бъдат изтрити!");
inline const QString kDocumentMovementDelete =
    QStringLiteral("За да изтриете това движение е необходимо да редактирате или изтриете прилежащия му документ.  "
                   "Само складови движения без издаден документ могат да бъдат изтривани или променяни директно. ");

// The movements of one article as the store window lists them, and the rules for changing them.
class TStoreMovements
{
public:
    static const QStringList &Columns();

    // Newest first, in one query.
    static QList<TStoreMovement> Load(TDB &db, qint64 articleId);
    // The stock: the signed quantities of every finished movement.
    static double Stock(const QList<TStoreMovement> &rows);
    static QStringList Texts(const TStoreMovement &row);
    static TMovementStyle Style(const TQuantityObject &movement);
    // Green above 0, red otherwise.
    static QColor StockColor(double stock);

    // A movement with a document id above 0 belongs to that document.
    static bool IsDocumentMovement(const TQuantityObject &movement);
    // The type of the document a movement belongs to (credit and debit notes are invoices).
    static std::optional<TDocType> DocumentType(const TQuantityObject &movement);
    static TMovementOwner Owner(TDB &db, const TQuantityObject &movement);
    // Deletes the movement of a vanished document and recomputes the article's quantity.
    static void RemoveOrphan(TDB &db, const TQuantityObject &movement);
    // Deletes a movement entered by hand and recomputes the article's quantity and average
    // price; a document's movement is refused with the message for the user.
    static TOutcome Delete(TDB &db, const TQuantityObject &movement);
};
