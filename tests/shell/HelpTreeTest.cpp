/*
 * Tests the help tree and the help database lookups against real Access-format files. Each file is
 * written by mkmdb from Table descriptions. HelpTreeTest points the program folder at such a file
 * through HelpFolder, opens the editor and checks the tree: first-level placeholders, keyword
 * loading on expand, help text shown on mouse selection, and errors raised through prompts or the
 * error-prompt program. HelpLookupTest calls HelpDatabase and ExternalDatabase directly on a
 * LookupDatabase fixture. It covers lookup by id, listing order, the query shapes Execute accepts
 * and field typing. The index table's names must match category table names, because expanding a
 * category opens the table with that name.
 */
#include "QtTestMain.h"
#include "EditorHarness.h"
#include "StandIn.h"

#include "JetWriter.h"
#include "common/ProgramFolder.h"
#include "common/ProgramNames.h"
#include "help/ExternalDatabase.h"
#include "help/HelpDatabase.h"
#include "core/ErrorReporter.h"
#include "assist/KeywordLists.h"
#include "core/TabControl.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <fstream>

using mkmdb::Column;
using mkmdb::ColumnType;
using mkmdb::Row;
using mkmdb::Table;

namespace {

// Builds the index table: one row per category, holding its id and the name of the table that
// lists its keywords.
Table Index(std::vector<std::pair<int, std::u16string>> categories)
{
    Table t{u"函数索引目录", {{u"id", ColumnType::Long}, {u"索引目录", ColumnType::Text, 255}}, {}};
    for (auto& [id, name] : categories) t.rows.push_back({id, name});
    return t;
}

// Builds a category table named after the category. Each row holds an id, a keyword and its help
// text as a memo.
Table Category(std::u16string name, std::vector<std::tuple<int, std::u16string, std::u16string>> entries)
{
    Table t{std::move(name),
            {{u"id", ColumnType::Long}, {u"关键字", ColumnType::Text, 255}, {u"备注", ColumnType::Memo}},
            {}};
    for (auto& [id, keyword, text] : entries) t.rows.push_back({id, keyword, text});
    return t;
}

void WriteMdb(const QString& path, const std::vector<Table>& tables)
{
    mkmdb::Bytes bytes = mkmdb::WriteDatabase(tables);
    // QFile::encodeName turns the Chinese path into the local 8-bit form that std::ofstream needs.
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A program folder whose help database holds the given tables (none: no file).
struct HelpFolder {
    // The folder also holds the error-prompt program. Later tests use Started() and Arguments() to
    // see whether it ran and what it was given.
    StandInFolder folder{kErrorPromptProgram};
    explicit HelpFolder(const std::vector<Table>& tables, bool withFile = true)
    {
        // The database folder is made even when withFile is false, so that case differs from the
        // others only by the missing file.
        QDir(folder.Folder()).mkdir("数据库");
        if (withFile) WriteMdb(folder.Folder() + "/数据库/VBScript帮助文档.mdb", tables);
        // Points the program at this folder, so an EditorHarness created afterwards reads this
        // database.
        SetProgramFolderForTests(folder.Folder());
    }
    ~HelpFolder() { SetProgramFolderForTests({}); }
};

QStringList Texts(const QList<QTreeWidgetItem*>& items)
{
    QStringList texts;
    for (auto* i : items) texts << i->text(0);
    return texts;
}
QStringList TopLevel(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) items << tree->topLevelItem(i);
    return Texts(items);
}
QStringList Children(QTreeWidgetItem* node)
{
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < node->childCount(); ++i) items << node->child(i);
    return Texts(items);
}

// Scrolling first keeps the item's rectangle inside the viewport. A real mouse click at its centre
// goes through the same events as a user's click.
void ClickOn(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// The string category holds two Mid rows, told apart only by ids 11 and 12. Sqr has empty help
// text, and the third category's table has no rows.
const std::vector<Table> kReference = {
    Index({{1, u"字符串函数"}, {2, u"数学函数"}, {3, u"空的"}}),
    Category(u"字符串函数", {{10, u"Len", u"返回长度。"}, {11, u"Mid", u"取中间。"}, {12, u"Mid", u"另一个 Mid。"}}),
    Category(u"数学函数", {{1, u"Abs", u"绝对值。"}, {2, u"Sqr", u""}}),
    Category(u"空的", {}),
};

}  // namespace

