#include "help/HelpTree.h"

#include "help/HelpDatabase.h"
#include "help/HelpNodes.h"
#include "core/ErrorReporter.h"

#include <QTreeWidget>

using namespace HelpNodes;

void HelpTree::ExpandCategory(QTreeWidgetItem* node, QTreeWidget* tree, ExternalDatabase* database)
{
    InstallErrorReporter(QStringLiteral("类_树形框_树形框扩展"));
    const QString name = node->text(0);
    // Rebuilt from the database on every expansion, never duplicated.
    qDeleteAll(node->takeChildren());
    const bool read = HelpDatabase::ListKeywords(*database, name, [tree, node](const HelpItem& keyword) {
        AddNode(tree, node, keyword.text, kKeywordImage, keyword.id);
    });
    if (!read) Fail(tree, QStringLiteral("类_树形框_树形框扩展失败"));
}

QString HelpTree::DescribeSelection(QTreeWidget* tree, ExternalDatabase* database)
{
    InstallErrorReporter(QStringLiteral("类_项目被选择"));
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    if (selected.isEmpty()) return {};
    QTreeWidgetItem* node = selected.first();
    if (!node->parent()) return QStringLiteral("你选择的是: ") + node->text(0) + QStringLiteral("目录");
    const std::optional<QString> text =
        HelpDatabase::HelpText(*database, node->parent()->text(0), Value(node).value_or(0));
    if (!text) {
        Fail(tree, QStringLiteral("类_项目被选择失败"));
        return {};
    }
    return *text;
}
