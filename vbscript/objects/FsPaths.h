#pragma once
// Path text and file system helpers shared by FileSystemObject and its File,
// Folder, Drive and TextStream objects. Scripts see UTF-16 paths with "/"
// separators; the system sees UTF-8.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/Errors.h"
#include "vbscript/Object.h"
#include "vbscript/Value.h"

namespace vbs::fsys {

inline bool isSep(char16_t c) { return c == u'/' || c == u'\\'; }

// "C:" or "C:\..." style: a Windows drive, which has no meaning here.
bool hasDriveLetter(std::u16string_view p);

// Text-only path pieces (both separators count; nothing is looked up).
std::u16string fileNamePart(std::u16string_view p);
std::u16string baseNamePart(std::u16string_view p);
std::u16string extensionPart(std::u16string_view p);
std::u16string parentPart(std::u16string_view p);
std::u16string buildPath(std::u16string_view p, std::u16string_view name);

// A path a script passed for a disk operation: "\" becomes "/", relative
// paths are taken against the current folder, "." and ".." are resolved
// by text. Raises 5 for an empty path, 52 for a NUL, 76 for a drive letter.
std::u16string diskPath(const Value& arg);
// The absolute form GetAbsolutePathName reports (drive paths stay text).
std::u16string absoluteName(std::u16string_view p);

std::string native(std::u16string_view p);

// errno to the standard number: ENOENT is 53 when the folder holding path
// exists (or 76 when folder is set), 76 otherwise.
[[noreturn]] void raiseErrno(int e, std::u16string_view path, bool folder = false);

// The path with links resolved, or path itself when that fails.
std::u16string realPath(std::u16string_view path);
// A pattern for mkstemp: a hidden name beside path, in the same folder.
std::string tempBeside(std::u16string_view path);

enum class Kind { None, File, Folder };
Kind kindOf(std::u16string_view path);  // follows symbolic links
bool isReadOnlyMode(unsigned mode);

// "*" and "?" in the last path component.
bool hasWildcard(std::u16string_view name);
bool wildcardMatch(std::u16string_view pattern, std::u16string_view name);
// Names in folder (not "." and ".."), sorted, of the given kind or any kind
// when want is None. Raises for an unreadable folder.
std::vector<std::u16string> listFolder(std::u16string_view folder, Kind want);

// Local time of a file time as a date serial.
double dateOf(std::time_t seconds);

}  // namespace vbs::fsys