class HelpTreeTest : public QObject {
    Q_OBJECT
private slots:
    void indexFillsTheFirstLevelWithPlaceholders()
    {
        HelpFolder folder(kReference);
        EditorHarness h;
        QTreeWidget* tree = h.window.HelpTreeBox();
        QCOMPARE(TopLevel(tree), (QStringList{"字符串函数", "数学函数", "空的"}));
        // The item's UserRole holds the index id, here 2 for the second category.
        QCOMPARE(tree->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 2);
        // Before expansion, each category holds a single placeholder child, so the tree shows an
        // expand arrow without reading the keywords.
        QCOMPARE(Children(tree->topLevelItem(0)), QStringList{"临时"});
        QVERIFY(h.prompts.errors.isEmpty());
        QVERIFY(!tree->topLevelItem(0)->icon(0).pixmap(16).isNull());  // the icons are built in
    }

    void expandingReadsTheKeywordsOnceEachTime()
    {
        HelpFolder folder(kReference);
        EditorHarness h;
        QTreeWidgetItem* strings = h.window.HelpTreeBox()->topLevelItem(0);
        strings->setExpanded(true);
        // After expansion the placeholder is gone, and the keywords follow the table's row order,
        // duplicates included.
        QCOMPARE(Children(strings), (QStringList{"Len", "Mid", "Mid"}));
        QCOMPARE(strings->child(2)->data(0, Qt::UserRole).toInt(), 12);
        strings->setExpanded(false);
        strings->setExpanded(true);
        // Expanding again gives three children, not six, so each expansion replaces the earlier
        // ones.
        QCOMPARE(Children(strings), (QStringList{"Len", "Mid", "Mid"}));

        QTreeWidgetItem* empty = h.window.HelpTreeBox()->topLevelItem(2);
        empty->setExpanded(true);
        // An empty table removes the placeholder, leaves no children and reports no error.
        QCOMPARE(empty->childCount(), 0);
        QVERIFY(h.prompts.errors.isEmpty());
    }

    void failuresShowTheirMessages_data()
    {
        QTest::addColumn<QString>("category");  // the category expanded
        QTest::newRow("missing table") << "没有这张表";
        QTest::newRow("not a bare table name") << "带 空格";
    }
    void failuresShowTheirMessages()
    {
        QFETCH(QString, category);
        // The index names either an absent table or the table whose name contains a blank. Both
        // must fail on expansion with the same message and leave no children.
        HelpFolder folder({Index({{1, category.toStdU16String()}}), Category(u"带 空格", {{1, u"x", u"y"}})});
        EditorHarness h;
        QTreeWidgetItem* node = h.window.HelpTreeBox()->topLevelItem(0);
        node->setExpanded(true);
        QCOMPARE(h.prompts.errors, QStringList{"类_树形框_树形框扩展失败"});
        QCOMPARE(node->childCount(), 0);
    }

