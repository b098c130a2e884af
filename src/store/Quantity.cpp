/*
 * A dialog for entering or editing one stock movement of an article, in or out. Run copies the
 * movement in, and Prepare fills the fields from it or from defaults and loads the suppliers.
 * SetDirection switches labels, price and visible fields between entry and write-off, and every
 * key release in the number fields recalculates the sums. On OK, SaveMovement checks the input
 * through TQuantityEntry, may ask about stock, saves and copies the saved movement back out to the
 * caller.
 */
#include "store/Quantity.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/DialogParts.h"
#include "domain/Catalogs.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "documents/EditorWidgets.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Uses the shortest round-trip form with the locale's decimal separator, e.g. 2.5 becomes "2,5"
// where the separator is a comma.
QString NumberText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}

QToolButton *Arrow(QWidget *parent, const char *name, Qt::ArrowType arrow)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setArrowType(arrow);
    // NoFocus keeps the typing cursor in the field while the arrows are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A line edit that is as wide as `chars` characters.
QLineEdit *Field(QWidget *parent, const char *name, int chars, int maxLength)
{
    QLineEdit *edit = NamedEdit(parent, name, maxLength);
    // The width is the digit width times chars plus two spare digits, plus 8 pixels; e.g. 7 chars
    // at 8-pixel digits gives 80 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 8);
    return edit;
}

} // namespace

TfrmQuantity::TfrmQuantity(TDB &db, QWidget *parent) : QDialog(parent), db(db)
{
    setObjectName(QStringLiteral("frmQuantity"));
    BuildForm();
}

void TfrmQuantity::BuildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *directions = new QHBoxLayout;
    rbIn = Named(new QRadioButton(QStringLiteral("Вписване"), this), "rbIn");
    rbOut = Named(new QRadioButton(QStringLiteral("Изписване"), this), "rbOut");
    // The button group makes the two radio buttons exclusive.
    auto *group = new QButtonGroup(this);
    group->addButton(rbIn);
    group->addButton(rbOut);
    directions->addWidget(rbIn);
    directions->addWidget(rbOut);
    directions->addStretch(1);
    layout->addLayout(directions);

    auto *grid = new QGridLayout;
    int row = 0;
    const auto label = [this](const QString &text, const char *name) {
        return Named(new QLabel(text, this), name);
    };

    edtDate = Field(this, "edtDate", 10, 10);
    imgDate = Picture(this, "imgDate", QString(), kCalendarHint);
    edtTime = Field(this, "edtTime", 5, 5);
    // The mask takes two digits, a colon and two digits, matching the five characters cut from the
    // stored time.
    edtTime->setInputMask(QStringLiteral("99:99"));
    grid->addWidget(label(QStringLiteral("Дата:"), "lblDate"), row, 0);
    grid->addWidget(Boxed(this, {edtDate, imgDate, edtTime}), row++, 1, Qt::AlignLeft);

    edtQuantity = Field(this, "edtQuantity", 7, 20);
    QToolButton *quantityUp = Arrow(this, "btnQuantityUp", Qt::UpArrow);
    QToolButton *quantityDown = Arrow(this, "btnQuantityDown", Qt::DownArrow);
    lblMeasure = label(QString(), "lblMeasure");
    grid->addWidget(label(QStringLiteral("Количество:"), "lblQuantity"), row, 0);
    grid->addWidget(Boxed(this, {edtQuantity, quantityUp, quantityDown, lblMeasure}), row++, 1, Qt::AlignLeft);

    lblPrice = label(QString(), "lblPrice");
    edtPrice = Field(this, "edtPrice", 10, 20);
    grid->addWidget(lblPrice, row, 0);
    grid->addWidget(Boxed(this, {edtPrice}), row++, 1, Qt::AlignLeft);

    lblDiscount = label(QStringLiteral("Отстъпка:"), "lblDiscount");
    edtDiscount = Field(this, "edtDiscount", 5, 10);
    QToolButton *discountUp = Arrow(this, "btnDiscountUp", Qt::UpArrow);
    QToolButton *discountDown = Arrow(this, "btnDiscountDown", Qt::DownArrow);
    pnlDiscount = Boxed(this, {edtDiscount, discountUp, discountDown, new QLabel(QStringLiteral("%"), this)});
    grid->addWidget(lblDiscount, row, 0);
    grid->addWidget(pnlDiscount, row++, 1, Qt::AlignLeft);

    edtSum = Field(this, "edtSum", 12, 30);
    // Sum and total are written only by Recalculate.
    edtSum->setReadOnly(true);
    grid->addWidget(label(QStringLiteral("Сума:"), "lblSum"), row, 0);
    grid->addWidget(Boxed(this, {edtSum}), row++, 1, Qt::AlignLeft);

    lblTotal = label(QStringLiteral("Тотал:"), "lblTotal");
    edtTotal = Field(this, "edtTotal", 12, 30);
    edtTotal->setReadOnly(true);
    grid->addWidget(lblTotal, row, 0);
    grid->addWidget(Boxed(this, {edtTotal}), row++, 1, Qt::AlignLeft);

    lblSupplier = label(QStringLiteral("Доставчик:"), "lblSupplier");
    cbSuppliers = Named(new QComboBox(this), "cbSuppliers");
    cbSuppliers->setMinimumWidth(260);
    grid->addWidget(lblSupplier, row, 0);
    grid->addWidget(cbSuppliers, row++, 1);

    cbPaid = Named(new QCheckBox(QStringLiteral("Платено"), this), "cbPaid");
    cbFinished = Named(new QCheckBox(QStringLiteral("Приключено"), this), "cbFinished");
    grid->addWidget(Boxed(this, {cbPaid, cbFinished}), row++, 1, Qt::AlignLeft);

    edtNotes = NamedEdit(this, "edtNotes", 250);
    edtNotes->setMinimumWidth(320);
    grid->addWidget(label(QStringLiteral("Бележки:"), "lblNotes"), row, 0);
    grid->addWidget(edtNotes, row++, 1);
    layout->addLayout(grid);

    QDialogButtonBox *buttons = DialogButtons(this);
    layout->addWidget(buttons);
    // The save runs through Guarded. SaveMovement closes the dialog only when every check passes,
    // so a refused input leaves it open.
    connect(OkButton(buttons), &QPushButton::clicked, this, [this] { Guarded([this] { SaveMovement(); }); });

    calendar = Named(new QCalendarWidget(this), "calendar");
    // As a popup the calendar closes on an outside click and floats over the dialog.
    calendar->setWindowFlags(Qt::Popup);
    calendar->hide();
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        edtDate->setText(FormatDate(date));
        calendar->hide();
    });
    connect(imgDate, &QToolButton::clicked, this, [this] {
        const QDate date = ParseDate(edtDate->text());
        // An unreadable date opens the calendar at today.
        calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
        // It is placed just below the date field, in screen coordinates, since a popup is a
        // top-level window.
        calendar->move(edtDate->mapToGlobal(QPoint(0, edtDate->height())));
        calendar->show();
    });

    connect(rbIn, &QRadioButton::clicked, this, [this] { SetDirection(true); });
    connect(rbOut, &QRadioButton::clicked, this, [this] { SetDirection(false); });
    connect(quantityUp, &QToolButton::clicked, this, [this] { Step(edtQuantity, 1); });
    connect(quantityDown, &QToolButton::clicked, this, [this] { Step(edtQuantity, -1); });
    connect(discountUp, &QToolButton::clicked, this, [this] { Step(edtDiscount, 1); });
    connect(discountDown, &QToolButton::clicked, this, [this] { Step(edtDiscount, -1); });
    // The filter recalculates after each key and keeps non-number keys out of these three fields.
    for (QLineEdit *field : {edtQuantity, edtPrice, edtDiscount})
        field->installEventFilter(this);
}

