/*
 * Runs the window of stock movements by quantity. Groups and goods form a tree on the left, and
 * the chosen good's movements fill a table on the right. Groups load at once, but goods arrive in
 * batches from a TLoadProductsThread. A generation counter lets signals from a stopped loader be
 * dropped. Typing in the filter moves the tree selection through TStoreSearch. Key events of the
 * filter, tree and table all pass through eventFilter.
 */
#include "store/Store.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/DB.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/Formats.h"
#include "store/LoadProductsThread.h"
#include "store/StoreArticles.h"
#include "store/StoreMovementsModel.h"
#include "store/StoreSearch.h"
#include "store/StoreTreeModel.h"
#include "store/WorkerConnection.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

// An optional hook. Each new window runs it once, through Guarded, when it is set.
std::function<void()> TfrmStore::AutoBackup;

TfrmStore::TfrmStore(TDB &db, QWidget *parent) : QWidget(parent), db(db)
{
    setObjectName(QStringLiteral("frmStore"));
    setWindowTitle(QStringLiteral("Движение по количества"));
    treeModel = new TStoreTreeModel(this);
    movementsModel = new TStoreMovementsModel(this);
    // The search refers to treeModel and has no Qt parent, so the destructor deletes it.
    search = new TStoreSearch(*treeModel);
    // Maps measure ids to their text for the stock label.
    for (const TChoiceItem<TIDObject> &item : LoadMeasures(db, false).Items)
        measures.insert(item.Object.ID, item.Text);
    BuildForm();
    BuildActions();
    // This must follow BuildForm, because ClearRight and the progress bar use the widgets.
    ReloadTree();
    if (AutoBackup)
        Guarded([] { AutoBackup(); });
}

TfrmStore::~TfrmStore()
{
    // The loader stops before the members go away, so no batch reaches a model that is being
    // destroyed.
    StopLoader();
    delete search;
}