    void missingOrEmptyDatabase_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("missing file") << false << QStringList{"数据库不存在或己损坏"};
        QTest::newRow("empty index") << true << QStringList{};
    }
    void missingOrEmptyDatabase()
    {
        QFETCH(bool, withFile);
        QFETCH(QStringList, errors);
        // Without the file, one error is expected. With a file whose index is empty, the tree
        // stays empty and nothing is reported.
        HelpFolder folder({Index({})}, withFile);
        EditorHarness h;
        QCOMPARE(h.window.HelpTreeBox()->topLevelItemCount(), 0);
        QCOMPARE(h.prompts.errors, errors);
    }

    void mouseSelectionShowsTheHelpText()
    {
        HelpFolder folder(kReference);
        EditorHarness h;
        QTreeWidget* tree = h.window.HelpTreeBox();
        // Starting on page 1 shows that the click itself switches the tab control back to page 0.
        h.window.TabControl1()->SetCurrentPage(1);
        QTreeWidgetItem* strings = tree->topLevelItem(0);
        strings->setExpanded(true);
        // Child 2 carries id 12, so the text shown comes from the id. Looking up by keyword would
        // return the first Mid's text.
        ClickOn(tree, strings->child(2));  // the second Mid, by its own id
        QCOMPARE(h.window.HintBox()->toPlainText(), "另一个 Mid。");
        QCOMPARE(h.window.TabControl1()->CurrentPage(), 0);
        ClickOn(tree, strings->child(1));
        QCOMPARE(h.window.HintBox()->toPlainText(), "取中间。");
        // A category shows a fixed sentence built from its name instead of help text.
        ClickOn(tree, tree->topLevelItem(1));
        QCOMPARE(h.window.HintBox()->toPlainText(), "你选择的是: 数学函数目录");
        QVERIFY(h.prompts.errors.isEmpty());
    }

    void keyboardSelectionShowsNothing()
    {
        HelpFolder folder(kReference);
        EditorHarness h;
        QTreeWidget* tree = h.window.HelpTreeBox();
        ClickOn(tree, tree->topLevelItem(0));
        h.window.HintBox()->clear();
        tree->setFocus();
        // Moving with the keyboard changes the selection but leaves the hint box empty, so only
        // mouse clicks load help text.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->selectedItems().value(0), tree->topLevelItem(1));
        QVERIFY(h.window.HintBox()->toPlainText().isEmpty());
    }

    void emptyHelpTextIsAFailure()
    {
        HelpFolder folder(kReference);
        EditorHarness h;
        QTreeWidgetItem* maths = h.window.HelpTreeBox()->topLevelItem(1);
        maths->setExpanded(true);
        h.window.HintBox()->setPlainText("之前的");
        // Child 1 is Sqr, whose text is empty. That is reported as a failure, and the earlier hint
        // text stays in place.
        ClickOn(h.window.HelpTreeBox(), maths->child(1));
        QCOMPARE(h.prompts.errors, QStringList{"读取帮助文档失败"});
        QCOMPARE(h.window.HintBox()->toPlainText(), "之前的");
    }

    void shippedDatabaseCoversEveryWordOfTheWordLists()
    {
        ExternalDatabase db(nullptr);
        QVERIFY(db.Open(QStringLiteral(QUILLON_PROGRAM_DIR "/数据库/VBScript帮助文档.mdb")));
        // Keywords are looked up whole and by their parts: "If...Then...Else"
        // covers If, Then and Else; "Err.Raise" stays one word.
        QSet<QString> covered;
        auto index = db.Execute("select * from 函数索引目录");
        QVERIFY(index);
        for (index->MoveFirst(); !index->Eof(); index->MoveNext()) {
            auto category = db.Execute("select * from " + index->Field("索引目录").toString());
            QVERIFY2(category, qPrintable(index->Field("索引目录").toString()));
            for (category->MoveFirst(); !category->Eof(); category->MoveNext()) {
                const QString keyword = category->Field("关键字").toString().toLower();
                covered << keyword;
                // Splits on any run of characters other than letters, digits and dots, or on two
                // or more dots. For example, "if...then...else" gives if, then and else, while
                // "err.raise" stays whole and the section below also adds "raise".
                static const QRegularExpression parts(QStringLiteral("[^a-z0-9.]+|\\.\\.+"));
                for (const QString& part : keyword.split(parts, Qt::SkipEmptyParts)) {
                    covered << part;
                    if (part.contains(u'.')) covered << part.section(u'.', -1);
                }
            }
        }
        const KeywordLists lists = BuildKeywordLists();
        // Every word of both lists must match some keyword or keyword part, compared in lower
        // case.
        QStringList words = (lists.KeywordList + lists.FileObjectMemberList).split(u' ', Qt::SkipEmptyParts);
        words.removeDuplicates();
        QStringList missing;
        for (const QString& w : words)
            if (!covered.contains(w.toLower())) missing << w;
        qInfo("help database covers %lld of %lld words of the word lists", words.size() - missing.size(), words.size());
        QVERIFY2(missing.isEmpty(), qPrintable("no entry for: " + missing.join(u' ')));
    }

    void aKeywordWithoutItsRowIsReportedWithTheLabel()
    {
        HelpFolder folder(kReference);
        EditorHarness h;
        QTreeWidget* tree = h.window.HelpTreeBox();
        QTreeWidgetItem* strings = tree->topLevelItem(0);
        strings->setExpanded(true);
        // Setting id 99 makes the row lookup fail when the item is clicked.
        strings->child(0)->setData(0, Qt::UserRole, 99);  // no row has this id
        ClickOn(tree, strings->child(0));
        // The error-prompt program runs as a separate process, hence the polling with a ten-second
        // limit. The error reaches it, not prompts.errors, as number 3021 with the label of the
        // selection handler.
        QTRY_VERIFY_WITH_TIMEOUT(folder.folder.Started(), 10000);
        QCOMPARE(folder.folder.Arguments(), (QStringList{"3021", "没有当前记录", "类_项目被选择"}));
        QVERIFY(h.prompts.errors.isEmpty());
    }

    void aFieldOfTheWrongTypeIsReportedWithTheLabel()
    {
        // The keyword column is Long instead of Text, so reading keywords during expansion fails
        // with type mismatch 13.
        Table wrong{u"坏的", {{u"id", ColumnType::Long}, {u"关键字", ColumnType::Long}}, {{Row{1, 5}}}};
        HelpFolder folder({Index({{1, u"坏的"}}), wrong});
        EditorHarness h;
        QTreeWidgetItem* node = h.window.HelpTreeBox()->topLevelItem(0);
        // As the user does it: inside an event, where the guard catches.
        QTreeWidget* tree = h.window.HelpTreeBox();
        tree->setCurrentItem(node);
        tree->setFocus();
        // Right arrow expands the current item from inside a key event. The window staying visible
        // shows the program keeps running after the report.
        QTest::keyClick(tree, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(folder.folder.Started(), 10000);
        QCOMPARE(folder.folder.Arguments(), (QStringList{"13", "类型不匹配", "类_树形框_树形框扩展"}));
        QVERIFY(h.window.isVisible());
    }
};

