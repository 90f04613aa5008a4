/*
 * Tests the manifest reader and writer. A manifest built by ManifestFor reads back field for
 * field, XmlReader resolves numbered element paths to attribute values, broken or oversized files
 * load as empty, and HasManifestFirstLine accepts only the exact declaration line. Every lookup
 * answers an empty string when the file, element or attribute is missing, and the rows rely on
 * that as the failure signal.
 */
#include "QtTestMain.h"
#include "UpdateFixtures.h"

#include "common/Manifest.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// This is a QByteArray copy so that + with byte-string literals builds QByteArray bodies.
const QByteArray kFirstLine = kManifestFirstLine;
QString Entry() { return QString::fromUtf8(kUpdateEntryPath); }
}  // namespace

class ManifestTest : public QObject {
    Q_OBJECT
private slots:
    void publishedManifestReadsBack()
    {
        // 镕 is GBK but not GB2312; & must survive the XML escaping.
        const QString address = QStringLiteral("http://127.0.0.1:8080/新版/镕?a=1&b=2");
        const QString sha = Sha256Hex("editor");
        QTemporaryDir dir;
        const QString path = dir.filePath("up.xml");
        // The digest goes in upper case, and the comparison below expects it back in lower case.
        QVERIFY(WriteBytes(path, ManifestFor("1.1", address, sha.toUpper())));
        QVERIFY(HasManifestFirstLine(ReadBytes(path)));
        QCOMPARE(ReadManifestValue(path, kManifestVersionName), "1.1");
        QCOMPARE(ReadManifestValue(path, kManifestAddressName), address);
        QCOMPARE(ReadManifestValue(path, kManifestChecksumName), sha);  // written in lower case
    }

    void nodePathCountsChildElements_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");
        // A path is a list of steps, each "@" and a 1-based index over child elements, with the
        // first step picking the root. In "@1/@2/@1", @2 is the root's second child 乙 and @1 is
        // 乙's first child 丙, whose 版本 is "3". A step that is not "@" with a plain positive number,
        // or that runs past the elements there, gives an empty value.
        QTest::newRow("root's first child") << "@1/@1"
                                            << "1";
        QTest::newRow("root's second child") << "@1/@2"
                                             << "2";
        QTest::newRow("one level deeper") << "@1/@2/@1"
                                          << "3";
        QTest::newRow("the root itself") << "@1"
                                         << "root";
        QTest::newRow("past the last child") << "@1/@3"
                                             << "";
        QTest::newRow("a second root") << "@2"
                                       << "";
        QTest::newRow("zero") << "@1/@0"
                              << "";
        QTest::newRow("no at sign") << "@1/1"
                                    << "";
        QTest::newRow("signed number") << "@1/@+1"
                                       << "";
        QTest::newRow("empty step") << "@1//@1"
                                    << "";
        QTest::newRow("trailing slash") << "@1/@1/"
                                        << "";
        QTest::newRow("a name") << "@1/甲"
                                << "";
        QTest::newRow("empty path") << ""
                                    << "";
    }
    void nodePathCountsChildElements()
    {
        QFETCH(QString, path);
        QFETCH(QString, value);
        // Comments, text and processing instructions are not elements and do not count.
        XmlReader reader;
        // The comment, text and processing instruction come before 甲, so the "@1/@1" row reaching
        // 甲 shows they are skipped in the count.
        QVERIFY(reader.LoadBytes(Gbk(kFirstLine +
                                     "\r\n<!-- 说明 -->\r\n<根 版本=\"root\">文字<!-- c --><?pi x?>\r\n"
                                     "  <甲 版本=\"1\"/>\r\n  <乙 版本=\"2\"><丙 版本=\"3\"/></乙>\r\n</根>\r\n")));
        QCOMPARE(reader.Value(path, QStringLiteral("版本")), value);
    }

    void valuesAreAttributesNotChildElements()
    {
        XmlReader reader;
        // Only attributes are read. 版本 here is a child element and comes back empty, 地址 is an
        // attribute and is found, and the absent 名称 also gives an empty string.
        QVERIFY(reader.LoadBytes(Gbk(kFirstLine + "\r\n<r><程序 地址=\"x\"><版本>1.1</版本></程序></r>")));
        QCOMPARE(reader.Value(Entry(), QStringLiteral("版本")), "");
        QCOMPARE(reader.Value(Entry(), QStringLiteral("地址")), "x");
        QCOMPARE(reader.Value(Entry(), QStringLiteral("名称")), "");
    }

    void brokenFilesLoadAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("<html><body>busy</body>");
        QTest::newRow("cut short") << Gbk(kFirstLine + "\r\n<r><程序 版本=\"1.1\"");
        // The 0xFF bytes are appended after the GBK conversion, so they reach the reader raw.
        QTest::newRow("bytes that are not GBK") << Gbk(kFirstLine + "\r\n<r><e 版本=\"") + "\xFF\xFF\"/></r>";
        // A mebibyte of spaces makes an otherwise well-formed manifest too large for Load to
        // accept.
        QTest::newRow("larger than any manifest")
            << Gbk(kFirstLine + "\r\n<r><e 版本=\"2\"/>") + QByteArray(1 << 20, ' ') + "</r>";
    }
    void brokenFilesLoadAsEmpty()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("up.xml");
        QVERIFY(WriteBytes(path, bytes));
        XmlReader reader;
        // Load reports failure, and a later lookup still gives an empty value rather than anything
        // from the partial document.
        QVERIFY(!reader.Load(path));
        QCOMPARE(reader.Value(Entry(), QStringLiteral("版本")), "");
        // A file that does not exist also reads as an empty version.
        QCOMPARE(ReadManifestValue(dir.filePath("missing.xml"), kManifestVersionName), "");
    }

    void firstLineMustBeExact_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        // The line must match kFirstLine byte for byte and be followed by CR LF, LF or nothing.
        // Different quotes, spacing or letter case, another encoding, a byte-order mark, a blank
        // before or after the line, or text on the same line each make it fail.
        QTest::newRow("CR LF") << kFirstLine + "\r\n<r/>" << true;
        QTest::newRow("LF") << kFirstLine + "\n<r/>" << true;
        QTest::newRow("nothing after it") << kFirstLine << true;
        QTest::newRow("single quotes") << QByteArray("<?xml version='1.0' encoding='gb2312'?>\r\n<r/>") << false;
        QTest::newRow("other spacing") << QByteArray("<?xml version=\"1.0\"  encoding=\"gb2312\"?>\r\n<r/>") << false;
        QTest::newRow("upper-case encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<r/>") << false;
        QTest::newRow("another encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n<r/>") << false;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + kFirstLine + "\r\n<r/>" << false;
        QTest::newRow("blank line first") << "\r\n" + kFirstLine + "\r\n<r/>" << false;
        QTest::newRow("trailing blank") << kFirstLine + " \r\n<r/>" << false;
        QTest::newRow("root on the same line") << kFirstLine + "<r/>" << false;
        QTest::newRow("HTML page") << QByteArray("<html><body>502</body></html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void firstLineMustBeExact()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QCOMPARE(HasManifestFirstLine(body), accepted);
    }
};

static RegisterTest<ManifestTest> registration;
#include "ManifestTest.moc"
