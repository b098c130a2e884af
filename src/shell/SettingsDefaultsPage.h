#pragma once

#include "shell/SettingsPage.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QTableWidget;
class TSettingsMemo;

// Settings page 4, "Автоматичен избор": what new documents start with.
class TSettingsDefaultsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsDefaultsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    // One row per line of the zero-VAT reasons, with the e-invoice category chosen for it.
    void ShowNullValueCategories(const QString &stored);
    QString NullValueCategoriesText() const;

    QComboBox *cbPlace = nullptr;
    QComboBox *cbCreator = nullptr;
    QComboBox *cbPaymentMethod = nullptr;
    QComboBox *cbProtocolType = nullptr;
    QComboBox *cbCompanyTitle = nullptr;
    QComboBox *cbReceiptType = nullptr;
    TSettingsMemo *memNullValues = nullptr;
    QTableWidget *tblNullValueCategories = nullptr;
    QCheckBox *cbAutoFillArticleCodeInDocument = nullptr;
    QCheckBox *cbAutoFillClientInfoFromNAP = nullptr;
};