namespace {

// Lookups go to a real database file, read back through libmdb.
struct LookupDatabase {
    // dir is declared before db, so db is destroyed first and the file is closed before the folder
    // is removed.
    QTemporaryDir dir;
    ExternalDatabase db{nullptr};
    explicit LookupDatabase(const std::vector<Table>& tables)
    {
        const QString path = dir.path() + "/help.mdb";
        WriteMdb(path, tables);
        // qFatal stops the whole run, because no lookup test means anything without the file.
        if (!db.Open(path)) qFatal("the lookup fixture does not open");
    }
};

// More than 64 KiB of UTF-8 and, in Chinese, more than the 1 MiB that a
// fixed bind buffer once cut memos to.
QString LongText()
{
    QString text;
    // Every piece has the same length, because i % 7 is a single digit. The loop ends at 450000
    // UTF-16 units, which is well over 1 MiB in UTF-8 at three bytes per Chinese character.
    for (int i = 0; text.size() < 450000; ++i) text += QStringLiteral("第%1段说明文字。").arg(i % 7);
    return text;
}

std::vector<Table> LookupTables()
{
    return {
        Index({{1, u"字符串函数"}, {2, u"龘喆集"}}),
        Category(u"字符串函数", {{10, u"Len", u"返回长度。"}, {-5, u"甲", u"第一"}, {-5, u"乙", u"同 id 的第二行"}}),
        // A name outside GB2312 (in GBK only). libmdb reads text as UCS-2, so
        // characters beyond the BMP would come back as "??" and are left out.
        Category(u"龘喆集", {{1, u"龘", u"龘 不在 GB2312 里。"}, {2, u"长", LongText().toStdU16String()}}),
        Category(u"带 空格", {{1, u"x", u"有空格的表名"}}),
        Table{u"无编号", {{u"关键字", ColumnType::Text, 255}, {u"备注", ColumnType::Memo}}, {{Row{u"a", u"b"}}}},
        // A full text column of Chinese: three bytes of UTF-8 per character.
        Table{u"宽字段",
              {{u"id", ColumnType::Integer}, {u"关键字", ColumnType::Text, 255}, {u"备注", ColumnType::Text, 4}},
              {{Row{7, std::u16string(255, u'字'), u"四个汉字"}}}},
        Table{u"坏行",
              {{u"id", ColumnType::Long}, {u"关键字", ColumnType::Text, 255}},
              {{Row{1, u"好的"}, Row{std::monostate{}, u"没有 id"}, Row{3, u"读不到"}}}},
    };
}

// Returns the number of a RuntimeError thrown by run, or nullopt if nothing is thrown. Other
// exception types pass through.
std::optional<int> ErrorNumber(const std::function<void()>& run)
{
    try {
        run();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return std::nullopt;
}

}  // namespace

class HelpLookupTest : public QObject {
    Q_OBJECT
private slots:
    void helpTextByTableAndId_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::newRow("found") << "字符串函数" << 10 << true << "返回长度。";
        QTest::newRow("shared id: the first row") << "字符串函数" << -5 << true << "第一";
        // Blanks around the table name are trimmed before the lookup.
        QTest::newRow("blanks around the name") << " 字符串函数  " << 10 << true << "返回长度。";
        QTest::newRow("name outside GB2312") << "龘喆集" << 1 << true << "龘 不在 GB2312 里。";
        QTest::newRow("memo past 1 MiB") << "龘喆集" << 2 << true << LongText();
        QTest::newRow("full text column of Chinese") << "宽字段" << 7 << true << "四个汉字";
        // These three rows return an empty optional, not an exception: a missing table, a name
        // with a blank, and a table with no id column.
        QTest::newRow("table missing") << "没有这张表" << 1 << false << "";
        QTest::newRow("not a bare name") << "带 空格" << 1 << false << "";
        QTest::newRow("no id column") << "无编号" << 1 << false << "";
    }
    void helpTextByTableAndId()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(bool, found);
        QFETCH(QString, text);
        LookupDatabase fixture(LookupTables());
        const std::optional<QString> got = HelpDatabase::HelpText(fixture.db, table, id);
        QCOMPARE(got.has_value(), found);
        if (found) {
            // Comparing sizes first makes a failure on the long memo print two lengths, not the
            // text itself.
            QCOMPARE(got->size(), text.size());
            QVERIFY(*got == text);  // no diff of a megabyte
        }
    }

    void aMissingIdIsTheNoCurrentRecordError()
    {
        LookupDatabase fixture(LookupTables());
        // An id that is missing from an existing table throws 3021, unlike the failures above,
        // which return an empty optional.
        QCOMPARE(ErrorNumber([&] { HelpDatabase::HelpText(fixture.db, "字符串函数", 11); }), 3021);
    }

    void keywordsAreListedInTheDatabaseOrder()
    {
        LookupDatabase fixture(LookupTables());
        QStringList listed;
        auto add = [&](const HelpItem& k) { listed << QString::number(k.id) + " " + k.text; };
        QVERIFY(HelpDatabase::ListKeywords(fixture.db, "字符串函数", add));
        QVERIFY(HelpDatabase::ListKeywords(fixture.db, "宽字段", add));
        // Rows keep their database order, negative ids included, and the 255-character keyword
        // comes back whole.
        QCOMPARE(listed, (QStringList{"10 Len", "-5 甲", "-5 乙", "7 " + QString(255, u'字')}));
        QVERIFY(!HelpDatabase::ListKeywords(fixture.db, "没有这张表", add));
        QVERIFY(!HelpDatabase::ListKeywords(fixture.db, "带 空格", add));
        QStringList index;
        QVERIFY(HelpDatabase::ListIndex(fixture.db, "select * from 函数索引目录",
                                        [&](const HelpItem& c) { index << QString::number(c.id) + " " + c.text; }));
        QCOMPARE(index, (QStringList{"1 字符串函数", "2 龘喆集"}));
    }

    void aBadRowStopsTheListingAfterTheRowsBeforeIt()
    {
        LookupDatabase fixture(LookupTables());
        QStringList listed;
        const auto error = ErrorNumber(
            [&] { HelpDatabase::ListKeywords(fixture.db, "坏行", [&](const HelpItem& k) { listed << k.text; }); });
        QCOMPARE(error, 13);
        QCOMPARE(listed, QStringList{"好的"});
    }

    void executeTakesTheTwoQueryShapes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("keywords");  // {"null"}: no record set
        QTest::newRow("whole table") << "select * from 字符串函数" << QStringList{"Len", "甲", "乙"};
        QTest::newRow("every row of an id") << "SELECT * FROM 字符串函数 WHERE id = -5" << QStringList{"甲", "乙"};
        // A WHERE clause that matches nothing gives an empty record set, not a null pointer.
        QTest::newRow("no such id") << "select * from 字符串函数 where id=3" << QStringList{};
        // Only "select * from" followed by a bare name, with an optional "where id = n" in any
        // case and spacing, gets a record set. Brackets, column lists and missing tables give
        // null.
        QTest::newRow("bracketed name") << "select * from [字符串函数]" << QStringList{"null"};
        QTest::newRow("other columns") << "select id from 字符串函数" << QStringList{"null"};
        QTest::newRow("missing table") << "select * from 没有这张表" << QStringList{"null"};
    }
    void executeTakesTheTwoQueryShapes()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, keywords);
        LookupDatabase fixture(LookupTables());
        std::unique_ptr<RecordSet> records = fixture.db.Execute(sql);
        if (!records) {
            QCOMPARE(keywords, QStringList{"null"});
            return;
        }
        QStringList got;
        for (records->MoveFirst(); !records->Eof(); records->MoveNext()) got << records->Field("关键字").toString();
        QCOMPARE(got, keywords);
    }

    void fieldsAreTypedByTheirColumns()
    {
        Table kinds{u"各种类型",
                    {{u"ID", ColumnType::Long},
                     {u"小", ColumnType::Integer},
                     {u"文本", ColumnType::Text, 10},
                     {u"长文本", ColumnType::Memo},
                     {u"对象", ColumnType::Ole}},
                    {{Row{2147483647, -32768, std::monostate{}, std::monostate{}, std::monostate{}}}}};
        LookupDatabase fixture({kinds});
        std::unique_ptr<RecordSet> row = fixture.db.ReadRow("各种类型", 2147483647);  // found by "id" in any case
        QVERIFY(row && !row->Eof());
        // The column is named "ID", but the field is found as "id". Both integer widths read back
        // as qlonglong.
        QCOMPARE(row->Field("id"), QVariant(qlonglong(2147483647)));
        QCOMPARE(row->Field("小"), QVariant(qlonglong(-32768)));
        QCOMPARE(row->Field("文本").typeId(), QMetaType::QString);  // null text reads as text
        QCOMPARE(row->Field("长文本").typeId(), QMetaType::QString);
        // A null OLE field reads as an invalid QVariant, while null text and memo read as QString.
        QVERIFY(!row->Field("对象").isValid());
        // Asking for a field the table lacks throws 3265.
        QCOMPARE(ErrorNumber([&] { row->Field("没有"); }), 3265);
        fixture.db.Close();
        // After Close, ReadTable returns null.
        QVERIFY(!fixture.db.ReadTable("各种类型"));
    }
};

static RegisterTest<HelpTreeTest> registration;
static RegisterTest<HelpLookupTest> lookupRegistration;
#include "HelpTreeTest.moc"
