/*
 * Paints the picker alphabet as a row of 20-pixel cells spaced 22 pixels apart, in the palette's
 * button colours. A press maps its x position to a letter index through
 * TPickerLogic::LetterIndexAt and emits it; a negative index emits nothing.
 */
#include "documents/AlphabetStrip.h"

#include "documents/PickerLogic.h"

#include <QMouseEvent>
#include <QPainter>

TAlphabetStrip::TAlphabetStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgAlphabet"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(22);
}

QSize TAlphabetStrip::sizeHint() const
{
    // For example, 30 letters give a strip 660 wide and 22 high.
    return QSize(int(TPickerLogic::Alphabet().size()) * 22, 22);
}

void TAlphabetStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString &letters = TPickerLogic::Alphabet();
    for (int i = 0; i < letters.size(); ++i) {
        const QRect cell(i * 22, 1, 20, 20);
        painter.fillRect(cell, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell, Qt::AlignCenter, letters.at(i));
    }
}

void TAlphabetStrip::mousePressEvent(QMouseEvent *event)
{
    // Only the horizontal position counts; where the press falls vertically is ignored.
    const int index = TPickerLogic::LetterIndexAt(int(event->position().x()));
    if (index >= 0)
        emit letterClicked(index);
}
