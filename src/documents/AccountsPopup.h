#pragma once

#include "documents/AccountsPicker.h"
#include "documents/Popup.h"

class QComboBox;

// The bank accounts picker. The caller sets the IBAN typed so far, runs it and on
// QDialog::Accepted copies Account.
class TfrmAccountsPopup : public TfrmPopup
{
    Q_OBJECT
public:
    explicit TfrmAccountsPopup(QWidget *parent = nullptr);

    static TRecordEditor AccountEditor;

    void SetSearchText(const QString &text);
    const TAccountObject &Account() const { return account; }
    TAccountsPicker &Picker() { return static_cast<TAccountsPicker &>(logic); }

    QComboBox *cbSortField = nullptr;

protected:
    void KeepResult(int row, bool fromHistory) override;
    TRecordEditor Editor() const override { return AccountEditor; }
    QString AskAddText() const override { return QStringLiteral("Желаете ли да добавите нова банкова сметка?"); }
    void ApplySearchBox() override;
    void ListLoaded() override;

private:
    TAccountObject account;
};