bool TfrmQuantity::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    // Events of any other watched object go to the default handling.
    if (!field)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        // Recalculating on release sees the text after the key has changed it; the event is still
        // passed on.
        Recalculate();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // Returning true swallows the key, so only keys FilterNumberKey passes reach the field.
    const auto *key = static_cast<QKeyEvent *>(event);
    // The direction carries the sign.
    return FilterNumberKey(field, key, false) != TNumberKey::Pass;
}

void TfrmQuantity::Prepare(double availableStock)
{
    available = availableStock;
    // A positive ID means an existing movement whose stored values fill the form. Otherwise the
    // form gets today's date and time, quantity 1, no discount and both boxes checked.
    if (Movement.ID > 0) {
        edtDate->setText(Movement.DateText);
        edtTime->setText(Movement.TimeText.left(5));
        // The quantity is shown without its sign, since the direction buttons carry it.
        edtQuantity->setText(FormatQuantity(std::fabs(Movement.Quantity)));
        edtNotes->setText(Movement.Notes);
        edtDiscount->setText(NumberText(Movement.Discount));
        // The boxes are the inverse of the stored NotPaid and NotCompleted flags.
        cbPaid->setChecked(!Movement.NotPaid);
        cbFinished->setChecked(!Movement.NotCompleted);
    } else {
        edtDate->setText(TodayText());
        edtTime->setText(NowTimeText().left(5));
        edtQuantity->setText(QStringLiteral("1"));
        edtDiscount->setText(QStringLiteral("0"));
        cbPaid->setChecked(true);
        cbFinished->setChecked(true);
        edtNotes->clear();
    }
    lblMeasure->setText(MeasureText);
    const TChoiceList<TSupplierObject> suppliers = LoadSuppliers(db, Movement.SupplierID, QStringLiteral("Не е посочен"));
    cbSuppliers->clear();
    for (const TChoiceItem<TSupplierObject> &item : suppliers.Items)
        cbSuppliers->addItem(item.Text, item.Object.ID);
    // qMax keeps a negative Selected on the first entry.
    cbSuppliers->setCurrentIndex(qMax(0, suppliers.Selected));
    // Only Direction 1 is an entry; any other value opens as a write-off.
    const bool entry = Movement.Direction == 1;
    (entry ? rbIn : rbOut)->setChecked(true);
    // setChecked does not emit clicked, so the form is switched here by hand.
    SetDirection(entry);
}

