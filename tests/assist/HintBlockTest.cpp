/*
 * Drives Completion one typed character at a time and checks, after the last step, whether a hint
 * list came back, its entries, the typed word, the typed prefix length and member mode after a
 * dot. Further cases cover backspace removing whole characters, GBK byte lengths, HintBlock's
 * completion remainder counted in those bytes, caret context read from a coloured CodeEditor, and
 * the pop-up list in a real editor. A fresh Completion is built from the same keyword lists before
 * each test and each data row.
 */
#include "QtTestMain.h"

#include "assist/CodeAssist.h"
#include "assist/Completion.h"
#include "assist/HintBlock.h"
#include "assist/KeywordLists.h"
#include "core/ErrorReporter.h"
#include "core/Toolbar.h"
#include "documents/CodeEditor.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace {

// The list expected right after a dot: 43 member names, each followed by one space, including the
// trailing one.
const QString kAllMembers =
    "Add AddFolders BuildPath Close Copy CopyFile CopyFolder CreateFolder CreateTextFile Delete DeleteFile "
    "DeleteFolder DriveExists Exists FileExists FolderExists GetAbsolutePathName GetBaseName GetDrive "
    "GetDriveName GetExtensionName GetFile GetFileName GetFolder GetParentFolderName GetSpecialFolder "
    "GetTempName Items Keys Move MoveFile MoveFolder OpenAsTextStream OpenTextFile Read ReadAll ReadLine "
    "Remove Skip SkipLine Write WriteBlankLines WriteLine ";

// The keywords starting with m, in the order the list keeps them, with a trailing space.
const QString kM = "Month MonthName Minute Mid MidB MsgBox ";

// One step per typed character; "\b" stands for Backspace.
std::optional<QString> Type(Completion& completion, const QStringList& steps, CaretContext where = {})
{
    std::optional<QString> last;
    for (const QString& step : steps) {
        if (step == "\b") {
            completion.RemoveLastTypedCharacter();
            // A backspace clears the result, so a sequence ending in "\b" counts as showing no
            // list.
            last.reset();
        } else {
            // The same caret context is passed for every step.
            last = completion.NextHintList(step, where);
        }
    }
    return last;
}

// Splits into UTF-16 units, so a character beyond 16 bits would become two steps.
QStringList Characters(const QString& text)
{
    QStringList steps;
    for (QChar c : text) steps << QString(c);
    return steps;
}

// The completion pop-up of the control, if one is on screen.
QListWidget* ShownList()
{
    // The first visible top-level window that is a list, or holds a visible list, wins.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* list = qobject_cast<QListWidget*>(w)) return list;
        if (auto* list = w->findChild<QListWidget*>(); list && list->isVisible()) return list;
    }
    return nullptr;
}

}  // namespace

class HintBlockTest : public QObject {
    Q_OBJECT
    const KeywordLists words = BuildKeywordLists();
    Completion completion{words};

private slots:
    // init runs before every test function and every data row, so no typed word or member mode
    // carries over.
    void init() { completion = Completion(words); }

    // steps: the characters typed; shown: whether the last one asks for a
    // list, and list its entries.
    void typing_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typedWord");
        QTest::addColumn<int>("prefixLength");
        QTest::addColumn<bool>("afterDot");

        QTest::newRow("m") << Characters("m") << true << kM << "m" << 1 << false;
        QTest::newRow("ms") << Characters("ms") << true << "MsgBox "
                            << "ms" << 2 << false;
        QTest::newRow("Ms keeps the typed case") << Characters("Ms") << true << "MsgBox "
                                                 << "Ms" << 2 << false;
        QTest::newRow("r shows the duplicates")
            << Characters("r") << true
            << "Right RightB Replace RTrim Randomize Rnd Rem ReDim Resume RegExp Replace RGB RGB Round "
            << "r" << 1 << false;
        QTest::newRow("x") << Characters("x") << true << "Xor "
                           << "x" << 1 << false;
        // After a failed match the typed word is dropped and the prefix length goes back to 0, yet
        // an empty list is still returned.
        QTest::newRow("xy matches nothing") << Characters("xy") << true << ""
                                            << "" << 0 << false;
        // z starts a new word after the failed xy, but nothing begins with z either.
        QTest::newRow("xyz starts again at z") << Characters("xyz") << true << ""
                                               << "" << 0 << false;
        QTest::newRow("xym starts again at m") << Characters("xym") << true << kM << "m" << 1 << false;
        // "dom" matches nothing, so x begins a fresh word and gives the x list.
        QTest::newRow("new word inside an identifier") << Characters("domx") << true << "Xor "
                                                       << "x" << 1 << false;

