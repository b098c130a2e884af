#pragma once

#include "db/CompanyProfile.h"

#include <QString>

// The fields of the article editor that a failed check puts the focus on.
enum class TArticleField { None, Name, Measure, Price, PriceBase, Quantity, Barcode };

// One article as the editor shows it: the choices by id, the numbers as typed. Numbers are read
// only when the article is stored, so a text that does not read is refused there, not lost.
struct TArticleModel
{
    qint64 ID = 0; // 0 while adding
    QString Name;
    QString Code;
    QString Barcode;
    QString Notes;
    qint64 MeasureID = kDefaultMeasureId; // -1: none chosen
    qint64 GroupID = 0;
    qint64 SupplierID = 0;
    bool Service = false;
    QString PriceText;
    QString PriceBaseText;
    QString PriceAggText; // shown only: the store ledger computes it
    QString PriceRetailText;
    // The stock: shown for a stored article; for a new goods article the opening quantity.
    QString QuantityText;
    QString CriticalQuantityText;

    bool IsNew() const { return ID == 0; }
    // A new goods article with a quantity typed gets an opening entry in the store.
    bool HasOpeningQuantity() const { return IsNew() && !Service && !QuantityText.trimmed().isEmpty(); }
};