void TfrmQuantity::SetDirection(bool entry)
{
    setWindowTitle(entry ? QStringLiteral("Вписване на количество") : QStringLiteral("Изписване на количество"));
    lblPrice->setText(entry ? QStringLiteral("Дост. цена:") : QStringLiteral("Ед. цена:"));
    // An existing movement keeps its own price in both directions. A new one shows the base price
    // for an entry and the movement's price for a write-off.
    const double price = Movement.ID > 0 ? Movement.Price : entry ? Movement.PriceBase : Movement.Price;
    edtPrice->setText(FormatMoney(price));
    SetVisible({lblSupplier, cbSuppliers}, entry);
    // Suppliers show only for entries; paid, finished, discount and total show only for
    // write-offs.
    SetVisible({cbPaid, cbFinished, lblDiscount, pnlDiscount, lblTotal, edtTotal}, !entry);
    Recalculate();
    edtQuantity->setFocus();
    edtQuantity->selectAll();
}

void TfrmQuantity::Recalculate()
{
    const TQuantitySums sums = TQuantityEntry::Sums(Input());
    // An invalid discount is reset to 0 in the field before the sums are shown.
    if (!sums.DiscountValid)
        edtDiscount->setText(QStringLiteral("0"));
    edtSum->setText(FormatFixed2(sums.Sum));
    edtTotal->setText(FormatFixed2(sums.Total));
}

void TfrmQuantity::Step(QLineEdit *field, double by)
{
    double value = 0;
    // Unreadable text is left as it is; e.g. "2" stepped down becomes "1", and nothing stops the
    // value going below zero.
    if (TryReadNumber(field->text(), value))
        field->setText(NumberText(value + by));
    Recalculate();
}

TQuantityInput TfrmQuantity::Input() const
{
    TQuantityInput input;
    input.Entry = rbIn->isChecked();
    input.Date = edtDate->text();
    input.Time = edtTime->text();
    input.Quantity = edtQuantity->text();
    input.Price = edtPrice->text();
    // Entries carry no discount, so a value left in the hidden field is ignored.
    input.Discount = input.Entry ? QStringLiteral("0") : edtDiscount->text();
    input.Notes = edtNotes->text();
    // The supplier is the ID stored as the item's data, and it is read in both directions.
    input.SupplierID = cbSuppliers->currentData().toLongLong();
    input.Paid = cbPaid->isChecked();
    input.Finished = cbFinished->isChecked();
    return input;
}

void TfrmQuantity::FocusField(TQuantityField field)
{
    // Any field other than date, time and price, including unknown values, focuses the quantity.
    QLineEdit *edit = field == TQuantityField::Date       ? edtDate
                      : field == TQuantityField::Time     ? edtTime
                      : field == TQuantityField::Price    ? edtPrice
                                                          : edtQuantity;
    edit->setFocus();
}

bool TfrmQuantity::SaveMovement()
{
    const TQuantityInput input = Input();
    // A movement counts as new when its ID is 0, and the check gets the available stock passed to
    // Prepare.
    const TQuantityCheck check = TQuantityEntry::Check(input, Movement.ID == 0, available);
    if (!check.Message.isEmpty()) {
        ShowSysMessage(check.Message);
        FocusField(check.Field);
        return false;
    }
    // A stock warning is a question, not a refusal: answering no returns to the quantity.
    if (check.AskStock && !AskSysConfirm(kStockQuestion)) {
        FocusField(TQuantityField::Quantity);
        return false;
    }
    // If Save throws, Movement keeps its old values and accept is not reached.
    TQuantityObject movement = TQuantityEntry::Movement(Movement, input);
    TQuantityEntry::Save(db, movement, input, ArticleText);
    Movement = movement;
    accept();
    return true;
}

// The caller's movement is changed only when the dialog is accepted; on cancel it stays as passed.
bool TfrmQuantity::Run(QWidget *parent, TDB &db, TQuantityObject &movement, const QString &articleText,
                       const QString &measureText, double available)
{
    TfrmQuantity dialog(db, parent);
    dialog.Movement = movement;
    dialog.ArticleText = articleText;
    dialog.MeasureText = measureText;
    dialog.Prepare(available);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    movement = dialog.Movement;
    return true;
}
