#include "help/ExternalDatabase.h"

#include "core/ErrorReporter.h"

#include <mdbtools.h>

#include <QFile>
#include <QRect>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// Bound values come back as text. libmdb caps every one of them, and each
// text it converts, by one handle-wide size, so a table's buffers all get the
// largest size that one of its bound columns needs.
constexpr std::size_t kUtf8BytesPerStoredByte = 3;  // a stored byte (or UCS-2 half) is at most 3 bytes of UTF-8
constexpr std::size_t kPrintedValueSize = 64;       // a number, date, money or bool as printed
// A memo's stored length sits in its header next to two flag bits.
constexpr unsigned long kMemoLengthMask = 0x3fffffff;
// A damaged header must not make us allocate gigabytes; help texts are far shorter.
constexpr std::size_t kLongestMemo = 64u << 20;

// Numbers of the database engine's own errors.
constexpr int kNoCurrentRecord = 3021;
constexpr int kItemNotFound = 3265;

const QString kIdColumn = QStringLiteral("id");
const QString kBareName = QStringLiteral(R"([\p{L}_][\p{L}\p{N}_]*)");
constexpr auto kNameOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

struct Query {
    QString table;
    std::optional<qint64> id;
};

std::optional<Query> ParseQuery(const QString& sql)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+(%1)(?:\s+where\s+id\s*=\s*([-+]?\d{1,10}))?\s*$)").arg(kBareName),
        kNameOptions);
    const QRegularExpressionMatch m = shape.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    Query q{m.captured(1), std::nullopt};
    if (m.hasCaptured(2)) q.id = m.captured(2).toLongLong();
    return q;
}

QVariant Typed(int type, const char* text, int length)
{
    const QByteArray bytes(text, length);
    switch (type) {
    case MDB_TEXT:
    case MDB_MEMO: return QString::fromUtf8(bytes);
    }
    if (length == 0) return QVariant();  // null
    switch (type) {
    case MDB_BOOL: return bytes != "0";
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return bytes.toLongLong();
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: return bytes.toDouble();
    default: return bytes;  // dates, binary: as the engine prints them
    }
}

struct TableFree {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};

// Sets the handle-wide bind size for as long as it lives.
class BindSize {
public:
    BindSize(MdbHandle* mdb, std::size_t size) : mdb_(mdb), before_(mdb->bind_size) { mdb_set_bind_size(mdb, size); }
    ~BindSize() { mdb_set_bind_size(mdb_, before_); }
    BindSize(const BindSize&) = delete;
    BindSize& operator=(const BindSize&) = delete;

private:
    MdbHandle* mdb_;
    std::size_t before_;
};

// The text size a bound column's values can take, from its declared size.
std::size_t PrintedSize(const MdbColumn& col)
{
    switch (col.col_type) {
    case MDB_TEXT: return std::max(kUtf8BytesPerStoredByte * std::size_t(col.col_size) + 1, kPrintedValueSize);
    case MDB_BINARY: return std::max(std::size_t(col.col_size) + 1, kPrintedValueSize);
    default: return kPrintedValueSize;
    }
}

// The rows of one table as they are fetched. Memo and OLE columns are not
// bound, so scanning for a row reads no long values; a memo is read whole,
// and only for the rows that are kept. An OLE value gives its header only:
// nothing here needs more, and a bound OLE column may be copied whole.
class RowReader {
public:
    RowReader(MdbHandle* mdb, MdbTableDef* table) : mdb_(mdb), table_(table), columns_(table->num_cols)
    {
        std::size_t size = kPrintedValueSize;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            columns_[i].col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            if (!IsLongValue(i)) size = std::max(size, PrintedSize(*columns_[i].col));
        }
        for (unsigned i = 0; i < table->num_cols; ++i) {
            if (IsLongValue(i)) continue;
            columns_[i].buffer.resize(size);
            mdb_bind_column(table, int(i + 1), columns_[i].buffer.data(), &columns_[i].length);
        }
        bindSize_.emplace(mdb, size);
    }

    QStringList Names() const
    {
        QStringList names;
        for (const Column& c : columns_) names << QString::fromUtf8(c.col->name);
        return names;
    }

    bool Fetch() { return mdb_fetch_row(table_); }

    // A field of the row just fetched.
    QVariant Value(int i) const
    {
        const Column& c = columns_[i];
        if (c.col->col_type == MDB_MEMO) return Memo(*c.col);
        if (c.col->col_type == MDB_OLE) return OleHeader(*c.col);
        return Typed(c.col->col_type, c.buffer.data(), c.length);
    }

    QList<QVariant> Row() const
    {
        QList<QVariant> row;
        for (int i = 0; i < int(columns_.size()); ++i) row << Value(i);
        return row;
    }

