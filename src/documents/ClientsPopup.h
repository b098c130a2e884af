#pragma once

#include "documents/ClientsPicker.h"
#include "documents/Popup.h"

class QRadioButton;

// The clients picker. The caller sets the search text, which loads the list (every client for
// an empty text), runs it and on QDialog::Accepted reads ClientID.
class TfrmClientsPopup : public TfrmPopup
{
    Q_OBJECT
public:
    explicit TfrmClientsPopup(QWidget *parent = nullptr);

    // The clients catalogue's editor; installed by the program once it exists.
    static TRecordEditor ClientEditor;

    void SetSearchText(const QString &text);
    qint64 ClientID() const { return clientId; }
    TClientsPicker &Picker() { return static_cast<TClientsPicker &>(logic); }

    QRadioButton *rbEverywhere = nullptr;
    QRadioButton *rbNameAddress = nullptr;

protected:
    void KeepResult(int row, bool fromHistory) override;
    TRecordEditor Editor() const override { return ClientEditor; }
    QString AskAddText() const override { return QStringLiteral("Желаете ли да добавите нов клиент?"); }
    void ApplySearchBox() override;

private:
    qint64 clientId = 0;
};
