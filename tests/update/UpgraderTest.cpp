/*
 * Tests the update window (Vantrel) and its downloader against local HTTP and FTP test servers.
 * The Upgrade fixture points the program folder at a temporary directory and puts an executable
 * old editor there. It then records message boxes instead of showing them, and names that editor
 * as the target. Each upgrade test writes a manifest, clicks 更新 through Run, and checks what the
 * update left behind: the editor's bytes, the downloaded file, the manifest, the log rows and the
 * readouts. One TestServers instance is created in initTestCase and shared by every test, which
 * only add files to it with Serve.
 */
#include "QtTestMain.h"
#include "UpdateFixtures.h"

#include "common/Gbk.h"
#include "common/Manifest.h"
#include "common/ProgramFolder.h"
#include "common/ProgramNames.h"
#include "upgrader/UpgraderWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <memory>

namespace {

// The two editor scripts differ only in the word they echo, so running the editor after an update
// shows which one is in place.
const QByteArray kOldEditor = "#!/bin/sh\necho old editor\n";
const QByteArray kNewEditor = "#!/bin/sh\necho new editor\n";
// Status-line text after a failed transfer; Run also stops waiting when it appears, because a
// failed transfer shows no message box.
const QString kFailed = QStringLiteral("下载失败");

// A program folder holding the old editor, with Vantrel's window over it.
struct Upgrade {
    // Removed with the fixture; it holds the editor, the downloaded file and the manifest.
    QTemporaryDir folder;
    UpgraderWindow window;
    // Every text the window would have shown in a message box, in order; it stays empty when a
    // transfer fails.
    QStringList messages;

    Upgrade()
    {
        // Must come before the editor is written, so that Editor() and the window both resolve
        // paths in the temporary folder; the destructor clears it again.
        SetProgramFolderForTests(folder.path());
        WriteBytes(Editor(), kOldEditor);
        // Owner read, write and execute, so the failure tests can check the old editor is still
        // executable afterwards.
        QFile::setPermissions(Editor(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Collects messages instead of opening a dialog, which would block an automated run.
        window.showMessage = [this](QWidget*, const QString& text) { messages << text; };
        // Names the editor as the target the way a one-argument command line would.
        window.Accept({kEditorProgram});
    }
    ~Upgrade() { SetProgramFolderForTests({}); }

    QString Editor() const { return folder.filePath(kEditorProgram); }
    QString Downloaded() const { return folder.filePath(kDownloadFile); }
    QString UpXml() const { return folder.path() + kManifestFile; }
    template <typename T>
    T* Control(const char* name) const
    {
        // Controls are looked up by object name, which is converted from UTF-8 so the Chinese
        // names match.
        return window.findChild<T*>(QString::fromUtf8(name));
    }
    QString Status() const { return Control<QLabel>("标签_说明")->text(); }
    QPushButton* Button() const { return Control<QPushButton>("按钮_更新"); }
    QTreeWidget* Log() const { return Control<QTreeWidget>("超级列表框2"); }
    QString LastLogMessage() const
    {
        const int rows = Log()->topLevelItemCount();
        // Column 1 holds the message; with no rows the result is an empty string, which contains
        // no expected reason.
        return rows ? Log()->topLevelItem(rows - 1)->text(1) : QString();
    }
    // Clicks 更新 and waits until the transfer has ended one way or the other.
    bool Run()
    {
        QTest::mouseClick(Button(), Qt::LeftButton);
        // True when the transfer ended within 60 s, either by a message box (success or failed
        // replacement) or by the failure status; false on timeout.
        return QTest::qWaitFor([this] { return !messages.isEmpty() || Status() == kFailed; }, 60000);
    }
};

}  // namespace

class UpgraderTest : public QObject {
    Q_OBJECT
    // One pair of servers for the whole class: starting Python costs more than a download.
    std::unique_ptr<TestServers> servers_;

private slots:
    void initTestCase()
    {
        // The servers start once; QVERIFY fails the whole class if they could not be started.
        servers_ = std::make_unique<TestServers>();
        QVERIFY(servers_->Ready());
    }
    void cleanupTestCase() { servers_.reset(); }

