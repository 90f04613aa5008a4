#include "help/HelpDatabase.h"

#include "help/ExternalDatabase.h"
#include "help/HelpNodes.h"
#include "common/ProgramFolder.h"
#include "core/ErrorReporter.h"

#include <QTreeWidget>

using namespace HelpNodes;

namespace {
const QString kDatabaseFile = QStringLiteral("/数据库/VBScript帮助文档.mdb");
const QString kIndexLabel = QStringLiteral("类_导入索引目录");
const QString kIndexQuery = QStringLiteral("select * from 函数索引目录");
const QString kPlaceholder = QStringLiteral("临时");
const QString kId = QStringLiteral("id");

// The id is read before the text, so that a row with both wrong reports its id.
bool List(std::unique_ptr<RecordSet> records, const QString& textColumn, const HelpItemSink& add)
{
    if (!records) return false;
    for (records->MoveFirst(); !records->Eof(); records->MoveNext()) {
        const int id = ToId(records->Field(kId));
        add({id, ToText(records->Field(textColumn))});
    }
    return true;
}
}  // namespace

void HelpDatabase::OpenHelpDatabase(ExternalDatabase* database, QTreeWidget* tree)
{
    InstallErrorReporter(QStringLiteral("类_数据库_打开"));
    if (!database->Open(ProgramPath(kDatabaseFile))) {
        Fail(tree, QStringLiteral("数据库不存在或己损坏"));
        return;
    }
    ImportIndex(kIndexLabel, kIndexQuery, database, tree);
}

void HelpDatabase::ImportIndex(const QString& label, const QString& query, ExternalDatabase* database,
                               QTreeWidget* tree)
{
    InstallErrorReporter(label);
    const bool read = ListIndex(*database, query, [tree](const HelpItem& item) {
        QTreeWidgetItem* category = AddNode(tree, nullptr, item.text, kCategoryImage, item.id);
        AddNode(tree, category, kPlaceholder, kKeywordImage, std::nullopt);
    });
    if (!read) Fail(tree, QStringLiteral("类_导入索引目录失败"));
}

bool HelpDatabase::ListIndex(ExternalDatabase& database, const QString& query, const HelpItemSink& add)
{
    return List(database.Execute(query), QStringLiteral("索引目录"), add);
}

bool HelpDatabase::ListKeywords(ExternalDatabase& database, const QString& table, const HelpItemSink& add)
{
    const std::optional<QString> name = ExternalDatabase::BareTableName(table);
    return name && List(database.ReadTable(*name), QStringLiteral("关键字"), add);
}

std::optional<QString> HelpDatabase::HelpText(ExternalDatabase& database, const QString& table, int id)
{
    const std::optional<QString> name = ExternalDatabase::BareTableName(table);
    std::unique_ptr<RecordSet> row = name ? database.ReadRow(*name, id) : nullptr;
    if (!row) return std::nullopt;
    // The first record, read without moving to it first.
    return ToText(row->Field(QStringLiteral("备注")));
}
