#pragma once
// 外部数据库1: the help database connection. It opens an Access (.mdb) file
// through libmdb and reads a table, or the first row of a table with a given
// id, as a typed record set. Execute takes the same two reads written as
//   select * from NAME            and   select * from NAME where id=N
// with NAME a bare table name; libmdb's own SQL layer does not take Chinese
// names written bare, so the text is read here.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class RecordSet {
public:
    void MoveFirst() { position_ = 0; }
    bool Eof() const { return position_ >= rows_.size(); }
    void MoveNext() { ++position_; }
    // A field of the current record, typed by its column (int, double,
    // QString, bool, ...; null as an invalid QVariant). Throws RuntimeError
    // when there is no current record or no such column.
    QVariant Field(const QString& column) const;

private:
    friend class ExternalDatabase;
    QStringList columns_;
    QList<QList<QVariant>> rows_;
    qsizetype position_ = 0;
};

class ExternalDatabase : public QObject {
    Q_OBJECT
public:
    explicit ExternalDatabase(QObject* owner);
    ~ExternalDatabase() override;

    bool Open(const QString& path);
    // Closing a closed database is harmless.
    void Close();

    // Every row of the table, in the database's order. Null when the
    // database is not open or has no such table.
    std::unique_ptr<RecordSet> ReadTable(const QString& table);
    // The first row whose id, as a whole number (truncated), is `id`; no row
    // when there is none. Rows after it are not read. Null as for ReadTable,
    // and when the table has no id column.
    std::unique_ptr<RecordSet> ReadRow(const QString& table, qint64 id);
    // The two SQL shapes above (the where form gives every matching row).
    // Null for any other text, and as for ReadTable and ReadRow.
    std::unique_ptr<RecordSet> Execute(const QString& sql);

    // The table that "select * from " + text reads: the text without its
    // surrounding blanks when that is a bare name, otherwise none.
    static std::optional<QString> BareTableName(const QString& text);

private:
    // limit < 0: no limit.
    std::unique_ptr<RecordSet> Read(const QString& table, std::optional<qint64> id, qsizetype limit);

    struct Handle;
    std::unique_ptr<Handle> handle_;
};
