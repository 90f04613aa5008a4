/*
 * Lays tables out as pages and returns the file's bytes. WriteDatabase fixes page order first:
 * header, a page kept for usage maps, the catalogue at kCatalogPage, then one definition page per
 * user table. Rows and long values come next, then the usage maps. The definitions are written
 * last because they need to know where the maps are. Size errors are thrown again with the table's
 * name.
 */
#include "JetWriter.h"

#include "Catalog.h"
#include "HeaderPage.h"
#include "LongValues.h"
#include "PageFile.h"
#include "RowEncoder.h"
#include "TableDefinition.h"
#include "UsageMap.h"

#include "textcodec/TextCodec.h"

#include <stdexcept>

namespace mkmdb {
namespace {
constexpr std::uint32_t kFirstMapPage = 1;

// Records where a table's rows and long values went, so its usage maps can be built after all rows
// are placed.
struct PlacedTable {
    const Table* table = nullptr;
    std::uint32_t definitionPage = 0;
    std::vector<std::uint32_t> dataPages;
    std::vector<std::uint32_t> longValuePages;
};

// Names the table in a size error, which otherwise says only what overflowed.
[[noreturn]] void FailFor(const Table& table, const std::length_error& e)
{
    throw std::length_error("table " + textcodec::EncodeUtf8(table.name).bytes + ": " + e.what());
}

PlacedTable PlaceRows(PageFile& file, const Table& table, std::uint32_t definitionPage)
{
    // Row pages are tied to the table's definition page, and its long values get their own pages.
    RowPlacer data(file, definitionPage);
    LongValueWriter longValues(file);
    try {
        for (const Row& row : table.rows) data.Place(EncodeRow(table.columns, row, longValues));
    } catch (const std::length_error& e) {
        FailFor(table, e);
    }
    return PlacedTable{&table, definitionPage, data.Pages(), longValues.Pages()};
}

// Every long-value column of a table shares the table's LVAL pages.
TableLayout PlaceMaps(RowPlacer& maps, const PlacedTable& placed)
{
    TableLayout layout;
    layout.rowCount = static_cast<std::uint32_t>(placed.table->rows.size());
    const Bytes empty = MakeUsageMap({});
    // The data pages get a pair of maps, whose second map is empty. Each long-value column gets a
    // pair in the same way, built from one shared page list.
    layout.data = {maps.Place(MakeUsageMap(placed.dataPages)), maps.Place(empty)};
    for (const Column& c : placed.table->columns) {
        if (IsLongValue(c.type))
            layout.longValues.push_back({maps.Place(MakeUsageMap(placed.longValuePages)), maps.Place(empty)});
    }
    return layout;
}
}  // namespace

Bytes WriteDatabase(const std::vector<Table>& userTables)
{
    PageFile file;
    WriteHeaderPage(file.At(file.Allocate()));
    file.Allocate();  // first page of usage maps, filled last
    // Three allocations in a row must end at kCatalogPage, or the catalogue rows would point at
    // the wrong page.
    if (file.Allocate() != kCatalogPage) throw std::logic_error("catalogue page misplaced");

    std::vector<CatalogEntry> entries;
    // Definition pages are reserved before any rows are placed, so the catalogue can list them.
    for (const Table& t : userTables) entries.push_back({t.name, file.Allocate()});
    const Table catalog = MakeCatalog(entries);

    std::vector<PlacedTable> placed;
    // The catalogue is placed first, so its placement sits at index 0 ahead of the user tables.
    placed.push_back(PlaceRows(file, catalog, kCatalogPage));
    for (std::size_t i = 0; i < userTables.size(); ++i) {
        placed.push_back(PlaceRows(file, userTables[i], entries[i].definitionPage));
    }

    // Maps are placed as rows of their own, starting in the page reserved after the header.
    RowPlacer maps(file, 0);
    maps.Adopt(kFirstMapPage);
    for (const PlacedTable& p : placed) {
        try {
            WriteTableDefinition(file.At(p.definitionPage), *p.table, PlaceMaps(maps, p));
        } catch (const std::length_error& e) {
            FailFor(*p.table, e);
        }
    }
    return file.Serialize();
}

}  // namespace mkmdb