private:
    struct Column {
        MdbColumn* col = nullptr;
        std::vector<char> buffer;
        int length = 0;
    };

    bool IsLongValue(unsigned i) const
    {
        return columns_[i].col->col_type == MDB_MEMO || columns_[i].col->col_type == MDB_OLE;
    }

    QVariant OleHeader(const MdbColumn& col) const
    {
        if (col.cur_value_len == 0) return QVariant();  // null
        const char* start = reinterpret_cast<const char*>(mdb_->pg_buf) + col.cur_value_start;
        return QByteArray(start, std::min(col.cur_value_len, MDB_MEMO_OVERHEAD));
    }

    // libmdb converts a memo into one buffer of the bind size: widen it to
    // what this memo's stored length can become for the one call.
    QString Memo(const MdbColumn& col) const
    {
        if (col.cur_value_len < MDB_MEMO_OVERHEAD) return QString();  // null
        const auto stored = std::size_t(mdb_get_int32(mdb_->pg_buf, col.cur_value_start) & kMemoLengthMask);
        const std::size_t longest = std::min(std::max(stored, std::size_t(mdb_->fmt->pg_size)), kLongestMemo);
        BindSize wide(mdb_, kUtf8BytesPerStoredByte * longest + 1);
        char* text = mdb_col_to_string(mdb_, mdb_->pg_buf, col.cur_value_start, MDB_MEMO, col.cur_value_len);
        QString value = QString::fromUtf8(text);
        g_free(text);
        return value;
    }

    MdbHandle* mdb_;
    MdbTableDef* table_;
    std::vector<Column> columns_;
    std::optional<BindSize> bindSize_;
};

}  // namespace

QVariant RecordSet::Field(const QString& column) const
{
    if (Eof()) throw RuntimeError(kNoCurrentRecord, QStringLiteral("没有当前记录"));
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) return rows_[position_][i];
    throw RuntimeError(kItemNotFound, QStringLiteral("在集合中找不到字段“%1”").arg(column));
}

struct ExternalDatabase::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb) mdb_close(mdb);
    }
};

ExternalDatabase::ExternalDatabase(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("外部数据库1"));
    setProperty("designGeometry", QRect(304, 40, 40, 32));
}

ExternalDatabase::~ExternalDatabase() = default;

bool ExternalDatabase::Open(const QString& path)
{
    Close();
    // Names and texts come back in UTF-8 whatever the environment says.
    qputenv("MDBICONV", "UTF-8");
    QByteArray file = QFile::encodeName(path);
    MdbHandle* mdb = mdb_open(file.constData(), MDB_NOFLAGS);
    if (!mdb) return false;
    handle_ = std::make_unique<Handle>();
    handle_->mdb = mdb;
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        Close();
        return false;
    }
    return true;
}

void ExternalDatabase::Close() { handle_.reset(); }

std::optional<QString> ExternalDatabase::BareTableName(const QString& text)
{
    static const QRegularExpression bare(QStringLiteral(R"(^\s*(%1)\s*$)").arg(kBareName), kNameOptions);
    const QRegularExpressionMatch m = bare.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

std::unique_ptr<RecordSet> ExternalDatabase::ReadTable(const QString& table) { return Read(table, std::nullopt, -1); }

std::unique_ptr<RecordSet> ExternalDatabase::ReadRow(const QString& table, qint64 id) { return Read(table, id, 1); }

std::unique_ptr<RecordSet> ExternalDatabase::Execute(const QString& sql)
{
    const std::optional<Query> query = ParseQuery(sql);
    if (!query) return nullptr;
    return Read(query->table, query->id, -1);
}

std::unique_ptr<RecordSet> ExternalDatabase::Read(const QString& name, std::optional<qint64> id, qsizetype limit)
{
    if (!handle_) return nullptr;
    QByteArray bytes = name.toUtf8();
    std::unique_ptr<MdbTableDef, TableFree> table(mdb_read_table_by_name(handle_->mdb, bytes.data(), MDB_TABLE));
    if (!table || !mdb_read_columns(table.get())) return nullptr;

    auto records = std::make_unique<RecordSet>();
    RowReader rows(handle_->mdb, table.get());
    records->columns_ = rows.Names();
    int idColumn = -1;
    for (int i = 0; i < records->columns_.size() && idColumn < 0; ++i)
        if (records->columns_[i].compare(kIdColumn, Qt::CaseInsensitive) == 0) idColumn = i;
    if (id && idColumn < 0) return nullptr;
    mdb_rewind_table(table.get());
    while (records->rows_.size() != limit && rows.Fetch()) {
        // An id is compared as the help tree stores it: a whole number.
        if (id && qint64(rows.Value(idColumn).toDouble()) != *id) continue;
        records->rows_ << rows.Row();
    }
    return records;
}