void TfrmStore::BuildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Движение по количества"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *searchBar = new QHBoxLayout;
    edtFilter = new QLineEdit(left);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(QStringLiteral("Име или код на стока"));
    btnSearch = new QPushButton(QStringLiteral("Търсене"), left);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // The button stays disabled until ShowSearchResult finds a further match.
    btnSearch->setEnabled(false);
    searchBar->addWidget(edtFilter, 1);
    searchBar->addWidget(btnSearch);
    leftLayout->addLayout(searchBar);

    tvGoods = new QTreeView(left);
    tvGoods->setObjectName(QStringLiteral("tvGoods"));
    tvGoods->setModel(treeModel);
    tvGoods->setHeaderHidden(true);
    tvGoods->setUniformRowHeights(true);
    tvGoods->setContextMenuPolicy(Qt::CustomContextMenu);
    tvGoods->setStyleSheet(QStringLiteral("QTreeView::item:selected { color: black; background: rgb(255, 193, 94); }"));
    leftLayout->addWidget(tvGoods, 1);
    pbLoading = new QProgressBar(left);
    pbLoading->setObjectName(QStringLiteral("pbLoading"));
    pbLoading->setFormat(QStringLiteral("Зареждане на стоките: %v от %m"));
    pbLoading->hide();
    leftLayout->addWidget(pbLoading);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    lblArticle = new QLabel(right);
    lblArticle->setObjectName(QStringLiteral("lblArticle"));
    QFont headerFont = lblArticle->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.2);
    lblArticle->setFont(headerFont);
    lblPrices = new QLabel(right);
    lblPrices->setObjectName(QStringLiteral("lblPrices"));
    auto *stockLine = new QHBoxLayout;
    lblStockCaption = new QLabel(QStringLiteral("Наличност:"), right);
    lblStockCaption->setObjectName(QStringLiteral("lblStockCaption"));
    lblStock = new QLabel(right);
    lblStock->setObjectName(QStringLiteral("lblStock"));
    QFont stockFont = lblStock->font();
    stockFont.setBold(true);
    lblStock->setFont(stockFont);
    stockLine->addWidget(lblStockCaption);
    stockLine->addWidget(lblStock);
    stockLine->addStretch(1);
    stockLine->addWidget(lblPrices);
    rightLayout->addWidget(lblArticle);
    rightLayout->addLayout(stockLine);

    lvMovements = new QTableView(right);
    lvMovements->setObjectName(QStringLiteral("lvMovements"));
    lvMovements->setModel(movementsModel);
    lvMovements->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMovements->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMovements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMovements->setContextMenuPolicy(Qt::CustomContextMenu);
    lvMovements->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels.
    lvMovements->verticalHeader()->setDefaultSectionSize(lvMovements->fontMetrics().height() + 6);
    lvMovements->horizontalHeader()->setStretchLastSection(true);
    lvMovements->setStyleSheet(QStringLiteral("QTableView::item:selected { color: black; background: rgb(255, 255, 208); }"));
    const QList<int> widths = {140, 30, 55, 65, 70, 45, 70, 85};
    for (int column = 0; column < widths.size(); ++column)
        lvMovements->setColumnWidth(column, widths[column]);
    rightLayout->addWidget(lvMovements, 1);

    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({300, 740});
    layout->addWidget(splitter, 1);

    // Changing the tree selection refills the right side. Guarded catches errors from the database
    // reads.
    connect(tvGoods->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { Guarded([&] { NodeSelected(current); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { SearchForward(); });
    // Enter in the filter starts a movement only while a good is shown, that is, while articleId
    // is above 0.
    connect(edtFilter, &QLineEdit::returnPressed, this, [this] {
        if (articleId > 0)
            Guarded([this] { NewMovement(true); });
    });
    // The filter handles search keys on release. The tree and the table handle key presses through
    // TreeKey and MovementsKey.
    edtFilter->installEventFilter(this);
    tvGoods->installEventFilter(this);
    lvMovements->installEventFilter(this);
    ClearRight();
}

void TfrmStore::ReloadTree()
{
    // The old loader is stopped first, so none of its batches land in the new groups.
    StopLoader();
    search->Reset();
    treeModel->SetGroups(TStoreArticles::Groups(db));
    ClearRight();
    StartLoader();
}

void TfrmStore::StartLoader()
{
    // Each connection captures this number. For example, after StopLoader raises it from 3 to 4,
    // queued signals of loader 3 fail the check and are ignored.
    const int generation = ++loadGeneration;
    loader = new TLoadProductsThread(WorkerConnection(db));
    // A range of 0 to 0 shows a busy bar until loadStarted gives the real total.
    pbLoading->setRange(0, 0);
    pbLoading->setValue(0);
    pbLoading->show();
    // A batch of a loader that was stopped meanwhile is dropped: the generation moved on.
    connect(loader, &TLoadProductsThread::loadStarted, this, [this, generation](int total) {
        if (generation == loadGeneration)
            pbLoading->setRange(0, total);
    });
    connect(loader, &TLoadProductsThread::articlesLoaded, this,
            [this, generation](const QList<TArticleObject> &articles) {
                if (generation != loadGeneration)
                    return;
                treeModel->AddArticles(articles);
                // The bar grows by each batch's size. For example, with a total of 500, five
                // batches of 100 move it to 100, 200 and so on up to 500.
                pbLoading->setValue(pbLoading->value() + int(articles.size()));
            });
    connect(loader, &TLoadProductsThread::failed, this, [this, generation](const QString &message) {
        if (generation != loadGeneration)
            return;
        Log.Write(message);
        ShowSysMessage(QStringLiteral("Стоките не можаха да бъдат заредени: %1").arg(message));
    });
    // The thread is captured by value because `loader` may already point to a newer thread when
    // finished arrives.
    TLoadProductsThread *thread = loader;
    connect(loader, &QThread::finished, this, [this, generation, thread] {
        if (generation != loadGeneration)
            return; // StopLoader has already freed it
        loader = nullptr;
        thread->wait(); // finished is sent by the thread just before it ends
        delete thread;
        pbLoading->hide();
        emit loadFinished();
    });
    loader->start();
}

void TfrmStore::StopLoader()
{
    if (!loader)
        return;
    // The generation rises before the thread is freed. A finished signal still queued therefore
    // skips the handler's own delete.
    ++loadGeneration;
    loader->requestInterruption();
    // The worker never waits for this thread, so a plain wait ends.
    loader->wait();
    delete loader;
    loader = nullptr;
    pbLoading->hide();
}

void TfrmStore::SelectNode(const QModelIndex &index)
{
    tvGoods->setCurrentIndex(index);
    tvGoods->scrollTo(index);
    if (!index.isValid())
        NodeSelected(index);
}

QModelIndex TfrmStore::SelectedNode() const
{
    return tvGoods->currentIndex();
}

QString TfrmStore::MeasureText(qint64 measureId) const
{
    // A measure missing from the map shows as "бр.".
    return measures.value(measureId, QStringLiteral("бр."));
}

void TfrmStore::ClearRight()
{
    // articleId 0 means no good is shown. ReloadMovements and the Enter handler check for this.
    articleId = 0;
    stock = 0;
    articleText.clear();
    movementsModel->SetRows({});
    lvMovements->setEnabled(false);
    lblArticle->clear();
    lblArticle->setToolTip(QString());
    lblPrices->clear();
    lblStock->clear();
    lblStockCaption->hide();
}

void TfrmStore::NodeSelected(const QModelIndex &index)
{
    ClearRight();
    // Article returns null for a node that is not a good, so the right side stays cleared.
    const TArticleObject *article = treeModel->Article(index);
    if (!article)
        return;
    articleId = article->ID;
    // A name of 55 characters or more is cut to 54 characters plus "..." and keeps its full text
    // in the tooltip. For example, a 60-character name shows as 57 characters.
    articleText = article->Name.size() >= 55 ? article->Name.left(54) + QStringLiteral("...") : article->Name;
    lblArticle->setText(articleText);
    lblArticle->setToolTip(article->Name.size() >= 55 ? article->Name : QString());
    lblStockCaption->show();
    const QString unit = QLatin1Char(' ') + CurrencySymbol(AmountCurrency());
    lblPrices->setText(FormatMoney(article->PriceBase) + unit + QStringLiteral(" » ") + FormatMoney(article->Price)
                       + unit);
    // The stock shows 0 until ReloadMovements works out the real value.
    lblStock->setText(FormatFixed2(0));
    lvMovements->setEnabled(true);
    ReloadMovements();
}

void TfrmStore::ReloadMovements()
{
    if (articleId <= 0)
        return;
    movementsModel->SetRows(TStoreMovements::Load(db, articleId));
    ShowStock();
}

void TfrmStore::ShowStock()
{
    // The stock is worked out from the movements now in the model. The unit comes from the current
    // tree node's good, or from measure 0 when the node is not a good.
    stock = TStoreMovements::Stock(movementsModel->Rows());
    const TArticleObject *article = treeModel->Article(tvGoods->currentIndex());
    lblStock->setText(FormatQuantity(stock) + QLatin1Char(' ') + MeasureText(article ? article->MeasureID : 0));
    QPalette palette = lblStock->palette();
    palette.setColor(QPalette::WindowText, TStoreMovements::StockColor(stock));
    lblStock->setPalette(palette);
}

void TfrmStore::ShowSearchResult(int node)
{
    if (node >= 0)
        SelectNode(treeModel->NodeAt(node));
    // The button is enabled only when the current text has a further match.
    btnSearch->setEnabled(search->HasNext(edtFilter->text()));
}

void TfrmStore::SearchTyped()
{
    ShowSearchResult(search->First(edtFilter->text()));
}

void TfrmStore::SearchForward()
{
    ShowSearchResult(search->Forward(edtFilter->text()));
}

void TfrmStore::SearchBackward()
{
    ShowSearchResult(search->Backward(edtFilter->text()));
}

bool TfrmStore::eventFilter(QObject *watched, QEvent *event)
{
    // Down and F3 search forward and Up searches backward. Enter and Return are left to
    // returnPressed. Any other key starts the search again from the first match. The filter
    // returns false, so the line edit still receives the key.
    if (watched == edtFilter && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_F3)
            SearchForward();
        else if (key == Qt::Key_Up)
            SearchBackward();
        else if (key != Qt::Key_Return && key != Qt::Key_Enter)
            SearchTyped();
        return false;
    }
    // Only key presses go on to the tree and table handlers. Every other event takes the base
    // path.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto &key = *static_cast<QKeyEvent *>(event);
    bool handled = false;
    if (watched == tvGoods)
        Guarded([&] { handled = TreeKey(key); });
    else if (watched == lvMovements)
        Guarded([&] { handled = MovementsKey(key); });
    // A handled key stops there. Anything else goes to the base filter.
    return handled || QWidget::eventFilter(watched, event);
}

int TfrmStore::SelectedMovement() const
{
    const QModelIndex current = lvMovements->currentIndex();
    // Returns -1 when there is no current row or the current row is not selected.
    return current.isValid() && lvMovements->selectionModel()->isRowSelected(current.row()) ? current.row() : -1;
}
