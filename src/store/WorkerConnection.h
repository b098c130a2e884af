#pragma once

#include <functional>
#include <memory>

class TDB;

// How a worker reaches the same company database as `db` on a connection of its own: the
// function is made on the thread of `db` and called on the worker, which owns what it returns
// (opened, without upgrade or profile).
using TConnectionFactory = std::function<std::unique_ptr<TDB>()>;
TConnectionFactory WorkerConnection(const TDB &db);
