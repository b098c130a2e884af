#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

enum class TReportObjectKind { Memo, Picture, Line };

// Which sides of an object's box carry a rule, and how it looks.
struct TReportFrame
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2; // mm
    QColor color = Qt::black;

    bool Any() const { return left || top || right || bottom; }
};

// One object of a band. Geometry is in millimetres from the band's top-left corner; a line runs
// from rect.topLeft() to rect.bottomRight().
struct TReportObject
{
    TReportObjectKind kind = TReportObjectKind::Memo;
    QString name;
    QRectF rect;
    bool visible = true;

    QString text;
    // The template's own text: "[Page]" and "[Line#]" in it become the page and row numbers.
    // Texts a print fills in are data and print as they are.
    bool macros = true;
    QString fontFamily = QStringLiteral("Liberation Sans");
    double fontSize = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool html = false; // renders <b>, <i>, <sup>, <sub>, <br>
    double padding = 0.5; // mm between the box and its text
    TReportFrame frame;

    // Grows downward to fit its text; objects below it in the band move down with it.
    bool stretch = false;
    // Takes the band's final height (vertical rules between cells, cell frames).
    bool stretchToBand = false;
    // Takes no room when hidden or empty: what lies below moves up.
    bool collapse = false;
    // Moves down or up with a growing or collapsing object above it (memos, pictures and
    // horizontal lines).
    bool shift = true;
    // Keeps its box and shrinks its font until the text fits (fields of a printed form).
    bool fit = false;

    QString picture; // resource name of an SVG or raster picture, without ":/"
    QByteArray pictureData; // SVG or raster data set at run time (a logo); wins over picture
    bool keepAspect = true;

    double lineWidth = 0.2; // mm
};