        // Member mode.
        QTest::newRow("fso.") << Characters("fso.") << true << kAllMembers << "" << 0 << true;
        QTest::newRow("fso.c") << Characters("fso.c") << true
                               << "Close Copy CopyFile CopyFolder CreateFolder CreateTextFile "
                               << "c" << 1 << true;
        QTest::newRow("fso.Cr") << Characters("fso.Cr") << true << "CreateFolder CreateTextFile "
                                << "Cr" << 2 << true;
        QTest::newRow("digit after the dot") << Characters("fso.1") << true << ""
                                             << "" << 0 << true;
        // A dot after digits also switches on member mode, with no members matching.
        QTest::newRow("number enters member mode") << Characters("3.14") << true << ""
                                                   << "" << 0 << true;
        // One space keeps member mode, so m filters the member list.
        QTest::newRow("member mode outlives a word") << Characters("fso.c m") << true << "Move MoveFile MoveFolder "
                                                     << "m" << 1 << true;
        // The second space in a row ends member mode and m brings back the keyword list.
        QTest::newRow("second space ends member mode") << Characters("fso.c  m") << true << kM << "m" << 1 << false;
        // A space with nothing typed returns no list at all and leaves member mode.
        QTest::newRow("space into an empty word") << Characters("fso. ") << false << ""
                                                  << "" << 0 << false;
        // A space after a word still returns a list, but an empty one.
        QTest::newRow("space after a word matches nothing") << Characters("m ") << true << ""
                                                            << "" << 0 << false;

        // Line ends.
        QTest::newRow("enter") << Characters("fso.\r") << false << ""
                               << "" << 0 << false;
        QTest::newRow("line feed ends member mode too") << Characters("fso.\n") << false << ""
                                                        << "" << 0 << false;
        // After the line break a fresh m gives the full m list again.
        QTest::newRow("completions after enter") << Characters("m\r\nm") << true << kM << "m" << 1 << false;

        // Inside a string or a comment, as the document says.
        QTest::newRow("inside a string") << QStringList{"m"} << false << ""
                                         << "" << 0 << false;
        // Backspace takes back one character.
        QTest::newRow("backspace") << QStringList{"m", "s", "\b", "o"} << true << "Month MonthName "
                                   << "mo" << 2 << false;
        // Backspace with nothing typed is harmless and the next m starts normally.
        QTest::newRow("backspace on an empty word") << QStringList{"\b", "m"} << true << kM << "m" << 1 << false;
        // m then backspace empties the word but leaves the prefix length at 1; the space then
        // returns no list.
        QTest::newRow("stop keeps the prefix length") << QStringList{"m", "\b", " "} << false << ""
                                                      << "" << 1 << false;

