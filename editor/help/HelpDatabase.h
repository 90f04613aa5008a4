#pragma once
// Opens the help database and imports its index into the help tree; reads
// the help tables as typed rows for the tree and the hint page.
#include <QString>

#include <functional>
#include <optional>

class ExternalDatabase;
class QTreeWidget;

// A row as the tree lists it: its id and the text of its node.
struct HelpItem {
    int id = 0;
    QString text;
};
using HelpItemSink = std::function<void(const HelpItem&)>;

class HelpDatabase {
public:
    void OpenHelpDatabase(ExternalDatabase* database, QTreeWidget* tree);
    void ImportIndex(const QString& label, const QString& query, ExternalDatabase* database, QTreeWidget* tree);

    // The rows below hand out their fields converted as HelpNodes says: a
    // field of the wrong type is a runtime error, raised when its row is read.

    // The categories (id, 索引目录) that the query text reads, each handed
    // to `add` in the database's order. False when the query reads nothing.
    static bool ListIndex(ExternalDatabase& database, const QString& query, const HelpItemSink& add);
    // The keywords (id, 关键字) of a category's table, likewise. False when
    // the table cannot be read, or its name is not one a query takes bare.
    static bool ListKeywords(ExternalDatabase& database, const QString& table, const HelpItemSink& add);
    // The help text (备注) of the first row of the table with this id. None
    // when the table cannot be read, as for ListKeywords; a missing row is
    // the runtime error of reading a field without a current record.
    static std::optional<QString> HelpText(ExternalDatabase& database, const QString& table, int id);
};
