/*
 * Path text handling and thin wrappers over POSIX file calls. A path a script passes goes through
 * diskPath, which turns backslashes into slashes, anchors a relative path at the current folder
 * and resolves "." and ".." by text in joinParts. native then encodes the result as UTF-8 for the
 * system calls in kindOf, listFolder, realPath and tempBeside. The name-piece helpers
 * (fileNamePart, parentPart, buildPath and the rest) never touch the disk and accept both
 * separators and a "C:" prefix. Failures are raised with the path named, and raiseErrno picks
 * path-not-found when the containing folder is missing too.
 */
#include "vbscript/objects/FsPaths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/textcodec/TextCodec.h"
#include "vbscript/Coerce.h"
#include "vbscript/DateTime.h"
#include "vbscript/Errors.h"
#include "vbscript/objects/SystemCalls.h"

namespace vbs::fsys {
namespace {

// Scans from the end for the last separator. Index 1 also counts as a split point when p starts
// with a drive letter. Returns npos when there is none.
std::size_t lastSep(std::u16string_view p)
{
    // Counting down with i-- > 0 avoids unsigned underflow, and an empty p never enters the loop.
    for (std::size_t i = p.size(); i-- > 0;)
        if (isSep(p[i]) || (i == 1 && hasDriveLetter(p))) return i;
    return std::u16string_view::npos;
}

std::u16string_view stripTrailing(std::u16string_view p)
{
    while (!p.empty() && isSep(p.back())) p.remove_suffix(1);
    return p;
}

// Resolves "." and ".." by text; the parts joined by sep after prefix.
std::u16string joinParts(std::u16string_view rest, std::u16string prefix, char16_t sep)
{
    // Example: rest "/a/./b/../c" with prefix "/" gives parts a and c, so the result is "/a/c". A
    // ".." with nothing left to pop is dropped, so "/../x" gives "/x". Empty pieces from doubled
    // separators are skipped.
    std::vector<std::u16string_view> parts;
    std::size_t i = 0;
    // Using <= lets the piece after the last separator be read, including an empty one when rest
    // ends in a separator.
    while (i <= rest.size()) {
        std::size_t j = i;
        while (j < rest.size() && !isSep(rest[j])) ++j;
        std::u16string_view part = rest.substr(i, j - i);
        if (part == u"..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        // Steps over the separator. After the last piece j equals the size, so i passes it and the
        // loop ends.
        i = j + 1;
    }
    std::u16string out = std::move(prefix);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k) out += sep;
        out += parts[k];
    }
    return out;
}

std::u16string currentFolder() { return textcodec::DecodeUtf8OrBytes(sys::currentFolderBytes()); }

std::u16string absoluteUnix(std::u16string_view p)
{
    std::u16string text(p);
    std::replace(text.begin(), text.end(), u'\\', u'/');
    // An empty or relative path is prefixed with the current folder, so an empty path resolves to
    // the current folder itself.
    if (text.empty() || text[0] != u'/') text = currentFolder() + u"/" + text;
    // The result always starts with "/" and has no "." or ".." pieces and no trailing separator.
    return joinParts(text, u"/", u'/');
}

}  // namespace

bool hasDriveLetter(std::u16string_view p)
{
    // Only ASCII letters count as drive letters.
    return p.size() >= 2 && p[1] == u':' && ((p[0] >= u'A' && p[0] <= u'Z') || (p[0] >= u'a' && p[0] <= u'z'));
}

std::u16string fileNamePart(std::u16string_view p)
{
    // Trailing separators go first, so "/a/b/" names "b". "/" strips to empty and gives an empty
    // name.
    p = stripTrailing(p);
    // A bare "C:" has no name part.
    if (p.size() == 2 && hasDriveLetter(p)) return {};
    std::size_t i = lastSep(p);
    return std::u16string(i == std::u16string_view::npos ? p : p.substr(i + 1));
}

std::u16string extensionPart(std::u16string_view p)
{
    std::u16string name = fileNamePart(p);
    // Only the last dot counts: "a.tar.gz" gives "gz", ".profile" gives "profile", and a name
    // without a dot gives empty.
    std::size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
}