        // Chinese: two bytes, never a keyword.
        QTest::newRow("Chinese") << QStringList{"中"} << true << ""
                                 << "" << 0 << false;
        // A dot on its own enters member mode; the Chinese character matches no member.
        QTest::newRow("Chinese after the dot") << QStringList{".", "中"} << true << ""
                                               << "" << 0 << true;
    }
    void typing()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, shown);
        QFETCH(QString, list);
        QFETCH(QString, typedWord);
        QFETCH(int, prefixLength);
        QFETCH(bool, afterDot);
        // Only this row is typed as inside a string; the second context field stays false for all
        // rows.
        const bool inString = QString(QTest::currentDataTag()) == "inside a string";
        std::optional<QString> got = Type(completion, steps, {inString, false});
        QCOMPARE(got.has_value(), shown);
        // Entries are compared only when a list is expected.
        if (shown) QCOMPARE(*got, list);
        QCOMPARE(completion.TypedWord(), typedWord);
        QCOMPARE(completion.TypedPrefixLength(), prefixLength);
        QCOMPARE(completion.AfterDot(), afterDot);
    }

    void allMembersAfterTheDot()
    {
        std::optional<QString> got = Type(completion, Characters("fso."));
        QVERIFY(got);
        QCOMPARE(*got, words.FileObjectMemberList);
        // Member mode offers the whole member list: 43 names.
        QCOMPARE(got->split(u' ', Qt::SkipEmptyParts).size(), 43);
    }

    void backspaceRemovesWholeCharacters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("left");
        QTest::newRow("letters") << "ms"
                                 << "m";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("Chinese") << "a中"
                                 << "a";
        // A surrogate pair is removed together, leaving "a".
        QTest::newRow("beyond 16 bits") << "a𠀀"
                                        << "a";
    }
    void backspaceRemovesWholeCharacters()
    {
        QFETCH(QString, word);
        QFETCH(QString, left);
        completion.SetTypedWord(word);
        completion.RemoveLastTypedCharacter();
        QCOMPARE(completion.TypedWord(), left);
    }

    void gbkLengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("ASCII") << "MsgBox" << 6;
        // a and b count one byte each, 中 counts two: 1 + 2 + 1 = 4.
        QTest::newRow("Chinese") << "a中b" << 4;
        // A character outside GBK still counts as 2 bytes.
        QTest::newRow("not in GBK") << "𠀀" << 2;
    }
    void gbkLengths()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(GbkByteLength(text), bytes);
    }

    void completionRemainder_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<QString>("remainder");
        QTest::newRow("Ms + MsgBox") << "MsgBox" << 2 << "gBox";
        QTest::newRow("no prefix") << "MsgBox" << 0 << "MsgBox";
        QTest::newRow("whole word typed") << "MsgBox" << 6 << "";
        // A prefix longer than the entry leaves nothing.
        QTest::newRow("prefix longer than the entry") << "Xor" << 5 << "";
        // A negative prefix removes nothing.
        QTest::newRow("negative prefix") << "Dim" << -1 << "Dim";
        // The prefix is in GBK bytes: 2 bytes cover 中, leaving "文字".
        QTest::newRow("Chinese entry") << "中文字" << 2 << "文字";
        // 3 bytes end inside 文, so the whole of 文 goes too, leaving "字".
        QTest::newRow("prefix ends inside a character") << "中文字" << 3 << "字";
    }
    void completionRemainder()
    {
        QFETCH(QString, entry);
        QFETCH(int, prefix);
        QFETCH(QString, remainder);
        QCOMPARE(HintBlock().CompletionRemainder(entry, prefix), remainder);
    }

    // Keys typed into a coloured editor; the list follows what the document
    // says about the caret: "<Back>", "<Left>", "<Right>" and "<End>" press
    // those keys.
    void stringsAndCommentsComeFromTheDocument_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("listed");  // the last key shows words
        QTest::newRow("plain") << "" << QStringList{"m"} << true;
        QTest::newRow("in an open string") << "" << QStringList{"x = \"m"} << false;
        // End then Left puts the caret before the closing quote, inside the string.
        QTest::newRow("in a closed string") << "x = \"ab\"" << QStringList{"<End>", "<Left>", "m"} << false;
        QTest::newRow("after a closed string") << "" << QStringList{"x = \"a\" & m"} << true;
        // Once the quote is deleted the caret is back in plain code.
        QTest::newRow("quote typed and deleted") << "" << QStringList{"x = \"", "<Back>", "m"} << true;
        QTest::newRow("in a comment") << "" << QStringList{"' m"} << false;
        // Down moves the caret to the line after the comment, which is code again.
        QTest::newRow("after a comment's line") << "' a\r\n" << QStringList{"<Down>", "m"} << true;
        // An apostrophe inside a string starts no comment, so m after the closed string is listed.
        QTest::newRow("apostrophe inside a string") << "" << QStringList{"x = \"'\" & m"} << true;
        // The quote opened on the loaded first line does not carry over to the next one.
        QTest::newRow("quotes in an opened file") << "a = \"\r\n" << QStringList{"<Down>", "m"} << true;
        QTest::newRow("rem comment") << "" << QStringList{"rem m"} << false;
    }
    void stringsAndCommentsComeFromTheDocument()
    {
        QFETCH(QString, initial);
        QFETCH(QStringList, keys);
        QFETCH(bool, listed);
        CodeEditor editor;
        CodeAssist assist;
        // The colouring supplies the caret context; the first argument is left null here.
        SetUpColouring(assist, nullptr, &editor);
        std::optional<QString> last;
        QObject::connect(&editor, &CodeEditor::CharTyped, &editor,
                         [&](const QString& c) { last = completion.NextHintList(c, CaretContextOf(editor)); });
        editor.SetText(initial);
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QWidget* input = editor.focusProxy();
        input->setFocus();
        static const QHash<QString, Qt::Key> named{{"<Back>", Qt::Key_Backspace},
                                                   {"<Left>", Qt::Key_Left},
                                                   {"<Right>", Qt::Key_Right},
                                                   {"<End>", Qt::Key_End},
                                                   {"<Down>", Qt::Key_Down}};
        for (const QString& k : keys) {
            if (named.contains(k))
                QTest::keyClick(input, named[k]);
            else
                QTest::keyClicks(input, k);
        }
        // Listed means a list came back and it has at least one entry.
        QCOMPARE(last.has_value() && !last->isEmpty(), listed);
    }

    // Typed into the real editor, the words appear in its pop-up list.
    void listAppearsInTheEditor()
    {
        CodeEditor editor;
        QObject::connect(&editor, &CodeEditor::CharTyped, &editor,
                         [&](const QString& c) { completion.ShowHintBlock(c, &editor); });
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.focusProxy()->setFocus();
        // Installed before the key press so the label set while the list is shown can be read
        // afterwards.
        InstallErrorReporter(QString());
        QTest::keyClick(editor.focusProxy(), Qt::Key_M);
        QCOMPARE(ProgramErrorReporter().CurrentModuleLabel(), QStringLiteral("主窗口_显示提示块"));
        QListWidget* list = nullptr;
        // The pop-up can appear after the key event, so this polls until it is on screen.
        QTRY_VERIFY((list = ShownList()));
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
        // The control makes an entry of the empty piece after the last space;
        // only the words count here.
        entries.removeAll(QString());
        QCOMPARE(entries, kM.split(u' ', Qt::SkipEmptyParts));
        // Showing the list inserts nothing into the text.
        QCOMPARE(editor.Text(), "m");
    }
};

static RegisterTest<HintBlockTest> registration;
#include "HintBlockTest.moc"
