/*
 * Drives the edit commands through EditorHarness. After each command it checks the clipboard, the
 * editor text, the status-bar message and whether the toolbar buttons and menu items are enabled.
 * Toolbar buttons track what can be done at that moment, while the Undo, Redo and Paste menu items
 * stay enabled even when there is nothing to do. Any test that depends on the clipboard sets it
 * before building the harness, because start-up reads it.
 */
#include "QtTestMain.h"
#include "EditorHarness.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace ToolbarButton;

class EditCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void startUpStatesFollowTheClipboard_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("empty clipboard") << "";
        QTest::newRow("text on the clipboard") << "x";
    }
    void startUpStatesFollowTheClipboard()
    {
        QFETCH(QString, clipboard);
        // The clipboard is prepared before EditorHarness exists, so that the start-up state of the
        // Paste button reflects it.
        if (clipboard.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(clipboard);
        EditorHarness h;
        QCOMPARE(h.Button(Paste), !clipboard.isEmpty());
        // The editor starts empty, so Clear is off, yet the Paste menu item is on whatever the
        // clipboard holds.
        QVERIFY(!h.Button(Clear));
        QVERIFY(h.MenuItem(Command::Paste));
    }

    void typingEnablesUndoAndClear()
    {
        EditorHarness h;
        h.Type("a");
        QVERIFY(h.Button(Undo));
        QVERIFY(h.Button(Clear));
        QVERIFY(h.MenuItem(Command::Undo));
        QVERIFY(!h.Button(Redo));
    }

    void undoAndRedo()
    {
        EditorHarness h;
        h.Type("a");
        h.Run(Command::Undo);
        QCOMPARE(h.editor->TextLength(), 0);
        QCOMPARE(h.Message(), "撤消成功");
        QVERIFY(h.Button(Redo));
        QVERIFY(h.MenuItem(Command::Redo));
        h.Run(Command::Redo);
        QCOMPARE(h.editor->Text(), "a");
        QCOMPARE(h.Message(), "重复成功");
        QVERIFY(h.Button(Undo));

        // Blanking the message panel lets the final check show whether either of the two later
        // Undo runs wrote a message.
        h.window.StatusBar1()->SetPanelText(kMessagePanel, "");
        h.Run(Command::Redo);  // nothing left to redo
        QVERIFY(!h.Button(Redo));
        h.Run(Command::Undo);
        h.Run(Command::Undo);  // nothing left to undo
        QVERIFY(!h.Button(Undo));
        QVERIFY(h.MenuItem(Command::Undo));  // menu items stay enabled
        QCOMPARE(h.Message(), "撤消成功");   // only from the first of the two
    }

    void copyKeepsTheSelectionButSwitchesTheButtons()
    {
        EditorHarness h;
        h.Type("abc");
        h.Run(Command::SelectAll);
        QVERIFY(h.Button(Cut) && h.Button(Copy));
        QVERIFY(h.MenuItem(Command::Cut) && h.MenuItem(Command::Copy));
        // Copy leaves the three-character selection in place yet turns the Cut and Copy buttons
        // off. Paste turns on because the clipboard now holds text.
        h.Run(Command::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), "abc");
        int start, end;
        h.editor->Selection(start, end);
        QCOMPARE(end - start, 3);
        QVERIFY(!h.Button(Cut) && !h.Button(Copy));
        QVERIFY(h.Button(Paste));
    }

    void cutAllThenTheSelectionIsGone()
    {
        EditorHarness h;
        h.Type("abc");
        h.Run(Command::SelectAll);
        h.Run(Command::Cut);
        QCOMPARE(QGuiApplication::clipboard()->text(), "abc");
        QCOMPARE(h.editor->TextLength(), 0);
        QVERIFY(!h.Button(Cut) && !h.Button(Copy));
        // The menu items follow the selection, which the cut removed.
        QTRY_VERIFY(!h.MenuItem(Command::Cut));
        QVERIFY(!h.MenuItem(Command::Copy));
    }

    void pasteEnablesUndo()
    {
        // Set before the harness is built, so Paste is enabled from start-up.
        QGuiApplication::clipboard()->setText("pasted");
        EditorHarness h;
        h.Run(Command::Paste);
        QCOMPARE(h.editor->Text(), "pasted");
        QVERIFY(h.Button(Undo));
    }

    void clearEmptiesWithoutAQuestion()
    {
        EditorHarness h;
        h.Type("abc");
        h.Run(Command::Clear);
        QCOMPARE(h.editor->TextLength(), 0);
        QVERIFY(!h.Button(Clear));
        // The scripted prompts recorded no question and the message panel stays empty, so Clear
        // neither asks nor reports.
        QVERIFY(h.prompts.questions.isEmpty());
        QCOMPARE(h.Message(), "");
    }

    void hotkeysReachTheCommands()
    {
        EditorHarness h;
        // Shortcuts reach the commands only through an active window, so the test waits for
        // activation before sending keys.
        h.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        h.input->setFocus();
        h.Type("abc");
        // Ctrl+A selects all and Ctrl+C copies, then Ctrl+Z below undoes the typing; each step is
        // checked through the clipboard or the message.
        QTest::keyClick(h.input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(h.input, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "abc");
        QTest::keyClick(h.input, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.Message(), "撤消成功");
    }
};

// Static, so it is constructed before main runs.
static RegisterTest<EditCommandsTest> registration;
#include "EditCommandsTest.moc"
