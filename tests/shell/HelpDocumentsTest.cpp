/*
 * Checks how help documents are handed to the desktop. The first test points the program folder at
 * a path with blanks and Chinese and triggers help from four places; it expects the recorded
 * document paths in order. The data-driven test puts shell scripts named xdg-open and xchm alone
 * on PATH and reads back which of them ran and with what argument. The last test checks the
 * message for a file that does not exist.
 */
#include "QtTestMain.h"
#include "EditorHarness.h"

#include "common/ProgramFolder.h"
#include "core/DocumentOpener.h"

#include <QToolButton>

class HelpDocumentsTest : public QObject {
    Q_OBJECT
private slots:
    void guideAndProgramHelpOpenWithTheDesktop()
    {
        // A folder with blanks and Chinese: the full path goes as one document.
        const QString folder = QStringLiteral("/tmp/带 空格/程序 文件夹");
        // The blanks and non-ASCII characters make sure every help path is built from this folder
        // and passed on as a single argument.
        SetProgramFolderForTests(folder);
        EditorHarness h;
        const QString guide = folder + "/帮助文档/VB脚本从入门到精通.CHM";
        h.window.activateWindow();
        // The window must be active for the F1 key click to reach the input widget.
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        QTest::keyClick(h.input, Qt::Key_F1);
        QWidget* help = h.window.Toolbar1()->Button(13);
        QTest::mouseClick(help, Qt::LeftButton);
        h.window.Commands().Action(Command::OpenScriptGuide)->trigger();
        h.window.Commands().Action(Command::OpenProgramHelp)->trigger();
        // F1, toolbar button 13 and OpenScriptGuide each open the script guide, so it appears
        // three times. OpenProgramHelp adds the program help file last.
        QCOMPARE(h.prompts.openedDocuments, (QStringList{guide, guide, guide, folder + "/帮助文档/帮助文档.chm"}));
        // Passes an empty folder back, as HelpFolder's destructor does, so later tests do not use
        // this folder.
        SetProgramFolderForTests({});
    }

    // Stand-ins for the desktop's opener and the viewer, alone on PATH,
    // write down how they were started; the opener exits with its code.
    void helpOpensWhateverTheMachineHas_data()
    {
        QTest::addColumn<int>("openerExit");  // -1: no opener
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QStringList>("started");
        QTest::addColumn<QString>("message");  // a piece of it; empty: none
        QTest::newRow("the desktop opens it") << 0 << true << QStringList{"xdg-open"} << "";
        // An exit code of 3 counts as a failure, so the viewer is tried next and both programs
        // appear in the log, in order.
        QTest::newRow("the desktop cannot") << 3 << true << QStringList{"xdg-open", "xchm"} << "";
        QTest::newRow("no opener, a viewer") << -1 << true << QStringList{"xchm"} << "";
        QTest::newRow("no opener, no viewer") << -1 << false << QStringList{} << "请安装 xdg-utils 或 xchm";
        QTest::newRow("the desktop cannot, no viewer")
            << 4 << false << QStringList{"xdg-open"} << "xdg-open 没能打开它";
    }
    void helpOpensWhateverTheMachineHas()
    {
        QFETCH(int, openerExit);
        QFETCH(bool, viewer);
        QFETCH(QStringList, started);
        QFETCH(QString, message);
        QTemporaryDir bin;
        const QString document = bin.filePath("帮 助.chm");
        EditorHarness::Write(document, "ITSF");
        const QString log = bin.filePath("log");
        auto standIn = [&](const QString& name, int exitCode) {
            EditorHarness::Write(
                bin.filePath(name),
                QStringLiteral("#!/bin/sh\necho \"%1 $1\" >> '%2'\nexit %3\n").arg(name, log).arg(exitCode).toUtf8());
            // Owner execute permission lets the shebang line run the script. Read and write
            // permission let the test overwrite it.
            QFile::setPermissions(bin.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        if (openerExit >= 0) standIn("xdg-open", openerExit);
        if (viewer) standIn("xchm", 0);
        const QByteArray path = qgetenv("PATH");
        // With PATH holding only the temporary folder, the test sees only these scripts and never
        // a real opener on the machine.
        qputenv("PATH", bin.path().toUtf8());
        QString failure;
        OpenDocumentWithDesktop(document, [&](const QString& m) { failure = m; });
        QStringList expected;
        for (const QString& program : started) expected << program + " " + document;
        auto lines = [&] { return QString::fromUtf8(EditorHarness::Read(log)).split('\n', Qt::SkipEmptyParts); };
        // QTRY_COMPARE polls until the log matches or the timeout passes, so a program started
        // without being waited for is still recorded.
        QTRY_COMPARE(lines(), expected);
        if (!message.isEmpty()) QTRY_VERIFY2(failure.contains(message), qPrintable(failure));
        // Waiting and comparing again catches a late extra start, such as the viewer being run
        // after the opener already succeeded.
        QTest::qWait(100);  // nothing more follows
        QCOMPARE(lines(), expected);
        qputenv("PATH", path);
        // In rows with no expected message, the failure callback must not have set any text.
        if (message.isEmpty()) QCOMPARE(failure, QString());
    }

    void aMissingDocumentIsNamed()
    {
        QString failure;
        OpenDocumentWithDesktop("/no/such/帮助.chm", [&](const QString& m) { failure = m; });
        // The missing file is reported by its full path before any program is run; PATH is not
        // changed in this test.
        QCOMPARE(failure, "找不到帮助文档 /no/such/帮助.chm。");
    }
};

static RegisterTest<HelpDocumentsTest> registration;
#include "HelpDocumentsTest.moc"
