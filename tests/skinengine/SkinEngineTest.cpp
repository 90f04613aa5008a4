/*
 * Tests the skin parser and the skin engine library. Two tests call ParseSkin directly, checking
 * palette and style-sheet sections and the "line …" error on malformed text. The engine test
 * resolves two exported entry points from the library named by QUILLON_SKIN_ENGINE. It checks that
 * a written skin file changes the application palette and style sheet, and that a missing or
 * malformed file returns a nonzero code and keeps the previous look. The last test parses each
 * skin shipped under the program folder. The static RegisterTest object at the end adds the class
 * to the shared test main.
 */
#include "QtTestMain.h"

#include "SkinFile.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

class SkinEngineTest : public QObject {
    Q_OBJECT
    using AttachEx = int (*)(const char*, const char*);
    // QLibrary::resolve loads the library on first use, so no explicit load() is needed before the
    // engine test.
    QLibrary library{QStringLiteral(QUILLON_SKIN_ENGINE)};

    // Every call writes to the same file name, so a second call replaces the first file. An open
    // failure is ignored and the path is returned anyway, leaving the engine to report the missing
    // file.
    static QString WriteSkin(const QTemporaryDir& dir, const QByteArray& text)
    {
        QString path = dir.filePath("skinh.she");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(text);
        return path;
    }

private slots:
    void parsesPaletteAndStyleSheet()
    {
        QString error;
        // The text covers several cases: a '#' line before any section is dropped. A role without
        // a prefix lands in the Active group, while "Disabled." selects the Disabled group.
        // Everything after [style], '#' lines included, is kept verbatim as the style sheet.
        auto skin = ParseSkin(
            "# c\n[palette]\nWindow = #102030\nDisabled.Text=#aabbcc\n[style]\nQToolBar { x: 1; }\n# kept\n", &error);
        QVERIFY2(skin, qPrintable(error));
        QCOMPARE(skin->palette.color(QPalette::Active, QPalette::Window), QColor("#102030"));
        QCOMPARE(skin->palette.color(QPalette::Disabled, QPalette::Text), QColor("#aabbcc"));
        QCOMPARE(skin->styleSheet, "QToolBar { x: 1; }\n# kept\n");
    }

    void malformedSkinsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown role") << "[palette]\nWindoww = #102030\n";
        QTest::newRow("bad colour") << "[palette]\nWindow = blue-ish\n";
        QTest::newRow("line outside a section") << "Window = #102030\n";
    }
    void malformedSkinsAreRefused()
    {
        QFETCH(QString, text);
        QString error;
        QVERIFY(!ParseSkin(text, &error));
        QVERIFY(error.startsWith("line "));
    }

    void engineAppliesAFileAndLeavesTheLookOnFailure()
    {
        auto attachEx = reinterpret_cast<AttachEx>(library.resolve("SkinH_Attach_Ex"));
        auto attach = reinterpret_cast<int (*)()>(library.resolve("SkinH_Attach"));
        QVERIFY2(attachEx && attach, qPrintable(library.errorString()));
        // The plain attach must succeed with 0 before the file-based variant is exercised.
        QCOMPARE(attach(), 0);
        QTemporaryDir dir;
        const QString good = WriteSkin(dir, "[palette]\nWindow = #123456\n[style]\nQToolBar { spacing: 7px; }\n");
        QCOMPARE(attachEx(good.toUtf8().constData(), ""), 0);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#123456"));
        QVERIFY(qApp->styleSheet().contains("spacing: 7px"));

        // Return codes as the test fixes them: 1 for a file that cannot be read, 2 for a file that
        // fails to parse.
        QCOMPARE(attachEx(dir.filePath("missing/skinh.she").toUtf8().constData(), ""), 1);
        const QString bad = WriteSkin(dir, "[palette]\nNoSuchRole = #000000\n");
        QCOMPARE(attachEx(bad.toUtf8().constData(), ""), 2);
        // After both failures the palette from the good skin must still be in place.
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#123456"));
        // The style sheet belongs to the whole QApplication, so it is cleared before later tests
        // in the same process.
        qApp->setStyleSheet({});
    }

    void shippedSkinsAreWellFormed()
    {
        for (const char* name : {"QQ皮肤", "蓝色皮肤", "优雅皮肤"}) {
            QFile f(QStringLiteral(QUILLON_PROGRAM_DIR "/皮肤/") + QString::fromUtf8(name) + "/skinh.she");
            QVERIFY2(f.open(QIODevice::ReadOnly), name);
            QString error;
            auto skin = ParseSkin(QString::fromUtf8(f.readAll()), &error);
            QVERIFY2(skin, qPrintable(QString::fromUtf8(name) + ": " + error));
            // Parsing alone is not enough here: every shipped skin must also carry a non-blank
            // [style] section.
            QVERIFY(!skin->styleSheet.trimmed().isEmpty());
        }
    }
};

static RegisterTest<SkinEngineTest> registration;
#include "SkinEngineTest.moc"
