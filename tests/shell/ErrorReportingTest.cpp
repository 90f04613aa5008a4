#include "QtTestMain.h"
#include "StandIn.h"

#include "common/ProgramFolder.h"
#include "common/ProgramNames.h"
#include "core/Commands.h"
#include "core/ErrorReporter.h"
#include "shell/MainWindow.h"
#include "core/Toolbar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <new>
#include <typeinfo>

namespace {

// An object whose event handler runs a given piece of work.
class Thrower : public QObject {
public:
    // Runs inside event(), so an exception it throws leaves Qt's event dispatch rather than the
    // test function.
    std::function<void()> work;
    // Counts User events that reached work, letting a test see that dispatch continued after a
    // failure.
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        // Other event types go to QObject so the object still behaves normally.
        if (e->type() != QEvent::User) return QObject::event(e);
        ++handled;
        work();
        return true;
    }
};

// A polymorphic pair, so that a dynamic_cast to Derived& on a plain Base throws std::bad_cast.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

}  // namespace

class ErrorReportingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFolder> folder;

private slots:
    void init()
    {
        folder = std::make_unique<StandInFolder>(kErrorPromptProgram);
        SetProgramFolderForTests(folder->Folder());
    }
    // An empty folder removes the test override.
    void cleanup() { SetProgramFolderForTests({}); }

    void escapingErrorStartsThePromptWithThreeArguments_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QStringList>("arguments");
        const QString label = QStringLiteral("类_数据库_打开");
        QTest::newRow("runtime error 7 X")
            << std::function<void()>([] { throw RuntimeError(7, "X"); }) << QStringList{"7", "X", label};
        QTest::newRow("negative number") << std::function<void()>([] { throw RuntimeError(-1, "负"); })
                                         << QStringList{"-1", "负", label};
        QTest::newRow("text with spaces arrives whole")
            << std::function<void()>([] { throw RuntimeError(12, "abc def"); }) << QStringList{"12", "abc def", label};
        QTest::newRow("empty text") << std::function<void()>([] { throw RuntimeError(5, ""); })
                                    << QStringList{"5", "", label};
        // Out of memory is expected to report as 7 with the text 内存不足.
        QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                       << QStringList{"7", "内存不足", label};
        // The failed reference cast throws std::bad_cast, which is expected to report as 13 with
        // 类型不匹配.
        QTest::newRow("type mismatch") << std::function<void()>([] {
            Base b;
            (void)dynamic_cast<Derived&>(b);
        }) << QStringList{"13", "类型不匹配", label};
        // Any other exception reports 51 with its what() text in full-width parentheses.
        QTest::newRow("any other error") << std::function<void()>([] { throw std::logic_error("boom"); })
                                         << QStringList{"51", "内部错误（boom）", label};
    }
    void escapingErrorStartsThePromptWithThreeArguments()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QStringList, arguments);
        Thrower thrower;
        thrower.work = [&] {
            // The label is installed in the same handler that then throws, so it is the label the
            // report carries.
            InstallErrorReporter(QStringLiteral("类_数据库_打开"));
            fault();
        };
        // The event is posted rather than sent, so the throw happens inside the event loop that
        // QTRY_VERIFY spins, not inside this function.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // The 10 second limit leaves time for an external process to start.
        QTRY_VERIFY_WITH_TIMEOUT(folder->Started(), 10000);
        QCOMPARE(folder->Arguments(), arguments);

        // The program goes on handling events.
        thrower.work = [] {};
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(thrower.handled, 2);
    }

    void laterUnguardedErrorsCarryTheLastLabel()
    {
        Thrower guarded, unguarded;
        guarded.work = [] { InstallErrorReporter(QStringLiteral("主窗口_显示提示块")); };
        unguarded.work = [] { throw RuntimeError(424, "缺少对象"); };
        QEvent user(QEvent::User);
        // Sent synchronously, so the label is installed and that handler has returned normally
        // before the posted throw is dispatched.
        QCoreApplication::sendEvent(&guarded, &user);
        // The unguarded handler installs nothing, so its report is expected to carry the label
        // left by the earlier handler.
        QCoreApplication::postEvent(&unguarded, new QEvent(QEvent::User));
        QTRY_VERIFY_WITH_TIMEOUT(folder->Started(), 10000);
        QCOMPARE(folder->Arguments(), (QStringList{"424", "缺少对象", "主窗口_显示提示块"}));
    }

    void failingCommandIsAbandonedAndTheEditorGoesOn()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool finished = false;
        // finished becomes true only if execution got past the throw, so it stays false when the
        // command is abandoned.
        window.Commands().Attach(Command::RunScript, [&] {
            InstallErrorReporter(QStringLiteral("类_项目被选择"));
            throw RuntimeError(13, "类型不匹配");
            finished = true;
        });
        QWidget* button = window.Toolbar1()->Button(12);
        // The click goes through the real toolbar button, so the exception passes through its
        // click handling.
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(folder->Started(), 10000);
        QCOMPARE(folder->Arguments(), (QStringList{"13", "类型不匹配", "类_项目被选择"}));
        QVERIFY(!finished);

        // The same button works again afterwards.
        folder->Forget();
        int runs = 0;
        // A new handler is attached to the same command. One click giving runs of 1 shows the
        // button still dispatches after the earlier exception.
        window.Commands().Attach(Command::RunScript, [&] { ++runs; });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(window.isVisible());
    }

    void missingPromptIsNotAnError()
    {
        SetProgramFolderForTests(QDir::tempPath() + "/不存在的文件夹");
        // With no prompt program present, the report still returns true, so callers do not treat
        // it as a failure.
        QVERIFY(ReportRuntimeError(7, "X"));
    }
};

static RegisterTest<ErrorReportingTest> registration;
#include "ErrorReportingTest.moc"
