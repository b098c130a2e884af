/*
 * Ties the articles commands to the registry and gives the articles popup the article editor, so
 * the popup can open an article without knowing the editor.
 */
#include "catalogs/CatalogsRegistration.h"

#include "app/CommandRegistry.h"
#include "catalogs/Article.h"
#include "catalogs/Articles.h"
#include "documents/ArticlesPopup.h"

#include <QApplication>

void RegisterArticlesCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miArticlesList"),
                    [](TCommandHost &host) { TfrmArticles::ShowArticlesList(host, TArticlesList::kAll); });
    registry.Enable(QStringLiteral("miArticle"), [](TCommandHost &host) {
        // Id 0 opens the editor on a new article; only a true result reloads the shown list.
        if (TfrmArticle::Edit(QApplication::activeWindow(), 0))
            TfrmArticles::ReloadShown(host);
    });
    TfrmArticlesPopup::ArticleEditor = [](QWidget *parent, qint64 id) { return TfrmArticle::Edit(parent, id); };
}
