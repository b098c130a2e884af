#pragma once

#include "documents/DocumentField.h"

#include <QString>

#include <optional>

struct TDocumentModel;

// Why a document cannot be stored: the message for the user and where the focus goes
// (Row is the row of a row field, else -1).
struct TCheckFailure
{
    QString Message;
    TDocumentField Focus = TDocumentField::None;
    int Row = -1;
};

// The checks a document must pass before it is stored, in their fixed order; the first
// failure stops them.
class TDocumentValidator
{
public:
    static std::optional<TCheckFailure> Validate(const TDocumentModel &model);
};
