#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class TDB;

// Movements found by the text of their notes.
class TMotionsReport
{
public:
    enum class TOrder { Added, ArticleName, GroupName, Notes };

    struct TFilter
    {
        QString Text;
        qint64 GroupID = -1; // -1: every group; 0 the common group
        TOrder Order = TOrder::Added;
        bool Descending = true;
    };

    struct TLine
    {
        qint64 MovementID = 0;
        QDateTime Added;
        qint64 ArticleID = 0;
        QString ArticleName;
        QString GroupName; // the common group's name when the article has none
        QString Notes;
        double Quantity = 0;
        qint64 DocumentID = 0;
        int DocumentType = 0;
    };

    explicit TMotionsReport(TDB &db) : db(db) {}

    static std::optional<QString> Refusal(const TFilter &filter);
    QList<TLine> Find(const TFilter &filter);

private:
    TDB &db;
};
