/*
 * Types into a real, shown CodeEditor whose typed-character signal runs the block skeleton
 * insertion and then the procedure skeleton insertion, then compares the text with the caret
 * marked. Data rows cover each trigger ended by a space or by Enter, case-blind matching, repeated
 * indentation, words that only begin with a trigger, and matching limits. Other tests check that
 * skeletons follow the document's line ends and that null window and editor pointers are accepted.
 */
#include "QtTestMain.h"

#include "assist/CodeAssist.h"
#include "documents/CodeEditor.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// A shown main window stand-in with the editor wired as the typed-character
// handler wires it: block skeletons first, then procedures.
struct TypingWindow {
    // Declared first, since the editor is created as the window's child and input is read from the
    // editor; member order sets the order of initialisation.
    QWidget window;
    CodeEditor* editor;
    CodeAssist assist;
    QWidget* input;

    TypingWindow() : editor(new CodeEditor(&window)), input(editor->focusProxy())
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        // The window is the context object, so the connection ends when the window is destroyed;
        // block skeletons run before procedure skeletons for each character.
        QObject::connect(editor, &CodeEditor::CharTyped, &window, [this](const QString& typed) {
            assist.InsertBlockSkeleton(&window, editor, typed);
            assist.InsertProcedureSkeleton(&window, editor, typed);
        });
        window.resize(500, 300);
        window.show();
        // Only warns; the test still runs and its comparison decides the result.
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
        // Key clicks go to the focus proxy, so it must hold focus first.
        input->setFocus();
    }

    // Keys: plain text is typed as it stands; <Enter>, <Back>, <Home>, <End>,
    // <Down>, <Up>, <Right>, <Left> and <CtrlEnd> press that key.
    void Press(const QStringList& steps)
    {
        static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys{
            {"<Enter>", {Qt::Key_Return, {}}},
            {"<Back>", {Qt::Key_Backspace, {}}},
            {"<Home>", {Qt::Key_Home, {}}},
            {"<End>", {Qt::Key_End, {}}},
            {"<Down>", {Qt::Key_Down, {}}},
            {"<Up>", {Qt::Key_Up, {}}},
            {"<Right>", {Qt::Key_Right, {}}},
            {"<Left>", {Qt::Key_Left, {}}},
            {"<CtrlEnd>", {Qt::Key_End, Qt::ControlModifier}},
        };
        for (const QString& step : steps) {
            auto key = keys.find(step);
            // A named key is pressed with its modifiers; any other step is typed as text.
            if (key != keys.end())
                QTest::keyClick(input, key->first, key->second);
            else
                QTest::keyClicks(input, step);
        }
    }

    // The text with | where the caret stands.
    QString TextWithCaret() const
    {
        QByteArray text = editor->Text().toUtf8();
        // CaretPosition is used as a byte offset into the UTF-8 text; with the multibyte
        // characters in the procedure skeletons a character index would put the mark too early.
        text.insert(editor->CaretPosition(), '|');
        return QString::fromUtf8(text);
    }
};

}  // namespace

class SkeletonTest : public QObject {
    Q_OBJECT
private slots:
    // initial: the text before typing (set by the program, caret at its
    // start); keys: what the user types; expected: the text with | at the
    // caret.
    void typing_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");

        // Every trigger typed on an empty editor and ended by a space.
        QTest::newRow("for each") << "" << QStringList{"for each "} << "for each in \r\n|\r\nnext ";
        QTest::newRow("do") << "" << QStringList{"do "} << "do |\r\nloop ";
        QTest::newRow("for") << "" << QStringList{"for "} << "for |\r\nnext ";
        // if adds "then", leaves the caret on an empty middle line, and adds else and end if.
        QTest::newRow("if") << "" << QStringList{"if "} << "if then \r\n|\r\nelse \r\nend if ";
        QTest::newRow("select case") << "" << QStringList{"select case "} << "select case |\r\nend select ";
        QTest::newRow("while") << "" << QStringList{"while "} << "while |\r\nwend ";
        QTest::newRow("with") << "" << QStringList{"with "} << "with |\r\nend with ";
        QTest::newRow("class") << "" << QStringList{"class "} << "class |\r\nend class  ";
        // Procedures insert a placeholder name and put the caret at the start of the closing line.
        QTest::newRow("function") << "" << QStringList{"function "} << "function 函数名 \r\n|end function ";
        QTest::newRow("sub") << "" << QStringList{"sub "} << "sub 函数名 \r\n|end sub ";
        QTest::newRow("property get") << "" << QStringList{"property get "} << "property get 函数名 \r\n|end property ";
        QTest::newRow("property let") << "" << QStringList{"property let "} << "property let 函数名 \r\n|end property ";
        QTest::newRow("property set") << "" << QStringList{"property set "} << "property set 函数名 \r\n|end property ";

        // Ended by Enter instead: the same skeleton, the caret on the new line.
        QTest::newRow("do, enter") << "" << QStringList{"do", "<Enter>"} << "do\r\n|\r\nloop ";
        QTest::newRow("if, enter") << "" << QStringList{"if", "<Enter>"} << "if then \r\n|\r\nelse \r\nend if ";
        QTest::newRow("sub, enter") << "" << QStringList{"sub", "<Enter>"} << "sub 函数名 \r\n|end sub ";
        QTest::newRow("for each, enter") << "" << QStringList{"for each", "<Enter>"} << "for each in \r\n|\r\nnext ";
        // The space already inserted the skeleton; the Enter only breaks the line, so a single end
        // with appears.
        QTest::newRow("space, then enter, fires once")
            << "" << QStringList{"with ", "<Enter>"} << "with \r\n|\r\nend with ";

