#pragma once

#include "catalogs/ReasonStore.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TDB;

// The dialog of one standard text: its title, its description and the documents it fills.
class TfrmReason : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReason(TDB &db, QWidget *parent = nullptr);

    // A stored text, or a new one of the text's type when its id is 0.
    void Open(const TTextObject &text);
    // After OK: the text as stored, with its id.
    const TTextObject &Text() const { return text; }

private:
    void Confirm();

    TReasonStore store;
    TTextObject text;
    QLineEdit *edtName = nullptr;
    QPlainTextEdit *memDescription = nullptr;
    QComboBox *cbFillDocument = nullptr;
};
