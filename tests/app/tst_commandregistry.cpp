/*
 * Tests how TCommandRegistry orders menu entries. Each entry names the entry it follows, and the
 * registry must place it after that entry whatever the order of registration, hold back entries
 * whose anchor is not there yet, and let a later full registration take over an entry. Registry
 * turns compact strings into registrations, and Order writes the resulting entries back in the
 * same notation, so each data row compares like with like.
 */
#include "app/CommandHost.h"
#include "app/CommandRegistry.h"

#include <QtTest>

// The order of a menu's entries, whatever order the folders register them in.
class TestCommandRegistry : public QObject
{
    Q_OBJECT

    // "B:A" registers B after A in menu "m"; "A:" first; "x/B:A" in menu "x"; a leading "|" asks
    // for a separator before it and "+" makes it a submenu.
    static TCommandRegistry Registry(const QStringList &registrations)
    {
        TCommandRegistry registry;
        for (QString text : registrations) {
            // The prefixes are read in a fixed order: "|" first, then "+", then the menu before
            // "/".
            const bool separator = text.startsWith(QLatin1Char('|'));
            if (separator)
                text.remove(0, 1);
            const bool submenu = text.startsWith(QLatin1Char('+'));
            if (submenu)
                text.remove(0, 1);
            QString menu = QStringLiteral("m");
            if (text.contains(QLatin1Char('/'))) {
                // A "/" with nothing before it names the empty menu, the menu bar, as in
                // theMenuBarHoldsMenusOnly.
                menu = text.section(QLatin1Char('/'), 0, 0);
                text = text.section(QLatin1Char('/'), 1);
            }
            // The text after ":" is the anchor; an empty anchor, as in "A:", puts the entry first.
            const TMenuPlace place{menu, text.section(QLatin1Char(':'), 1), separator};
            const QString name = text.section(QLatin1Char(':'), 0, 0);
            if (submenu)
                registry.AddMenu({name, name, place, {}, {}});
            else
                registry.Add({name, name, place, -1, {}, {}, 0, true, {}});
        }
        return registry;
    }

    static QStringList Order(const TCommandRegistry &registry, const QString &menu)
    {
        QStringList order;
        for (const TMenuEntry &entry : registry.Entries(menu))
            order << QString(entry.separatorBefore ? QStringLiteral("|") : QString())
                         + (entry.isMenu ? QStringLiteral("+") : QString()) + entry.name;
        return order;
    }

private slots:
    void entriesInOrder_data()
    {
        QTest::addColumn<QStringList>("registrations");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("in order") << QStringList{"A:", "B:A", "C:B"} << QStringList{"A", "B", "C"};
        QTest::newRow("registered backwards") << QStringList{"C:B", "B:A", "A:"} << QStringList{"A", "B", "C"};
        // C is registered before B exists, waits, and is placed after B with its separator once B
        // arrives.
        QTest::newRow("waiting entry before its folder") << QStringList{"|C:B", "A:", "B:A"}
                                                         << QStringList{"A", "B", "|C"};
        // D follows B, so it comes directly after B and before C, even though C, a follower of A,
        // was registered before D.
        QTest::newRow("followers of a follower first") << QStringList{"A:", "B:A", "C:A", "D:B"}
                                                       << QStringList{"A", "B", "D", "C"};
        // X's anchor never appears, so X goes after everything that was placed.
        QTest::newRow("missing anchor goes last") << QStringList{"X:gone", "A:", "B:A"}
                                                  << QStringList{"A", "B", "X"};
        // A separator asked for by the first entry is dropped; one further down is kept.
        QTest::newRow("no separator on top") << QStringList{"|A:", "|B:A"} << QStringList{"A", "|B"};
        QTest::newRow("no separator on top, missing anchor") << QStringList{"|X:gone"} << QStringList{"X"};
        QTest::newRow("submenus among commands") << QStringList{"A:", "+M:A", "|B:M"}
                                                 << QStringList{"A", "+M", "|B"};
        QTest::newRow("other menus left out") << QStringList{"A:", "x/B:A", "+x/M:"} << QStringList{"A"};
        // Two entries that follow each other are still both listed, in registration order.
        QTest::newRow("a loop is still shown") << QStringList{"A:B", "B:A"} << QStringList{"A", "B"};
    }

    void entriesInOrder()
    {
        QFETCH(QStringList, registrations);
        QFETCH(QStringList, order);
        QCOMPARE(Order(Registry(registrations), QStringLiteral("m")), order);
    }

    void aFolderTakesOverTheWaitingCommand()
    {
        // A and B both follow nothing, so they keep the order in which they were registered.
        TCommandRegistry registry = Registry({"A:", "B:"});
        int runs = 0;
        TCommand command{QStringLiteral("A"), QStringLiteral("Ново"), {QStringLiteral("m"), QString()}, 11, {}, {}, 0,
                         true, [&runs](TCommandHost &) { ++runs; }};
        // Registering A again with a caption, shortcut slot and run function replaces the waiting
        // entry instead of adding one, so the count stays 2.
        registry.Add(command);
        QCOMPARE(registry.Commands().size(), 2);
        const TCommand &taken = registry.Commands().first();
        QCOMPARE(taken.caption, QStringLiteral("Ново"));
        QCOMPARE(taken.shortcutSlot, 11);
        QVERIFY(taken.run);
        // Entries that follow the same one keep the order of their first registration.
        QCOMPARE(Order(registry, QStringLiteral("m")), (QStringList{"A", "B"}));
    }

    void enableKeepsWhatTheMenuPlaced()
    {
        TCommandRegistry registry;
        TCommand placed{QStringLiteral("A"), QStringLiteral("Списък"), {QStringLiteral("m"), QString()}, 4,
                        {QStringLiteral("btnA"), QStringLiteral("A"), QString(), 10}, {}, 9};
        // A command placed without a run function; Enable must add the function and leave the
        // shortcut slot, tool button and start page untouched.
        registry.Add(placed);
        QVERIFY(!registry.Commands().first().run);
        QVERIFY(registry.Enable(QStringLiteral("A"), [](TCommandHost &) {}));
        const TCommand &taken = registry.Commands().first();
        QVERIFY(taken.run);
        QCOMPARE(taken.shortcutSlot, 4);
        QCOMPARE(taken.toolButton.name, QStringLiteral("btnA"));
        QCOMPARE(taken.startPage, 9);
        // Enable reports false for a name that was never placed.
        QVERIFY(!registry.Enable(QStringLiteral("missing"), [](TCommandHost &) {}));
    }

    void theMenuBarHoldsMenusOnly()
    {
        // "/A:" is a plain command on the menu bar, so only the submenus M and N are listed.
        const TCommandRegistry registry = Registry({"/A:", "+/M:", "+/N:M"});
        QCOMPARE(Order(registry, QString()), (QStringList{"+M", "+N"}));
    }
};

QTEST_MAIN(TestCommandRegistry)
#include "tst_commandregistry.moc"