        // Case-blind matching; the inserted texts stay lower case.
        QTest::newRow("DO") << "" << QStringList{"DO "} << "DO |\r\nloop ";
        QTest::newRow("For Each") << "" << QStringList{"For Each "} << "For Each in \r\n|\r\nnext ";
        QTest::newRow("Sub") << "" << QStringList{"Sub "} << "Sub 函数名 \r\n|end sub ";

        // Indentation is repeated on the closing lines.
        QTest::newRow("indented while at the end") << "" << QStringList{"    while "} << "    while |\r\n    wend ";
        QTest::newRow("indented while in the middle")
            << "x\r\n\r\ny" << QStringList{"<Down>", "    while "} << "x\r\n    while |\r\n    wend \r\ny";
        // The closing lines get the indentation, but the caret's middle line does not.
        QTest::newRow("indented if") << "" << QStringList{"  if "} << "  if then \r\n|\r\n  else \r\n  end if ";
        QTest::newRow("indented function")
            << "" << QStringList{"  function "} << "  function 函数名 \r\n|  end function ";
        QTest::newRow("indented for each") << "" << QStringList{"  for each "} << "  for each in \r\n|\r\n  next ";
        QTest::newRow("if in the middle")
            << "a\r\nb" << QStringList{"<End>", "<Enter>", "if "} << "a\r\nif then \r\n|\r\nelse \r\nend if \r\nb";

        // Words that merely begin with a trigger fire nothing.
        QTest::newRow("subtotal") << "" << QStringList{"subtotal = 5"} << "subtotal = 5|";
        QTest::newRow("iframe") << "" << QStringList{"iframe = 1"} << "iframe = 1|";
        QTest::newRow("done") << "" << QStringList{"done", "<Enter>"} << "done\r\n|";
        QTest::newRow("format") << "" << QStringList{"format "} << "format |";
        QTest::newRow("document") << "" << QStringList{"document "} << "document |";
        QTest::newRow("classic") << "" << QStringList{"classic", "<Enter>"} << "classic\r\n|";

        // Edge cases of the matching.
        QTest::newRow("do on an empty last line") << "x = 1\r\n"
                                                  << QStringList{"<CtrlEnd>", "Do "} << "x = 1\r\nDo |\r\nloop ";
        // Deleting the space and typing it again inserts a second loop line.
        QTest::newRow("retyped space closes again")
            << "" << QStringList{"do ", "<Back>", " "} << "do |\r\nloop \r\nloop ";
        QTest::newRow("a second space does not") << "" << QStringList{"do  "} << "do  |\r\nloop ";
        // The text before the caret is only "x", so Enter just splits the line.
        QTest::newRow("enter in the middle of a line") << "xwith" << QStringList{"<Right>", "<Enter>"} << "x\r\n|with";
        QTest::newRow("select  case with two blanks") << "" << QStringList{"select  case "} << "select  case |";
        // Only a line holding nothing but the trigger fires; code before it stops it.
        QTest::newRow("code before do") << "" << QStringList{"x = 1 : do "} << "x = 1 : do |";
        QTest::newRow("spaces inside do") << "" << QStringList{"d o "} << "d o |";
        // With text after the caret on the line no skeleton is inserted.
        QTest::newRow("text after the caret") << "x" << QStringList{"do "} << "do |x";
        // The line now reads "for each item ", which matches no trigger.
        QTest::newRow("for each with a variable")
            << "for each \r\nnext " << QStringList{"<End>", "item "} << "for each item |\r\nnext ";
        // The do on the line above is ignored; only the caret's line is matched.
        QTest::newRow("only the caret's line") << "do\r\n" << QStringList{"<CtrlEnd>", "x "} << "do\r\nx |";
        // A leading tab is not taken as indentation, so do does not fire.
        QTest::newRow("tab is not a blank") << "\t" << QStringList{"<End>", "do "} << "\tdo |";
    }
    void typing()
    {
        QFETCH(QString, initial);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        TypingWindow w;
        w.editor->SetText(initial);
        w.Press(keys);
        QCOMPARE(w.TextWithCaret(), expected);
    }

    // A document with LF line ends gets LF skeletons.
    void skeletonsUseTheDocumentsLineEnds()
    {
        TypingWindow w;
        w.editor->SetLineEnd(LineEnd::Lf);
        // The if skeleton leaves the caret on its middle line, where do inserts a nested skeleton,
        // all with LF.
        w.Press({"if", "<Enter>", "do "});
        QCOMPARE(w.TextWithCaret(), "if then \ndo |\nloop \nelse \nend if ");
    }

    void withoutAnEditorNothingHappens()
    {
        CodeAssist assist;
        // Passes as long as both calls return with null window and editor.
        assist.InsertBlockSkeleton(nullptr, nullptr, " ");
        assist.InsertProcedureSkeleton(nullptr, nullptr, " ");
    }
};

static RegisterTest<SkeletonTest> registration;
#include "SkeletonTest.moc"
