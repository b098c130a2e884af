#pragma once

// Fields of the document editor that a failed check puts the focus on.
enum class TDocumentField {
    None,
    EIK,
    ClientName,
    ClientPlace,
    ClientAddress,
    Date,
    EventDate,
    Place,
    NoteNumber,
    NoteDate,
    RowQuantity,
    RowMeasure,
    RowPrice,
    IBAN,
    Creator,
    Receiver,
    Fixing,
    VatRate,
};
