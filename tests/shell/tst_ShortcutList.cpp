/*
 * Checks the free functions behind the shortcuts page: the name shown for each command's slot,
 * which slot already holds a key text, moving a key from its other holders to a new slot,
 * recognising the default list, and turning a key press into the stored text. A slot is an index
 * shared by ShortcutCommands() and the list DefaultShortcuts() returns. Every test works on its
 * own fresh copy of that list, so the tests share no state.
 */
#include "app/SystemSettings.h"
#include "shell/ShortcutList.h"

#include <QtTest>

// The rules of the shortcuts page: who already has a shortcut, taking it over, the defaults.
class TestShortcutList : public QObject
{
    Q_OBJECT

    static constexpr int kArticlesList = 9;
    // kHelp is the slot that the default list gives F1, as the owner rows expect; kArticlesList is
    // the slot that tries to take F1 over.
    static constexpr int kHelp = 27;

private slots:
    // The first and last commands are both covered, so an off-by-one between a command's position
    // and its name shows at either end.
    void namesFollowTheCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << "miInvoice" << "Нова фактура / известие";
        QTest::newRow("articles") << "miArticlesList" << "Списък с артикули";
        QTest::newRow("creators") << "miCreators" << "Съставители";
        QTest::newRow("faces") << "miFaces" << "Материално-отговорни лица";
        QTest::newRow("last") << "miHelp" << "Помощ";
    }

    void namesFollowTheCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        // indexOf gives a qsizetype position in the command list, and that position is the slot
        // number ShortcutName takes.
        QCOMPARE(ShortcutName(int(ShortcutCommands().indexOf(command))), name);
    }

    void owner_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("except");
        QTest::addColumn<int>("owner");
        // except is the slot being edited, and it is left out of the search; -1 means no other
        // slot holds the text. The rows expect letter case to be ignored, an F1 held by the
        // excepted slot itself not to count, and Shift+F1 to differ from F1.
        QTest::newRow("help's F1 for the articles") << "F1" << kArticlesList << kHelp;
        QTest::newRow("written differently") << "f1" << kArticlesList << kHelp;
        QTest::newRow("its own shortcut") << "F1" << kHelp << -1;
        QTest::newRow("free") << "Ctrl+D" << kArticlesList << -1;
        QTest::newRow("modifiers count") << "Shift+F1" << kArticlesList << -1;
        // Most slots have no shortcut: an empty text must not find them.
        QTest::newRow("empty") << "" << kArticlesList << -1;
    }

    void owner()
    {
        QFETCH(QString, text);
        QFETCH(int, except);
        QFETCH(int, owner);
        // The search runs over the untouched defaults, so every row depends only on which slot the
        // defaults give F1.
        QCOMPARE(ShortcutOwner(DefaultShortcuts(), text, except), owner);
    }

    void assignTakesTheShortcutFromTheOthers()
    {
        // After the call both other holders of F1 must have lost it, whatever their letter case,
        // and every other slot stays as DefaultShortcuts() gives it.
        QStringList shortcuts = DefaultShortcuts();
        shortcuts[3] = QStringLiteral("f1"); // a second holder, as an edited file may have
        AssignShortcut(shortcuts, kArticlesList, QStringLiteral("F1"));

        QStringList expected = DefaultShortcuts();
        expected[kArticlesList] = QStringLiteral("F1");
        expected[kHelp].clear();
        QCOMPARE(shortcuts, expected);
    }

    void defaults()
    {
        // A changed key, a cleared key and a list one entry short must each stop counting as the
        // defaults, so the length is checked as well as each text.
        QVERIFY(IsDefaultShortcuts(DefaultShortcuts()));
        QStringList changed = DefaultShortcuts();
        changed[22] = QStringLiteral("Ctrl+D");
        QVERIFY(!IsDefaultShortcuts(changed));
        changed = DefaultShortcuts();
        changed[kHelp].clear();
        QVERIFY(!IsDefaultShortcuts(changed));
        QVERIFY(!IsDefaultShortcuts(DefaultShortcuts().mid(1)));
    }

    void textOfKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        // Modifiers are written Shift, then Ctrl, then Alt. The keypad flag adds nothing. A
        // modifier pressed alone gives empty text, and so does Delete with or without Ctrl.
        QTest::newRow("function key") << int(Qt::Key_F5) << int(Qt::NoModifier) << "F5";
        QTest::newRow("modifiers in the file's order")
            << int(Qt::Key_D) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Shift+Ctrl+D";
        QTest::newRow("alt and a named key") << int(Qt::Key_Insert) << int(Qt::AltModifier) << "Alt+Ins";
        QTest::newRow("keypad flag dropped") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5";
        QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "";
        QTest::newRow("ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "";
        QTest::newRow("alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier) << "";
        QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "";
        QTest::newRow("ctrl+delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << "";
    }

    void textOfKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        // The data table holds the modifiers as a plain int, and here they are wrapped back into
        // Qt::KeyboardModifiers.
        QCOMPARE(ShortcutTextOfKey(key, Qt::KeyboardModifiers(modifiers)), text);
    }
};

// No QApplication is created: the functions tested need no widgets.
QTEST_APPLESS_MAIN(TestShortcutList)
#include "tst_ShortcutList.moc"
