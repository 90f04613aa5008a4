/*
 * Checks how editor events reach the rest of the window. Caret moves update status-bar panels 2, 4
 * and 6, and making or dropping a selection switches Cut and Copy. Backspace trims the
 * completion's typed word, and choosing from a completion list inserts the rest of the entry in
 * the case the user typed. Each test builds its own EditorHarness, so no state carries from one
 * test to the next.
 */
#include "QtTestMain.h"
#include "EditorHarness.h"

#include "assist/Completion.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace ToolbarButton;

class EditorEventsTest : public QObject {
    Q_OBJECT
private slots:
    void typingShowsTheCaretInTheStatusBar()
    {
        EditorHarness h;
        // Panel 2 is blank until the first edit. One typed character then fills panels 2, 4 and 6
        // and marks the document modified.
        QCOMPARE(h.Panel(2), "");
        h.Type("a");
        QCOMPARE(h.Panel(2), "1");
        QCOMPARE(h.Panel(4), "1");
        QCOMPARE(h.Panel(6), "X 0  Y 1");
        QVERIFY(h.Doc().DocumentModified());
    }

    void typingOnTheFifthLine()
    {
        EditorHarness h;
        h.editor->SetText("1\r\n2\r\n3\r\n4\r\n");
        QTest::keyClick(h.input, Qt::Key_End, Qt::ControlModifier);
        h.Type("z");
        QCOMPARE(h.Panel(2), "5");
        QCOMPARE(h.Panel(4), "5");
        QCOMPARE(h.Panel(6), "X 4  Y 1");
    }

    void panelsFollowTheCaretWithoutTyping()
    {
        EditorHarness h;
        h.Type("abc");
        QTest::keyClick(h.input, Qt::Key_Left);
        // A caret move without an edit is polled for, since the panel may be updated later in the
        // event loop.
        QTRY_COMPARE(h.Panel(6), "X 0  Y 2");
        h.editor->SetText("x\r\ny\r\nz");
        // Replacing the text with three lines is expected to bring panel 2 to 3 without any key
        // press.
        QTRY_COMPARE(h.Panel(2), "3");
    }

    void selectingEnablesCutAndCopy_data()
    {
        QTest::addColumn<bool>("withMouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keyboard") << false;
    }
    void selectingEnablesCutAndCopy()
    {
        QFETCH(bool, withMouse);
        EditorHarness h;
        h.Type("abc def");
        // qt_scrollarea_viewport is the object name Qt gives a scroll area's viewport. Mouse
        // events have to go there rather than to the focus widget.
        QWidget* view = h.input->findChild<QWidget*>("qt_scrollarea_viewport");
        if (withMouse) {
            // On the mouse path the text is selected in code and then only the button release is
            // simulated; that release is the event the handler reacts to.
            h.editor->SelectAll();
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
            h.editor->SelectAll();  // the release reads the selection as it then is
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            QTest::keyClick(h.input, Qt::Key_Escape);  // closes the completion list
            QTest::keyClick(h.input, Qt::Key_Home);
            // Shift+Right from Home selects exactly one character, enough to enable Cut and Copy.
            QTest::keyClick(h.input, Qt::Key_Right, Qt::ShiftModifier);
        }
        QTRY_VERIFY(h.Button(Cut));
        QVERIFY(h.Button(Copy));
        QVERIFY(h.MenuItem(Command::Cut) && h.MenuItem(Command::Copy));

        // Clicking without selecting switches them off again.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(60, 5));
        QTRY_VERIFY(!h.Button(Cut));
        QVERIFY(!h.MenuItem(Command::Copy));
    }

    void backspaceRemovesOneWholeCharacterOfTheTypedWord_data()
    {
        QTest::addColumn<QString>("typedWord");
        QTest::addColumn<QString>("after");
        // Backspace is expected to remove one whole character, so 中文 becomes 中 just as ms becomes
        // m. An empty word stays empty.
        QTest::newRow("ms") << "ms"
                            << "m";
        QTest::newRow("chinese") << "中文"
                                 << "中";
        QTest::newRow("empty") << ""
                               << "";
    }
    void backspaceRemovesOneWholeCharacterOfTheTypedWord()
    {
        QFETCH(QString, typedWord);
        QFETCH(QString, after);
        EditorHarness h;
        h.editor->SetText("xx");
        // The typed word is set directly, apart from the editor text xx, so Backspace has to
        // shorten both independently.
        h.Typing().SetTypedWord(typedWord);
        QTest::keyClick(h.input, Qt::Key_End);
        QTest::keyClick(h.input, Qt::Key_Backspace);
        QCOMPARE(h.Typing().TypedWord(), after);
        QCOMPARE(h.editor->Text(), "x");  // the editor deletes as usual
    }

    void choosingACompletionInsertsTheRestInTheTypedCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("listType");
        QTest::addColumn<QString>("result");
        // With list type 2, the part of MsgBox after the two typed characters (gBox) is appended
        // to what was typed, giving MsgBox or msgBox. List type 3 is ignored and leaves Ms.
        QTest::newRow("Ms") << "Ms" << 2 << "MsgBox";
        QTest::newRow("ms") << "ms" << 2 << "msgBox";
        QTest::newRow("other list type") << "Ms" << 3 << "Ms";
    }
    void choosingACompletionInsertsTheRestInTheTypedCase()
    {
        QFETCH(QString, typed);
        QFETCH(int, listType);
        QFETCH(QString, result);
        EditorHarness h;
        h.Type(typed);
        // Two typed characters give a prefix length of 2, which is how many leading characters of
        // the chosen entry are skipped.
        QCOMPARE(h.Typing().TypedPrefixLength(), 2);
        // The signal is emitted directly, as the editor would emit it on a pick, so no list needs
        // to be shown.
        emit h.editor->ListChosen(listType, "MsgBox");
        QCOMPARE(h.editor->Text(), result);
        // The caret is expected at the end of the inserted text, so its position equals the text's
        // length.
        QCOMPARE(h.editor->CaretPosition(), result.size());
    }

    void choosingFromTheRealListWorks()
    {
        EditorHarness h;
        h.Type("ms");
        QTest::keyClick(h.input, Qt::Key_Tab);  // takes the one entry, MsgBox
        QCOMPARE(h.editor->Text(), "msgBox");
        // Inserting a completion counts as a user change and marks the document modified.
        QVERIFY(h.Doc().DocumentModified());
    }
};

static RegisterTest<EditorEventsTest> registration;
#include "EditorEventsTest.moc"