    void windowHasItsControls()
    {
        UpgraderWindow window;
        QCOMPARE(window.windowTitle(), "Vantrel");
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        // Each row gives a label's object name, initial text and exact geometry.
        const QList<std::tuple<const char*, QString, QRect>> labels{
            {"标签_说明", "准备下载", {8, 8, 416, 16}}, {"标签4", "下载速度:", {8, 32, 56, 24}},
            {"标签_下载速度", "", {64, 32, 104, 24}},   {"标签1", "文件大小:", {176, 31, 56, 24}},
            {"标签_文件大小", "", {232, 31, 104, 24}},
        };
        for (const auto& [name, text, rect] : labels) {
            auto* label = window.findChild<QLabel*>(QString::fromUtf8(name));
            // The label's name is the failure message, so a missing control is reported by name.
            QVERIFY2(label, name);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->geometry(), rect);
        }
        auto* button = window.findChild<QPushButton*>("按钮_更新");
        QVERIFY(button);
        QCOMPARE(button->text(), "更新");
        QCOMPARE(button->geometry(), QRect(360, 32, 64, 24));
        auto* list = window.findChild<QTreeWidget*>("超级列表框2");
        QVERIFY(list);
        QCOMPARE(list->geometry(), QRect(8, 64, 512, 136));
        QCOMPARE(list->headerItem()->text(0), "时间");
        QCOMPARE(list->headerItem()->text(1), "信息");
        // The columns are 200 + 800 wide, wider than the 512-pixel list.
        QCOMPARE(list->columnWidth(0), 200);
        QCOMPARE(list->columnWidth(1), 800);
        QCOMPARE(list->topLevelItemCount(), 0);
        auto* bar = window.findChild<QProgressBar*>("多功能条1");
        QVERIFY(bar);
        QCOMPARE(bar->geometry(), QRect(8, 200, 512, 16));
        QCOMPARE(bar->value(), 0);
    }

