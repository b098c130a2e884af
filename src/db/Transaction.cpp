/*
 * Nests transactions on one TDB using a depth counter and a rollbackOnly flag that live on the
 * TDB. Only the outermost object begins the real transaction and commits it or rolls it back;
 * inner ones only change the depth. An inner one destroyed without Commit marks the whole
 * transaction rollback-only, and the outer Commit then throws.
 */
#include "db/Transaction.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"

#include <QSqlError>

TTransaction::TTransaction(TDB &db) : db(db)
{
    // A real transaction starts only at depth 0, and the flag is cleared for it. If the start
    // fails, the exception leaves the depth unchanged.
    if (db.transactionDepth == 0) {
        QSqlDatabase database = db.Database();
        if (!database.transaction())
            throw EDatabaseError(QStringLiteral("Транзакцията не започна: ") + database.lastError().text());
        db.rollbackOnly = false;
    }
    ++db.transactionDepth;
}

TTransaction::~TTransaction()
{
    // A closed connection has already dropped what was not committed.
    if (finished || db.transactionDepth == 0)
        return;
    // A failed inner scope cannot roll back alone, so it only marks the outer transaction as
    // unable to commit.
    if (--db.transactionDepth > 0) {
        db.rollbackOnly = true;
        return;
    }
    QSqlDatabase database = db.Database();
    // A closed connection is skipped because it has nothing left to roll back.
    if (database.isOpen() && !database.rollback())
        Log.Write(QStringLiteral("Rollback failed: ") + database.lastError().text());
    db.rollbackOnly = false;
}

void TTransaction::Commit()
{
    if (finished)
        return;
    // An inner Commit only leaves the nesting; the outer object does the real commit.
    if (db.transactionDepth > 1) {
        finished = true;
        --db.transactionDepth;
        return;
    }
    if (db.rollbackOnly)
        throw EDatabaseError(QStringLiteral("Транзакцията е отменена от вътрешна грешка."));
    QSqlDatabase database = db.Database();
    // On a failed commit, finished stays false, so the destructor still rolls back and lowers the
    // depth.
    if (!database.commit())
        throw EDatabaseError(QStringLiteral("Транзакцията не беше записана: ") + database.lastError().text());
    finished = true;
    --db.transactionDepth;
    db.rollbackOnly = false;
}
