/*
 * Supports the database read-back tests: it writes help sources to a folder, runs the mkmdb tool
 * on them, reads the result back through mdbtools' command-line tools or through a node script
 * that uses mdb-reader, and builds the dump the sources should give. Both readers and ExpectedDump
 * produce the same Dump shape, a map from table name to column names and rows of strings, so a
 * test can compare them directly. Every external program goes through Shell, which captures
 * stdout, stderr and the exit code through files in a scratch TempDir.
 */
#include "ReaderSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace mkmdbtest {
namespace fs = std::filesystem;

namespace {
// Separators no help text may contain (sources reject control characters).
const std::string kField = "\x1f";
const std::string kRecord = "\x1e";

// Always returns at least one part. An empty string gives one empty part, and a trailing separator
// gives an empty last part: "a\nb\n" split on "\n" is {"a", "b", ""}, and callers drop or skip
// that last part.
std::vector<std::string> Split(const std::string& s, const std::string& sep)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t next; (next = s.find(sep, at)) != std::string::npos; at = next + sep.size()) {
        parts.push_back(s.substr(at, next - at));
    }
    parts.push_back(s.substr(at));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& sep)
{
    std::string out;
    // The separator goes before every part but the first: {"a", "b"} with "\r\n" gives "a\r\nb",
    // and no parts give an empty string.
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

// The readers use this so that a failing tool stops the read with its stderr instead of yielding
// an empty or partial dump.
CommandResult ShellChecked(const std::string& commandLine)
{
    CommandResult r = Shell(commandLine);
    if (r.exitCode != 0)
        throw std::runtime_error(commandLine + " failed (" + std::to_string(r.exitCode) + "): " + r.err);
    return r;
}

std::string Unhex(const std::string& hex)
{
    if (hex.size() % 2 != 0) throw std::runtime_error("odd hex from the mdb-reader script");
    std::string out;
    // Each pair of digits is one byte, so "6964" gives "id"; the script sends names and values
    // this way so that spaces and newlines in them cannot break its space-separated lines.
    for (std::size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// The escape a source line needs so that it is read back as written.
std::string SourceLine(const std::string& line)
{
    // Any run of leading backslashes followed by "==" gets one more backslash: "== 1 x" becomes
    // "\== 1 x", and "\== 1 x" becomes "\\== 1 x". An empty line, or one made only of backslashes,
    // is left as is.
    std::size_t slashes = line.find_first_not_of('\\');
    bool looksLikeEntry = slashes != std::string::npos && line.compare(slashes, 2, "==") == 0;
    return looksLikeEntry ? "\\" + line : line;
}
}  // namespace

std::string Quote(const std::string& arg)
{
    std::string out = "'";
    // Each embedded quote closes the quoting, adds an escaped quote and reopens it, so it's
    // becomes 'it'\''s' and the shell passes the text on as one word.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

CommandResult Shell(const std::string& commandLine)
{
    TempDir scratch;
    fs::path out = scratch.path() / "out";
    fs::path err = scratch.path() / "err";
    // The command runs in a subshell with stdin from /dev/null, so a tool that waits for input
    // ends at once; both streams go to files, so output of any size is captured.
    std::string full = "( " + commandLine + " ) </dev/null >" + Quote(out) + " 2>" + Quote(err);
    int status = std::system(full.c_str());
    CommandResult r;
    // A command ended by a signal has no exit status and reports -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The files are read here, before scratch removes them when the function returns.
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "mkmdb-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the name it created is read back from pattern.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened yields an empty string, not an exception.
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteSources(const fs::path& dir, const std::vector<SourceCategory>& categories)
{
    // Each category becomes one file named "<id>-<name>.txt", so {3, "普通"} gives "3-普通.txt". The
    // file holds a "# name" line and, for each entry, an "== id keyword" line followed by the
    // entry's text lines.
    fs::create_directories(dir);
    for (const SourceCategory& c : categories) {
        std::string text = "# " + c.name + "\n";
        for (const SourceEntry& e : c.entries) {
            text += "== " + std::to_string(e.id) + " " + e.keyword + "\n";
            for (const std::string& line : e.lines) text += SourceLine(line) + "\n";
        }
        WriteFile(dir / (std::to_string(c.id) + "-" + c.name + ".txt"), text);
    }
}

Dump ExpectedDump(std::vector<SourceCategory> categories)
{
    // categories is a copy, so sorting leaves the caller's vector alone. stable_sort puts the
    // index rows in id order and keeps categories with equal ids in source order.
    std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    Dump dump;
    TableDump& index = dump["函数索引目录"];
    index.columns = {"id", "索引目录"};
    for (const SourceCategory& c : categories) {
        index.rows.push_back({std::to_string(c.id), c.name});
        TableDump& table = dump[c.name];
        table.columns = {"id", "关键字", "备注"};
        // Text lines are joined with CR LF, so an entry with no lines is expected as an empty
        // string.
        for (const SourceEntry& e : c.entries)
            table.rows.push_back({std::to_string(e.id), e.keyword, Join(e.lines, "\r\n")});
    }
    return dump;
}

CommandResult RunMkmdb(const fs::path& out, const fs::path& sourceDir)
{
    return Shell(Quote(MKMDB_PATH) + " --out " + Quote(out) + " " + Quote(sourceDir));
}

Dump ReadWithMdbTools(const fs::path& mdb)
{
    Dump dump;
    std::string names = ShellChecked("mdb-tables -1 " + Quote(mdb)).out;
    for (const std::string& name : Split(names, "\n")) {
        if (name.empty()) continue;
        // -Q: no quoting; values come back byte for byte between the separators.
        std::string csv = ShellChecked("mdb-export -Q -d " + Quote(kField) + " -R " + Quote(kRecord) + " " +
                                       Quote(mdb) + " " + Quote(name))
                              .out;
        std::vector<std::string> records = Split(csv, kRecord);
        // The output ends with a record separator, so the last part is empty and is dropped; the
        // first record holds the column names.
        if (records.back().empty()) records.pop_back();
        TableDump& table = dump[name];
        table.columns = Split(records.at(0), kField);
        for (std::size_t i = 1; i < records.size(); ++i) table.rows.push_back(Split(records[i], kField));
    }
    return dump;
}

Dump ReadWithMdbReader(const fs::path& mdb)
{
    // This is checked first so that a missing package gives setup instructions instead of a
    // failing node run.
    if (!fs::exists(fs::path(NODE_DEPS_DIR) / "node_modules" / "mdb-reader")) {
        throw std::runtime_error("mdb-reader is not installed in " NODE_DEPS_DIR
                                 "; run tests/tools/install-node-deps " NODE_DEPS_DIR);
    }
    std::string out = ShellChecked("node " + Quote(READER_SCRIPT) + " " + Quote(NODE_DEPS_DIR) + " " + Quote(mdb)).out;
    Dump dump;
    TableDump* table = nullptr;
    // Lines are "T name" for a table, "C name" for a column of the latest table, and "R" with one
    // field per value, where "-" marks null and is stored as "<null>". Other lines, including the
    // empty one after the final newline, are ignored.
    for (const std::string& line : Split(out, "\n")) {
        std::vector<std::string> f = Split(line, " ");
        if (f[0] == "T") {
            table = &dump[Unhex(f.at(1))];
        } else if (f[0] == "C") {
            table->columns.push_back(Unhex(f.at(1)));
        } else if (f[0] == "R") {
            std::vector<std::string> row;
            for (std::size_t i = 1; i < f.size(); ++i) row.push_back(f[i] == "-" ? "<null>" : Unhex(f[i]));
            table->rows.push_back(row);
        }
    }
    return dump;
}

std::string MixedText(std::size_t chars, unsigned seed)
{
    static const std::vector<std::string> kPieces = {"函", "数", "返", "回", "字", "符", "串", "的", "长", "度",
                                                     "，", "。", "a",  "Z",  "0",  " ",  "(",  ")",  "“",  "”"};
    std::string out;
    // The seed is scrambled once, then each step of a 32-bit linear congruential generator picks a
    // piece from bits 16 and up. Unsigned arithmetic wraps, so the text depends only on seed and
    // chars. For seed 0, x starts at 1 and becomes 1103527590, and (1103527590 >> 16) % 20 = 16838
    // % 20 = 18 picks "“". chars counts pieces, not bytes.
    unsigned x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < chars; ++i) {
        x = x * 1103515245u + 12345u;
        out += kPieces[(x >> 16) % kPieces.size()];
    }
    return out;
}

}  // namespace mkmdbtest