    void readoutsAreRoundedWithoutGrouping_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        // The readouts divide by 1000, not 1024, and round to two places: 987 / 1000 = 0.987 shows
        // as 0.99KB, and 1024 / 1000 = 1.024 shows as 1.02KB.
        QTest::newRow("987 bytes") << FormatKilobytes(987) << "0.99KB";
        QTest::newRow("divisor 1000") << FormatKilobytes(1024) << "1.02KB";
        QTest::newRow("no grouping") << FormatKilobytes(12345678) << "12345.68KB";
        QTest::newRow("nothing yet") << FormatKilobytes(0) << "0.00KB";
        // The share has one decimal: 329 / 987 = 0.3333, which is 33.3.
        QTest::newRow("329 of 987") << FormatPercent(329, 987) << "33.3";
        QTest::newRow("all of it") << FormatPercent(987, 987) << "100.0";
        // The rate uses the same divisor as the sizes: 512 / 1000 = 0.512 shows as 0.51KB/S.
        QTest::newRow("512 per second") << FormatRate(512) << "0.51KB/S";
        QTest::newRow("fast, no grouping") << FormatRate(2500000) << "2500.00KB/S";
    }
    void readoutsAreRoundedWithoutGrouping()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    // Only the time and the message reach the list; the other arguments of OnDownloadLog do not
    // change the rows, which are appended at the end.
    void logRowsAppendInOrder()
    {
        UpgraderWindow window;
        window.OnDownloadLog(0, "10:00:01", "M", 0, 0);
        window.OnDownloadLog(1, "10:00:02", "第二行", 7, 5);
        auto* list = window.findChild<QTreeWidget*>("超级列表框2");
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), "10:00:01");
        QCOMPARE(list->topLevelItem(0)->text(1), "M");
        QCOMPARE(list->topLevelItem(1)->text(0), "10:00:02");
        QCOMPARE(list->topLevelItem(1)->text(1), "第二行");
    }

    // Anything but one bare file name ends Vantrel at once, silently: no file
    // outside the program folder can be named for replacement.
    void refusedArgumentsEndTheProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("two (a name split at its space)") << QStringList{"My", "Editor"};
        QTest::newRow("empty") << QStringList{""};
        QTest::newRow("parent folder") << QStringList{"../Quillon"};
        QTest::newRow("sub-folder") << QStringList{"bin/Quillon"};
        QTest::newRow("absolute") << QStringList{"/usr/bin/env"};
        QTest::newRow("dot dot") << QStringList{".."};
        QTest::newRow("dot") << QStringList{"."};
    }
    // Checks the refusal twice: Accept returns false in-process, and the real Vantrel binary,
    // started with the same arguments, exits normally with code 0 within 10 s.
    void refusedArgumentsEndTheProgram()
    {
        QFETCH(QStringList, arguments);
        UpgraderWindow window;
        QVERIFY(!window.Accept(arguments));
        QProcess vantrel;
        vantrel.start(QStringLiteral(QUILLON_VANTREL), arguments);
        QVERIFY(vantrel.waitForFinished(10000));
        QCOMPARE(vantrel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vantrel.exitCode(), 0);
    }

    // A name containing a space is accepted as long as it arrives as a single argument.
    void oneBareNameKeepsTheWindowOpen()
    {
        UpgraderWindow window;
        QVERIFY(window.Accept({"My Editor"}));
        QCOMPARE(window.TargetName, "My Editor");
        QProcess vantrel;
        vantrel.start(QStringLiteral(QUILLON_VANTREL), {"My Editor"});
        QVERIFY(vantrel.waitForStarted());
        // Still running after a second means the window stayed open; the process is then killed
        // and reaped so that it does not outlive the test.
        QVERIFY(!vantrel.waitForFinished(1000));
        vantrel.kill();
        vantrel.waitForFinished();
    }

    // Events and log lines come on the window's thread, in the order of the transfer.
    void downloaderReportsInOrderOnTheOwnersThread()
    {
        TestServers& servers = *servers_;
        // 300 KiB = 307200 bytes. With a 20480-byte progress step that is about 15 progress
        // events, and with 100 KB log steps several 已接收 lines, so the minimums checked below leave
        // room.
        QByteArray file(300 * 1024, 'q');
        servers.Serve("big", file);
        QTemporaryDir dir;
        QList<int> codes;
        QList<qint64> received;
        QStringList log;
        bool otherThread = false;
        Downloader downloader;
        DownloadRequest request;
        request.sourceUrl = servers.Http("big");
        request.targetFile = dir.filePath("out");
        request.progressStep = 20480;
        request.logStepKb = 100;
        request.event = [&](int code, qint64, qint64, qint64, int) {
            // The flag is ORed, so a single callback arriving on another thread fails the test at
            // the end.
            otherThread |= QThread::currentThread() != qApp->thread();
            codes << code;
            // The downloader's status is read inside the event, so the test also checks that the
            // status is already current when the event is delivered.
            received << downloader.Status().received;
        };
        request.log = [&](int, const QString& time, const QString& message, int, qint64) {
            otherThread |= QThread::currentThread() != qApp->thread();
            QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(time).hasMatch());
            log << message;
        };
        QVERIFY(downloader.Start(request));
        // A second Start while a transfer runs is refused.
        QVERIFY(!downloader.Start(request));  // one at a time
        QTRY_VERIFY_WITH_TIMEOUT(!codes.isEmpty() && codes.last() == kDownloadComplete, 30000);
        QVERIFY(!otherThread);
        QCOMPARE(codes.first(), int(kDownloadBegun));
        QVERIFY(codes.count(kDownloadProgress) >= 3);
        QCOMPARE(codes.count(kDownloadBegun), 1);
        QCOMPARE(codes.count(kDownloadComplete), 1);
        // The last progress event comes just before completion, so the readouts reach the full
        // size before the complete event.
        QCOMPARE(codes[codes.size() - 2], int(kDownloadProgress));
        QCOMPARE(downloader.Status().totalSize, file.size());
        QCOMPARE(received.last(), file.size());
        QVERIFY(log.first().startsWith("连接 "));
        QVERIFY(log.last().startsWith("下载完成"));
        QVERIFY(log.filter("已接收").size() >= 2);
        QCOMPARE(ReadBytes(dir.filePath("out")), file);
        // Running turns false once completion has been reported.
        QVERIFY(!downloader.Running());
    }

    // The file-type list guards the target: a refused target is neither written nor deleted.
    void refusedTargetIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath("start.sh");
        QVERIFY(WriteBytes(script, "keep"));
        QList<int> codes;
        QString reason;
        Downloader downloader;
        DownloadRequest request;
        // Nothing listens on this port, so a failure reason other than the refusal would show that
        // the downloader tried to connect before checking the target.
        request.sourceUrl = QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort());
        request.targetFile = script;
        request.event = [&codes](int code, qint64, qint64, qint64, int) { codes << code; };
        request.log = [&reason](int, const QString&, const QString& message, int, qint64) { reason = message; };
        QVERIFY(downloader.Start(request));
        // Exactly one event, the failure: no begun event is sent for a refused target.
        QTRY_COMPARE(codes, QList<int>{kDownloadFailed});
        QVERIFY(reason.contains("不允许的目标文件"));
        QCOMPARE(ReadBytes(script), "keep");
    }

    void updateReplacesTheEditor_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<bool>("withDigest");
        // Each row gives how the editor is fetched and whether the manifest carries a SHA-256 of
        // the new editor.
        QTest::newRow("HTTP") << "http" << true;
        QTest::newRow("HTTP through a redirect") << "redirect" << true;
        QTest::newRow("anonymous FTP") << "ftp" << true;
        QTest::newRow("manifest without a digest") << "http" << false;
    }
    void updateReplacesTheEditor()
    {
        QFETCH(QString, protocol);
        QFETCH(bool, withDigest);
        TestServers& servers = *servers_;
        servers.Serve("新版/Quillon", kNewEditor);
        // The redirect row requests a path the HTTP server redirects to 新版/Quillon, so the file
        // path contains non-ASCII characters under every protocol.
        const QString address = protocol == "ftp"        ? servers.Ftp("新版/Quillon")
                                : protocol == "redirect" ? servers.Http("redirect/新版/Quillon")
                                                         : servers.Http("新版/Quillon");
        Upgrade upgrade;
        // The digest-free manifest is written by hand: kManifestFirstLine, CRLF, then one entry
        // with only 版本 and 地址.
        const QByteArray manifest = withDigest ? ManifestFor("1.1", address, Sha256Hex(kNewEditor))
                                               : QByteArray(kManifestFirstLine) + "\r\n<r><e 版本=\"1.1\" 地址=\"" +
                                                     address.toUtf8() + "\"/></r>";
        // Only the hand-written manifest goes through Gbk; ManifestFor's output is written as it
        // is returned.
        QVERIFY(WriteBytes(upgrade.UpXml(), withDigest ? manifest : Gbk(manifest)));
        QVERIFY(upgrade.Run());

        QCOMPARE(upgrade.messages, QStringList{"更新完毕"});
        QCOMPARE(upgrade.Status(), "文件：" + address + " 下载完成！");
        QCOMPARE(upgrade.Control<QLabel>("标签_文件大小")->text(), FormatKilobytes(kNewEditor.size()));
        // The progress bar counts bytes, so on success its value is the file's byte count.
        QCOMPARE(upgrade.Control<QProgressBar>("多功能条1")->value(), kNewEditor.size());
        QCOMPARE(ReadBytes(upgrade.Editor()), kNewEditor);
        // On success the downloaded file and the manifest are both removed, and the button stays
        // disabled.
        QVERIFY(!QFile::exists(upgrade.Downloaded()));
        QVERIFY(!QFile::exists(upgrade.UpXml()));
        QVERIFY(!upgrade.Button()->isEnabled());
        QVERIFY(upgrade.Log()->topLevelItemCount() >= 3);
        // The new editor runs.
        QProcess editor;
        // Running the replaced file also checks that it is executable after the replacement.
        editor.start(upgrade.Editor(), {});
        QVERIFY(editor.waitForFinished(10000));
        QCOMPARE(editor.readAllStandardOutput(), "new editor\n");
    }

    // Every failed transfer stops short of event 4: the reason in the log,
    // 下载失败 in the status line, no Brimlet, the old editor untouched.
    void failedTransferKeepsTheOldEditor_data()
    {
        // Each row pairs a server path (or a special case) with a substring of the last log line.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::newRow("status 404") << "status/404"
                                    << "服务器返回 404";
        QTest::newRow("status 500") << "status/500"
                                    << "服务器返回 500";
        QTest::newRow("body shorter than announced") << "truncated/new"
                                                     << "文件不完整";
        QTest::newRow("body stalls") << "slow/10/new"
                                     << "毫秒没有收到数据";
        QTest::newRow("digest differs") << "other"
                                        << "校验值不符";
        QTest::newRow("empty file") << "empty"
                                    << "文件是空的";
        QTest::newRow("FTP file missing") << "ftp:missing"
                                          << "服务器上没有这个文件";
        QTest::newRow("nobody listening") << "closed"
                                          << "下载失败：";
        QTest::newRow("entry without an address") << "no address"
                                                  << "下载地址为空";
        QTest::newRow("no up.xml") << "no manifest"
                                   << "下载地址为空";
    }
    // The stale download written before Run must be gone afterwards, just as a partial download
    // must be.
    void failedTransferKeepsTheOldEditor()
    {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        TestServers& servers = *servers_;
        servers.Serve("new", kNewEditor);
        servers.Serve("other", "#!/bin/sh\necho tampered\n");
        servers.Serve("empty", "");
        Upgrade upgrade;
        // Set low so the stalled-body row ends in its timeout reason (毫秒没有收到数据) well inside Run's
        // 60-second wait.
        upgrade.window.SetTimeouts(1000);
        // "closed" aims at a port nobody listens on; "ftp:missing" becomes the FTP path "missing"
        // through mid(4); every other row is an HTTP path on the shared server.
        const QString address = where == "closed"          ? QStringLiteral("http://127.0.0.1:%1/new").arg(ClosedPort())
                                : where.startsWith("ftp:") ? servers.Ftp(where.mid(4))
                                                           : servers.Http(where);
        // "no address" writes an entry without 地址, and "no manifest" writes nothing. Both end with
        // 下载地址为空.
        if (where == "no address")
            QVERIFY(
                WriteBytes(upgrade.UpXml(), Gbk(QByteArray(kManifestFirstLine) + "\r\n<r><e 版本=\"1.1\"/></r>\r\n")));
        else if (where != "no manifest")
            QVERIFY(WriteBytes(upgrade.UpXml(),
                               ManifestFor("1.1", address, Sha256Hex(where == "empty" ? QByteArray() : kNewEditor))));
        // A Brimlet left from an earlier try is no excuse either.
        QVERIFY(WriteBytes(upgrade.Downloaded(), "stale"));
        QVERIFY(upgrade.Run());

        QCOMPARE(upgrade.Status(), kFailed);
        QVERIFY2(upgrade.LastLogMessage().contains(reason), qPrintable(upgrade.LastLogMessage()));
        QVERIFY(upgrade.messages.isEmpty());
        QCOMPARE(ReadBytes(upgrade.Editor()), kOldEditor);
        QVERIFY(QFileInfo(upgrade.Editor()).isExecutable());
        QVERIFY(!QFile::exists(upgrade.Downloaded()));
        // A failed transfer keeps the manifest, so a retry can use it.
        QCOMPARE(QFile::exists(upgrade.UpXml()), where != "no manifest");
        QVERIFY(upgrade.Button()->isEnabled());  // the user may try again
    }

    // 329 of 987 bytes, then the server holds still: the readouts show the
    // share; closing the window cancels and leaves no partial file.
    void closingDuringTransferCancelsIt()
    {
        TestServers& servers = *servers_;
        // 987 bytes, of which slow/329/big sends 329 and then stops sending.
        servers.Serve("big", QByteArray(987, 'x'));
        Upgrade upgrade;
        const QString address = servers.Http("slow/329/big");
        QVERIFY(WriteBytes(upgrade.UpXml(), ManifestFor("1.1", address, Sha256Hex(QByteArray(987, 'x')))));
        // Shown so that close() below goes through the window's close handling.
        upgrade.window.show();
        QTest::mouseClick(upgrade.Button(), Qt::LeftButton);
        // The button is disabled as soon as the transfer starts.
        QVERIFY(!upgrade.Button()->isEnabled());
        // 329 / 987 = 33.3%, appended to the status line in parentheses.
        QTRY_VERIFY_WITH_TIMEOUT(upgrade.Status().endsWith("(33.3%)"), 20000);
        QCOMPARE(upgrade.Status(), "正在下载文件：" + address + "(33.3%)");
        // The size readout shows the announced total: 987 / 1000 = 0.99KB.
        QCOMPARE(upgrade.Control<QLabel>("标签_文件大小")->text(), "0.99KB");
        QVERIFY(upgrade.Control<QLabel>("标签_下载速度")->text().endsWith("KB/S"));
        QCOMPARE(upgrade.Control<QProgressBar>("多功能条1")->maximum(), 987);
        QCOMPARE(upgrade.Control<QProgressBar>("多功能条1")->value(), 329);
        // The partial file exists while bytes are arriving, so its absence after close() shows
        // that close removes it.
        QVERIFY(QFile::exists(upgrade.Downloaded()));

        QVERIFY(upgrade.window.close());
        // Checked right after close() returns, before any event processing, so the removal happens
        // during close itself.
        QVERIFY(!QFile::exists(upgrade.Downloaded()));
        QCOMPARE(ReadBytes(upgrade.Editor()), kOldEditor);
        QVERIFY(QFile::exists(upgrade.UpXml()));
        QCoreApplication::sendPostedEvents();  // nothing of the cancelled transfer may arrive
        QCoreApplication::processEvents();
        QVERIFY(upgrade.messages.isEmpty());
        // The status keeps the last share, so no later update from the cancelled transfer reached
        // it.
        QVERIFY(upgrade.Status().endsWith("(33.3%)"));
    }

    void failedReplacementSaysSo()
    {
        TestServers& servers = *servers_;
        servers.Serve("new", kNewEditor);
        Upgrade upgrade;
        // A folder where the editor should be: rename(2) cannot put a file there.
        QVERIFY(QFile::remove(upgrade.Editor()));
        // A file inside the folder makes the folder non-empty, and the test checks that it
        // survives unchanged.
        QVERIFY(WriteBytes(upgrade.Editor() + "/inside", kOldEditor));
        const QByteArray manifest = ManifestFor("1.1", servers.Http("new"), Sha256Hex(kNewEditor));
        QVERIFY(WriteBytes(upgrade.UpXml(), manifest));
        QVERIFY(upgrade.Run());
        // A failed replacement is reported as 更新失败 and leaves the manifest byte-for-byte, but the
        // downloaded file is still removed.
        QCOMPARE(upgrade.messages, QStringList{"更新失败"});
        QCOMPARE(ReadBytes(upgrade.Editor() + "/inside"), kOldEditor);
        QCOMPARE(ReadBytes(upgrade.UpXml()), manifest);
        QVERIFY(!QFile::exists(upgrade.Downloaded()));
    }
};

static RegisterTest<UpgraderTest> registration;
#include "UpgraderTest.moc"
