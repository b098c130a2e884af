#pragma once

class TDB;

// One multi-statement write: Commit at the end makes it take effect; leaving the scope without
// Commit (an error) rolls everything back. A transaction opened inside another joins it, and
// when the inner one fails the outer one can no longer commit.
class TTransaction
{
public:
    explicit TTransaction(TDB &db);
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    void Commit();

private:
    TDB &db;
    bool finished = false;
};
