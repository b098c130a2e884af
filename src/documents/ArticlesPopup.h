#pragma once

#include "documents/ArticlesPicker.h"
#include "documents/Popup.h"

class QComboBox;

// The articles picker. The caller sets the search text and the document client's group, runs
// it and on QDialog::Accepted reads Article.
class TfrmArticlesPopup : public TfrmPopup
{
    Q_OBJECT
public:
    explicit TfrmArticlesPopup(QWidget *parent = nullptr);

    static TRecordEditor ArticleEditor;

    // Selects the group, and loads the list when there is a text or a group of its own.
    void SetSearch(const QString &text, qint64 clientGroup);
    const TArticleObject &Article() const { return article; }
    TArticlesPicker &Picker() { return static_cast<TArticlesPicker &>(logic); }

    QComboBox *cbGroup = nullptr;

protected:
    void KeepResult(int row, bool fromHistory) override;
    TRecordEditor Editor() const override { return ArticleEditor; }
    QString AskAddText() const override { return QStringLiteral("Желаете ли да добавите нов продукт?"); }
    void ApplySearchBox() override;
    void ClearExtraFilter() override;
    void ListLoaded() override;

private:
    void SelectGroup(qint64 group);

    TArticleObject article;
};