std::u16string baseNamePart(std::u16string_view p)
{
    std::u16string name = fileNamePart(p);
    std::size_t dot = name.rfind(u'.');
    // Cuts at the same last dot: "a.tar.gz" gives "a.tar" and ".profile" gives an empty base.
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

std::u16string parentPart(std::u16string_view p)
{
    // Examples: "/a/b" gives "/a", "/a" gives "/", "C:\a" gives "C:\", and a name with no
    // separator gives empty.
    std::u16string_view t = stripTrailing(p);
    if (t.size() == 2 && hasDriveLetter(t)) return {};
    std::size_t i = lastSep(t);
    if (i == std::u16string_view::npos) return {};
    std::size_t end = i;
    while (end > 0 && isSep(t[end - 1])) --end;
    // The parent is a root, so its separator is kept: "//a" gives "/".
    if (end == 0 || (end == 2 && hasDriveLetter(t))) {
        if (i == 1 && hasDriveLetter(t)) return std::u16string(t.substr(0, 2));  // "C:a"
        return std::u16string(t.substr(0, end)) + t[i];                          // keep the root's separator
    }
    return std::u16string(t.substr(0, end));
}

std::u16string buildPath(std::u16string_view p, std::u16string_view name)
{
    // With no parent the name is returned unchanged.
    if (p.empty()) return std::u16string(name);
    std::u16string out(p);
    // When the parent already ends in a separator, the name's leading separators are dropped:
    // "/a/" and "/b" give "/a/b".
    if (isSep(p.back())) {
        while (!name.empty() && isSep(name[0])) name.remove_prefix(1);
    } else if (!(name.size() && isSep(name[0])) && !(p.size() == 2 && hasDriveLetter(p))) {
        // A backslash is used only when the parent has backslashes and no slash: "C:\x" plus "y"
        // gives "C:\x\y", while "/x" plus "y" gives "/x/y".
        bool backslash = p.find(u'\\') != std::u16string_view::npos && p.find(u'/') == std::u16string_view::npos;
        out += backslash ? u'\\' : u'/';
    }
    out += name;
    return out;
}

std::u16string absoluteName(std::u16string_view p)
{
    // Drive paths are only tidied as text, with backslashes: "c:\a\..\b" gives "c:\b". The disk is
    // never consulted.
    if (hasDriveLetter(p)) return joinParts(p.substr(2), std::u16string(p.substr(0, 2)) + u"\\", u'\\');
    return absoluteUnix(p);
}

std::u16string diskPath(const Value& arg)
{
    // Checks run in order: empty raises InvalidCall, an embedded NUL raises BadFileName, and a
    // drive letter raises PathNotFound.
    std::u16string text = toStr(arg);
    if (text.empty()) raise(err::InvalidCall);
    if (text.find(u'\0') != std::u16string::npos) raiseNaming(err::BadFileName, text);
    if (hasDriveLetter(text)) raiseNaming(err::PathNotFound, text);
    return absoluteUnix(text);
}

std::string native(std::u16string_view p)
{
    auto r = textcodec::EncodeUtf8(p);
    // Text that UTF-8 encoding rejects is reported as a bad file name for that path.
    if (!r.ok()) raiseNaming(err::BadFileName, p);
    return std::move(r.bytes);
}

void raiseErrno(int e, std::u16string_view path, bool folder)
{
    // Starts from the general errno mapping for file calls. ENOENT becomes PathNotFound when the
    // caller names a folder, or when the parent of path is not an existing folder.
    int number = sys::errnoNumber(e, sys::Call::File);
    if (e == ENOENT && (folder || kindOf(parentPart(path)) != Kind::Folder)) number = err::PathNotFound;
    raiseNaming(number, path);
}

std::u16string realPath(std::u16string_view path)
{
    char buf[PATH_MAX];
    // Any realpath failure, including a path that does not exist, returns the input unchanged. The
    // buffer is PATH_MAX bytes.
    if (::realpath(native(path).c_str(), buf)) return textcodec::DecodeUtf8OrBytes(buf);
    return std::u16string(path);
}

std::string tempBeside(std::u16string_view path)
{
    std::string dir = native(parentPart(path));
    // "/a/b.txt" gives "/a/.b.txt.XXXXXX". For "/x" the parent is "/", which avoids a doubled
    // slash: "/.x.XXXXXX". The file is made in the same folder, so it sits on the same file system
    // as path.
    return (dir == "/" ? dir : dir + "/") + "." + native(fileNamePart(path)) + ".XXXXXX";
}

Kind kindOf(std::u16string_view path)
{
    if (path.empty()) return Kind::None;
    struct stat st;
    // stat follows links. Any failure, including a dangling link or a refused lookup, reads as
    // None.
    if (::stat(native(path).c_str(), &st) != 0) return Kind::None;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::File;
}

// Read-only means no write bit for owner, group or others: 0444 is read-only and 0644 is not.
bool isReadOnlyMode(unsigned mode) { return (mode & 0222) == 0; }

bool hasWildcard(std::u16string_view name) { return name.find_first_of(u"*?") != std::u16string_view::npos; }

bool wildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
    // Rewriting "*.*" as "*" lets names without a dot match.
    if (pattern == u"*.*") pattern = u"*";  // every name, with or without a dot
    // star remembers the last '*' and resume the name position it currently covers. On a mismatch
    // the '*' absorbs one more character and matching retries. Example: pattern "a*c" against
    // "abc": 'a' matches, '*' sets star=1 and resume=1, 'c' fails on 'b', so p=2 and n=2, then 'c'
    // matches and p reaches the end. Characters compare exactly, so case matters.
    std::size_t p = 0, n = 0, star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

std::vector<std::u16string> listFolder(std::u16string_view folder, Kind want)
{
    std::string dir = native(folder);
    DIR* d = ::opendir(dir.c_str());
    // folder=true, so a missing folder reports PathNotFound.
    if (!d) raiseErrno(errno, folder, true);
    std::vector<std::u16string> names;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        // With a kind wanted, each entry is stat'ed through its full path, following links. An
        // entry that cannot be stat'ed counts as not a folder, so it shows up in a File listing.
        if (want != Kind::None) {
            struct stat st;
            std::string full = dir;
            if (full != "/") full += '/';
            full += n;
            bool isDir = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            if (isDir != (want == Kind::Folder)) continue;
        }
        names.push_back(textcodec::DecodeUtf8OrBytes(n));
    }
    ::closedir(d);
    // Sorted by UTF-16 code unit, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

double dateOf(std::time_t seconds)
{
    std::tm tm{};
    ::localtime_r(&seconds, &tm);
    // The local broken-down time becomes a date serial plus a time serial.
    return dateSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + timeSerial(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace vbs::fsys
