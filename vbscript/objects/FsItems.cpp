/*
 * Exposes Drive, Drives, File, Folder, Files and Folders objects to scripts on a POSIX file
 * system, plus the free functions that copy, move and delete items on disk. Drives are mounts read
 * from /proc/self/mounts with virtual kernel file systems filtered out, and mountOf maps any path
 * to the longest mount path that contains it. The objects hold only a path or a Mount, and each
 * property read calls stat or statvfs again, so results follow the disk rather than the moment of
 * creation. Member ids follow the order of each class's memberNames table. File copies go through
 * a temporary file that is renamed over the target, and moves across devices fall back to copy
 * then forced delete.
 */
#include "common/textcodec/TextCodec.h"
#include "vbscript/objects/FsItems.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "vbscript/Coerce.h"
#include "vbscript/Errors.h"
#include "vbscript/objects/FsPaths.h"
#include "vbscript/objects/NativeObject.h"
#include "vbscript/objects/TextStream.h"

namespace vbs::fsys {
namespace {

// Returns a Long when the count fits in int32 and a Double otherwise; for example 3e9 bytes is
// above 2147483647 and comes back as a Double.
Value countValue(double n) { return n <= INT32_MAX ? Value::lng(static_cast<std::int32_t>(n)) : Value::dbl(n); }

// Undoes the mount table's escaping, where a backslash and three octal digits stand for one byte;
// for example "\040" gives 0*64+4*8+0 = 32, a space.
std::string unescapeMount(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Needs three characters after the backslash, and the first digit must be 0 to 3 so that a
        // well-formed escape stays within one byte.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3') {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            // Any other character, including a backslash too near the end, is copied unchanged.
            out += s[i];
        }
    }
    return out;
}

// Exact, case-sensitive match of a mount type against a fixed list of virtual file systems;
// drives() uses it to hide them.
bool pseudoFileSystem(const std::string& type)
{
    static const char* const kinds[] = {"proc",          "sysfs",
                                        "cgroup",        "cgroup2",
                                        "devpts",        "mqueue",
                                        "securityfs",    "debugfs",
                                        "tracefs",       "pstore",
                                        "bpf",           "configfs",
                                        "fusectl",       "hugetlbfs",
                                        "autofs",        "binfmt_misc",
                                        "efivarfs",      "selinuxfs",
                                        "nsfs",          "rpc_pipefs",
                                        "devtmpfs",      "overlayfs-internal",
                                        "ramfs-internal"};
    for (const char* k : kinds)
        if (type == k) return true;
    return false;
}

// Every mount, the last one on a path winning (it hides the earlier ones).
std::vector<Mount> allMounts()
{
    // Keyed by mount path, so a later line for the same path replaces the earlier one, and the
    // result comes out sorted by path.
    std::map<std::u16string, Mount> byPath;
    std::ifstream in("/proc/self/mounts");
    std::string device, dir, type, rest;
    // Reads only device, mount point and type; the getline drops the remaining fields of the line.
    while (in >> device >> dir >> type) {
        std::getline(in, rest);
        Mount m{textcodec::DecodeUtf8OrBytes(unescapeMount(dir)), textcodec::DecodeUtf8OrBytes(unescapeMount(device)),
                textcodec::DecodeUtf8OrBytes(type)};
        byPath[m.path] = m;
    }
    // An unreadable or empty mount table still yields one root mount with empty device and type,
    // so callers always get at least one entry.
    if (byPath.empty()) byPath[u"/"] = Mount{u"/", u"", u""};
    std::vector<Mount> out;
    for (auto& [path, m] : byPath) out.push_back(m);
    return out;
}

// True when path equals top or lies below it at a separator; "/mnt/data" is under "/mnt" but
// "/mntx" is not, and everything is under "/".
bool under(std::u16string_view path, std::u16string_view top)
{
    if (top == u"/") return true;
    return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == u'/');
}

// Follows links, raises from errno when the path cannot be read, and raises PathNotFound or
// FileNotFound when the item is a file where a folder was wanted or the other way round.
struct stat statOrRaise(const std::u16string& path, bool folder)
{
    struct stat st;
    if (::stat(native(path).c_str(), &st) != 0) raiseErrno(errno, path, folder);
    if (S_ISDIR(st.st_mode) != folder) raiseNaming(folder ? err::PathNotFound : err::FileNotFound, path);
    return st;
}

double birthTime(const std::u16string& path, const struct stat& st)
{
    struct statx sx;
    // The kernel sets STATX_BTIME in stx_mask only when the file system really reported a birth
    // time, so both checks are needed.
    if (::statx(AT_FDCWD, native(path).c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        return dateOf(static_cast<std::time_t>(sx.stx_btime.tv_sec));
    return dateOf(st.st_ctime);  // the file system keeps no creation time
}

// Recursive sum of st_size over the whole tree; lstat counts a link by its own size and does not
// descend into a linked folder.
double folderSize(const std::u16string& path)
{
    double total = 0;
    for (const std::u16string& name : listFolder(path, Kind::None)) {
        std::u16string child = buildPath(path, name);
        struct stat st;
        // Entries that vanish between the listing and lstat are skipped rather than raising.
        if (::lstat(native(child).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            total += folderSize(child);
        else
            total += static_cast<double>(st.st_size);
    }
    return total;
}

// Folders get one fixed text; files are matched by lowercased extension against a small table,
// otherwise the extension is uppercased before a suffix, so "a.pdf" gives "PDF" plus the suffix
// and a name with no extension gets the generic file text.
std::u16string typeText(const std::u16string& path, bool folder)
{
    if (folder) return u"文件夹";
    std::u16string ext = toLower(extensionPart(path));
    static const std::pair<const char16_t*, const char16_t*> known[] = {
        {u"txt", u"文本文档"},       {u"log", u"文本文档"},   {u"vbs", u"VBScript 脚本文件"},
        {u"js", u"JavaScript 文件"}, {u"htm", u"HTML 文档"},  {u"html", u"HTML 文档"},
        {u"ini", u"配置设置"},       {u"bat", u"批处理文件"}, {u"csv", u"CSV 文件"}};
    for (auto& [e, text] : known)
        if (ext == e) return text;
    return ext.empty() ? u"文件" : toUpper(ext) + u" 文件";
}

// Wraps one Mount; the mount itself is fixed, but space and readiness are read with statvfs on
// every call.
class DriveObject : public NativeObject {
public:
    explicit DriveObject(Mount m) : m_(std::move(m)) {}
    std::u16string typeName() const override { return u"Drive"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (id == kDefaultMember) id = kPath;
        // Assigning VolumeName raises PermissionDenied naming the mount path; every other
        // assignment raises NoSuchAction.
        if (kind == Invoke::Let || kind == Invoke::Set) {
            if (id == kVolumeName) raiseNaming(err::PermissionDenied, m_.path);
            raise(err::NoSuchAction);
        }
        arity(args, 0, 0);
        struct statvfs vs {};
        // statvfs runs for every member; its failure raises DiskNotReady only for the members in
        // needsReady, while IsReady returns it as False.
        bool ready = ::statvfs(native(m_.path).c_str(), &vs) == 0;
        bool needsReady = id == kFileSystem || id == kFreeSpace || id == kAvailableSpace || id == kTotalSize ||
                          id == kSerialNumber || id == kVolumeName || id == kRootFolder;
        if (needsReady && !ready) raiseNaming(err::DiskNotReady, m_.path);
        // Block counts are in f_frsize units, with f_bsize used when that is zero; 1000 free
        // blocks of 4096 bytes give 4096000.
        double unit = static_cast<double>(vs.f_frsize ? vs.f_frsize : vs.f_bsize);
        switch (id) {
        case kPath: result = Value::str(m_.path); return;
        // Mounts have no drive letters, so this is always empty.
        case kDriveLetter: result = Value::str(u""); return;
        case kDriveType: result = Value::lng(driveType()); return;
        case kFileSystem: result = Value::str(m_.type); return;
        case kFreeSpace: result = Value::dbl(unit * static_cast<double>(vs.f_bfree)); return;
        // f_bavail leaves out blocks reserved for the superuser, so AvailableSpace can be smaller
        // than FreeSpace.
        case kAvailableSpace: result = Value::dbl(unit * static_cast<double>(vs.f_bavail)); return;
        case kTotalSize: result = Value::dbl(unit * static_cast<double>(vs.f_blocks)); return;
        case kIsReady: result = Value::boolean(ready); return;
        case kRootFolder: result = makeFolder(m_.path); return;
        case kSerialNumber:
            // Narrowed through uint32 to int32, so an id with the high bit set comes back
            // negative.
            result = Value::lng(static_cast<std::int32_t>(static_cast<std::uint32_t>(vs.f_fsid)));
            return;
        // Only network drives (type 3) report a share name, which is the mount's device string.
        case kShareName: result = Value::str(driveType() == 3 ? m_.device : u""); return;
        case kVolumeName: result = Value::str(u""); return;
        default: raise(err::NoSuchMember);
        }
    }

protected:
    std::span<const char16_t* const> memberNames() const override
    {
        static const char16_t* const names[] = {u"path",       u"driveletter",    u"drivetype", u"filesystem",
                                                u"freespace",  u"availablespace", u"totalsize", u"isready",
                                                u"rootfolder", u"serialnumber",   u"sharename", u"volumename"};
        return names;
    }

private:
    // Order must match memberNames, since the ids are positions in that table.
    enum {
        kPath,
        kDriveLetter,
        kDriveType,
        kFileSystem,
        kFreeSpace,
        kAvailableSpace,
        kTotalSize,
        kIsReady,
        kRootFolder,
        kSerialNumber,
        kShareName,
        kVolumeName,
    };

    // 0 unknown, 1 removable, 2 fixed, 3 network, 4 CD-ROM, 5 RAM disk.
    int driveType() const
    {
        // Network and optical types are recognised by name, and memory file systems count as RAM
        // disks; only /dev devices are checked for removability.
        const std::u16string& t = m_.type;
        if (t == u"nfs" || t == u"nfs4" || t == u"cifs" || t == u"smb3" || t == u"smbfs" || t == u"9p" ||
            t == u"fuse.sshfs" || t == u"afs" || t == u"ceph")
            return 3;
        if (t == u"iso9660" || t == u"udf") return 4;
        if (t == u"tmpfs" || t == u"ramfs") return 5;
        if (m_.device.starts_with(u"/dev/")) {
            std::string dev = native(m_.device.substr(5));
            // Drops trailing characters until a sysfs removable flag can be read, so a partition
            // name such as "sdb1" can fall back to "sdb".
            for (std::string name = dev; !name.empty(); name.pop_back()) {
                std::ifstream f("/sys/class/block/" + name + "/removable");
                int removable = 0;
                if (f >> removable) return removable ? 1 : 2;
            }
            // A /dev device whose removable flag cannot be read counts as fixed.
            return 2;
        }
        // Empty type only happens for the root fallback from allMounts, which reports unknown.
        return t.empty() ? 0 : 2;
    }

    Mount m_;
};

// File and Folder share one member table; each refuses the other's members.
class ItemObject : public NativeObject {
public:
    // One path and a folder flag; the flag picks the type name and which members are allowed.
    ItemObject(std::u16string path, bool folder) : path_(std::move(path)), folder_(folder) {}
    std::u16string typeName() const override { return folder_ ? u"Folder" : u"File"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (id == kDefaultMember) id = kPath;
        // Relies on enum order: OpenAsTextStream is file only, ids from Files to CreateTextFile
        // are folder only, and negative ids are unknown.
        bool fileOnly = id == kOpenAsTextStream;
        bool folderOnly = id >= kFiles && id <= kCreateTextFile;
        if (id < 0 || (fileOnly && folder_) || (folderOnly && !folder_)) raise(err::NoSuchMember);
        // Only Name and Attributes can be assigned; a Name assignment renames the item within its
        // parent folder.
        if (kind == Invoke::Let || kind == Invoke::Set) {
            arity(args, 1, 1);
            if (id == kName)
                rename(toStr(args[0]));
            else if (id == kAttributes)
                setAttributes(toLong(args[0]));
            else
                raise(err::NoSuchAction);
            return;
        }
        switch (id) {
        case kPath:
            arity(args, 0, 0);
            result = Value::str(path_);
            return;
        case kName:
        // There are no separate short names, so ShortName and ShortPath give the same values as
        // Name and Path.
        case kShortName:
            arity(args, 0, 0);
            result = Value::str(fileNamePart(path_));
            return;
        case kShortPath:
            arity(args, 0, 0);
            result = Value::str(path_);
            return;
        case kSize: {
            arity(args, 0, 0);
            // The stat comes first so a missing item raises even when the size would come from a
            // folder walk.
            struct stat st = statOrRaise(path_, folder_);
            // A folder's size walks its whole tree on every read.
            result = countValue(folder_ ? folderSize(path_) : static_cast<double>(st.st_size));
            return;
        }
        case kType:
            arity(args, 0, 0);
            // The text depends only on the name, but the stat still makes a missing item raise.
            statOrRaise(path_, folder_);
            result = Value::str(typeText(path_, folder_));
            return;
        case kDateCreated: {
            arity(args, 0, 0);
            struct stat st = statOrRaise(path_, folder_);
            result = Value::date(birthTime(path_, st));
            return;
        }
        case kDateLastModified:
            arity(args, 0, 0);
            result = Value::date(dateOf(statOrRaise(path_, folder_).st_mtime));
            return;
        case kDateLastAccessed:
            arity(args, 0, 0);
            result = Value::date(dateOf(statOrRaise(path_, folder_).st_atime));
            return;
        case kAttributes:
            arity(args, 0, 0);
            result = Value::lng(attributes());
            return;
        case kParentFolder: {
            arity(args, 0, 0);
            statOrRaise(path_, folder_);
            // "/" and any folder that is a mount point have no parent and give Nothing.
            result = path_ == u"/" || (folder_ && isRoot()) ? Value::nothing() : makeFolder(parentPart(path_));
            return;
        }
        case kDrive:
            arity(args, 0, 0);
            statOrRaise(path_, folder_);
            result = makeDrive(mountOf(path_));
            return;
        case kCopy: {
            arity(args, 1, 2);
            std::u16string to = diskPath(args[0]);
            // Overwrite defaults to True. A file copied onto an existing folder keeps its own name
            // inside it, so /a/x.txt copied to folder /b becomes /b/x.txt; a folder is copied to
            // the destination as given and merged if that exists.
            bool overwrite = argBool(args, 1, true);
            if (folder_)
                copyFolder(path_, to, overwrite);
            else
                copyFile(path_, kindOf(to) == Kind::Folder ? buildPath(to, fileNamePart(path_)) : to, overwrite);
            return;
        }
        case kMove: {
            arity(args, 1, 1);
            std::u16string to = diskPath(args[0]);
            // A file moved onto an existing folder goes inside it, but a folder does so only when
            // the destination text ends in a separator; otherwise moveItem refuses the existing
            // destination.
            if (kindOf(to) == Kind::Folder && (!folder_ || isSep(toStr(args[0]).back())))
                to = buildPath(to, fileNamePart(path_));
            moveItem(path_, to, folder_);
            // The object follows the item to its new path, so later reads use the moved location.
            path_ = to;
            return;
        }
        case kDelete: {
            arity(args, 0, 1);
            // Force defaults to False, so read-only items are refused unless forced.
            bool force = argBool(args, 0, false);
            if (folder_)
                deleteFolder(path_, force);
            else
                deleteFile(path_, force);
            return;
        }
        case kOpenAsTextStream: {
            arity(args, 0, 2);
            // Mode defaults to ForReading and format to TristateFalse; the stat raises
            // FileNotFound before any stream is opened.
            int mode = argInt(args, 0, ForReading);
            int format = argInt(args, 1, TristateFalse);
            statOrRaise(path_, false);
            result = openTextFile(path_, mode, false, format);
            return;
        }
        case kFiles:
        case kSubFolders:
            arity(args, 0, 0);
            result = collection(id == kSubFolders);
            return;
        case kIsRootFolder:
            arity(args, 0, 0);
            // Checks that the path still is a folder before asking whether it is a mount point.
            statOrRaise(path_, true);
            result = Value::boolean(isRoot());
            return;
        case kCreateTextFile: {
            arity(args, 1, 3);
            std::u16string text = toStr(args[0]);
            // A name starting with a separator or a drive letter is used as given; any other name
            // is taken relative to this folder, so "sub/a.txt" on /home/u gives /home/u/sub/a.txt.
            std::u16string target = text.size() && (isSep(text[0]) || hasDriveLetter(text))
                                        ? diskPath(args[0])
                                        : diskPath(Value::str(buildPath(path_, text)));
            // Overwrite defaults to True and Unicode to False.
            bool overwrite = argBool(args, 1, true);
            bool unicode = argBool(args, 2, false);
            result = createTextFile(target, overwrite, unicode);
            return;
        }
        default: raise(err::NoSuchMember);
        }
    }

protected:
    std::span<const char16_t* const> memberNames() const override
    {
        static const char16_t* const names[] = {u"path",
                                                u"name",
                                                u"shortname",
                                                u"shortpath",
                                                u"size",
                                                u"type",
                                                u"datecreated",
                                                u"datelastmodified",
                                                u"datelastaccessed",
                                                u"attributes",
                                                u"parentfolder",
                                                u"drive",
                                                u"copy",
                                                u"move",
                                                u"delete",
                                                u"openastextstream",
                                                u"files",
                                                u"subfolders",
                                                u"isrootfolder",
                                                u"createtextfile"};
        return names;
    }

private:
    // Order must match memberNames; invoke tests ranges of these ids to tell file members from
    // folder members.
    enum {
        kPath,
        kName,
        kShortName,
        kShortPath,
        kSize,
        kType,
        kDateCreated,
        kDateLastModified,
        kDateLastAccessed,
        kAttributes,
        kParentFolder,
        kDrive,
        kCopy,
        kMove,
        kDelete,
        kOpenAsTextStream,
        kFiles,
        kSubFolders,
        kIsRootFolder,
        kCreateTextFile,
    };

    // A mount point is the root folder of its drive.
    bool isRoot() const { return mountOf(path_).path == realPath(path_); }

    // Builds the bits from the mode and name: 1 read-only, 2 for names starting with a dot, 16
    // folder or 32 file, 1024 link; a writable dot file gives 2|32 = 34.
    std::int32_t attributes()
    {
        struct stat st = statOrRaise(path_, folder_);
        std::int32_t a = 0;
        if (isReadOnlyMode(st.st_mode)) a |= 1;
        if (fileNamePart(path_).starts_with(u".")) a |= 2;
        a |= folder_ ? 16 : 32;
        struct stat lst;
        // lstat is needed here because statOrRaise follows links and would never see one.
        if (::lstat(native(path_).c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) a |= 1024;
        return a;
    }

    // Acts only on bit 1; if the read-only state already matches, nothing is changed.
    void setAttributes(std::int32_t a)
    {
        struct stat st = statOrRaise(path_, folder_);
        // Keeps the permission, setuid, setgid and sticky bits and drops the file type bits before
        // chmod.
        mode_t mode = st.st_mode & 07777;
        bool readOnly = (a & 1) != 0;
        if (readOnly == isReadOnlyMode(st.st_mode)) return;  // only ReadOnly can be changed here
        // Setting read-only clears every write bit and clearing it adds only the owner's, so 0644
        // becomes 0444 and 0444 goes back to 0644.
        mode = readOnly ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
        if (::chmod(native(path_).c_str(), mode) != 0) raiseErrno(errno, path_, folder_);
    }

    void rename(const std::u16string& name)
    {
        // The new name must be one path component, so separators, "." and ".." are refused before
        // the disk is touched.
        if (name.empty() || name.find_first_of(u"/\\") != std::u16string::npos || name == u"." || name == u"..")
            raiseNaming(err::BadFileName, name);
        statOrRaise(path_, folder_);
        std::u16string to = buildPath(parentPart(path_), name);
        // Renaming to the same name is a no-op, which keeps moveItem from refusing an existing
        // target.
        if (to == path_) return;
        moveItem(path_, to, folder_);
        path_ = to;
    }

    Value collection(bool folders);

    std::u16string path_;
    bool folder_;
};

// Files or SubFolders of a folder, read again on every use.
class ItemsObject : public NativeObject {
public:
    // Holds only the folder path and which kind to list; the folder is listed again by each member
    // call.
    ItemsObject(std::u16string folder, bool folders) : folder_(std::move(folder)), folders_(folders) {}
    std::u16string typeName() const override { return folders_ ? u"Folders" : u"Files"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (kind == Invoke::Let || kind == Invoke::Set) raise(err::NoSuchAction);
        if (id == kDefaultMember) id = kItem;
        switch (id) {
        case kCount:
            arity(args, 0, 0);
            // Lists the folder on every call, so the count follows the disk.
            result = Value::lng(static_cast<std::int32_t>(names().size()));
            return;
        case kItem: {
            arity(args, 1, 1);
            // Looks up one child by name and requires it to be of this collection's kind; a
            // subfolder name given to Files raises FileNotFound.
            std::u16string name = toStr(args[0]);
            if (name.empty()) raise(err::InvalidCall);
            std::u16string path = buildPath(folder_, name);
            // Backslashes in the given name are turned into separators before the lookup.
            std::replace(path.begin(), path.end(), u'\\', u'/');
            if (kindOf(path) != (folders_ ? Kind::Folder : Kind::File))
                raiseNaming(folders_ ? err::PathNotFound : err::FileNotFound, path);
            result = folders_ ? makeFolder(path) : makeFile(path);
            return;
        }
        case kAdd: {
            // Only Folders has Add; Files refuses it as an unknown member.
            if (!folders_) raise(err::NoSuchMember);
            arity(args, 1, 1);
            std::u16string name = toStr(args[0]);
            if (name.empty()) raise(err::InvalidCall);
            std::u16string path = buildPath(folder_, name);
            std::replace(path.begin(), path.end(), u'\\', u'/');
            // Any existing item of either kind blocks the new folder; the 0777 mode is then
            // reduced by the process umask.
            if (kindOf(path) != Kind::None) raiseNaming(err::FileExists, path);
            if (::mkdir(native(path).c_str(), 0777) != 0) raiseErrno(errno, path, true);
            result = makeFolder(path);
            return;
        }
        default: raise(err::NoSuchMember);
        }
    }

    // Takes the names once when the loop starts; items made from them are not checked again while
    // iterating.
    std::unique_ptr<Enumerator> enumerate() override
    {
        class Each : public Enumerator {
        public:
            Each(std::u16string folder, std::vector<std::u16string> names, bool folders)
                : folder_(std::move(folder)), names_(std::move(names)), folders_(folders)
            {
            }
            bool next(Value& out) override
            {
                if (i_ >= names_.size()) return false;
                std::u16string path = buildPath(folder_, names_[i_++]);
                out = folders_ ? makeFolder(std::move(path)) : makeFile(std::move(path));
                return true;
            }

        private:
            std::u16string folder_;
            std::vector<std::u16string> names_;
            bool folders_;
            std::size_t i_ = 0;
        };
        return std::make_unique<Each>(folder_, names(), folders_);
    }

protected:
    std::span<const char16_t* const> memberNames() const override
    {
        static const char16_t* const names[] = {u"count", u"item", u"add"};
        return names;
    }

private:
    enum { kCount, kItem, kAdd };
    // Raises if the folder is gone before listing, so Count, enumeration and empty results never
    // come from a missing folder.
    std::vector<std::u16string> names() const
    {
        statOrRaise(folder_, true);
        return listFolder(folder_, folders_ ? Kind::Folder : Kind::File);
    }

    std::u16string folder_;
    bool folders_;
};

// Checks the path is an existing folder before building the collection; File objects never get
// here because invoke refuses the folder-only ids.
Value ItemObject::collection(bool folders)
{
    statOrRaise(path_, true);
    return Value::object(new ItemsObject(path_, folders));
}

class DrivesObject : public NativeObject {
public:
    // Unlike the folder collections, the drive list is taken once when the object is made.
    DrivesObject() : list_(drives()) {}
    std::u16string typeName() const override { return u"Drives"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (kind == Invoke::Let || kind == Invoke::Set) raise(err::NoSuchAction);
        // Id 0 is Count and id 1 is Item, the default member.
        if (id == kDefaultMember) id = 1;
        switch (id) {
        case 0:
            arity(args, 0, 0);
            result = Value::lng(static_cast<std::int32_t>(list_.size()));
            return;
        case 1: {
            arity(args, 1, 1);
            // The key must equal a mount path exactly, such as "/home"; any other text raises
            // DeviceUnavailable.
            std::u16string key = toStr(args[0]);
            for (const Mount& m : list_)
                if (m.path == key) {
                    result = makeDrive(m);
                    return;
                }
            raiseNaming(err::DeviceUnavailable, key);
        }
        default: raise(err::NoSuchMember);
        }
    }

    std::unique_ptr<Enumerator> enumerate() override
    {
        class Each : public Enumerator {
        public:
            // Copies the list, so the enumerator keeps its own entries and position.
            explicit Each(const std::vector<Mount>& l) : l_(l) {}
            bool next(Value& out) override
            {
                if (i_ >= l_.size()) return false;
                out = makeDrive(l_[i_++]);
                return true;
            }

        private:
            std::vector<Mount> l_;
            std::size_t i_ = 0;
        };
        return std::make_unique<Each>(list_);
    }

protected:
    std::span<const char16_t* const> memberNames() const override
    {
        static const char16_t* const names[] = {u"count", u"item"};
        return names;
    }

private:
    std::vector<Mount> list_;
};

// Copies the bytes into a temporary file beside the target and renames it
// over the target, so a failed copy leaves the old file as it was.
void copyBytes(const std::u16string& from, const std::u16string& to, const struct stat& st)
{
    int in = ::open(native(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) raiseErrno(errno, from);
    std::u16string target = realPath(to);  // replace what a link points at, not the link
    // The temporary file sits beside the resolved target so the final rename stays on one file
    // system.
    std::string temp = tempBeside(target);
    int out = ::mkostemp(temp.data(), O_CLOEXEC);
    // The input descriptor is closed before raising so it is not leaked.
    if (out < 0) {
        int e = errno;
        ::close(in);
        raiseErrno(e, to);
    }
    // Reads in 1 MiB blocks.
    std::string buf(1 << 20, '\0');
    int e = 0;
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        // An interrupted read is retried; zero means end of file and a negative result stores
        // errno.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) e = errno;
            break;
        }
        // Loops until the whole block is written, since write may accept fewer bytes than asked.
        for (ssize_t done = 0; done < n && !e;) {
            ssize_t w = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno != EINTR) e = errno;
            if (w > 0) done += w;
        }
        if (e) break;
    }
    ::close(in);
    ::fchmod(out, st.st_mode & 07777);
    // futimens takes access time then modification time, so the copy keeps both source times.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
    // Errors from close can report data that failed to be written, so they count as a failed copy.
    if (::close(out) != 0 && !e) e = errno;
    if (!e && ::rename(temp.c_str(), native(target).c_str()) != 0) e = errno;
    if (e) {
        ::unlink(temp.c_str());
        raiseErrno(e, to);
    }
}

void copyLink(const std::u16string& from, const std::u16string& to)
{
    // readlink does not add a terminator, so the buffer is cut to the returned length.
    std::string target(PATH_MAX, '\0');
    ssize_t n = ::readlink(native(from).c_str(), target.data(), target.size());
    if (n < 0) raiseErrno(errno, from);
    target.resize(static_cast<std::size_t>(n));
    // The link keeps its stored target text and never replaces an existing item.
    if (kindOf(to) != Kind::None) raiseNaming(err::FileExists, to);
    if (::symlink(target.c_str(), native(to).c_str()) != 0) raiseErrno(errno, to);
}

}  // namespace

// Each factory wraps a new object in Value::object.
Value makeFile(std::u16string path) { return Value::object(new ItemObject(std::move(path), false)); }
Value makeFolder(std::u16string path) { return Value::object(new ItemObject(std::move(path), true)); }
Value makeDrive(Mount m) { return Value::object(new DriveObject(std::move(m))); }
Value makeDrives() { return Value::object(new DrivesObject()); }

// Mounts in path order, without the virtual file systems named in pseudoFileSystem.
std::vector<Mount> drives()
{
    std::vector<Mount> out;
    for (Mount& m : allMounts())
        if (!pseudoFileSystem(native(m.type))) out.push_back(std::move(m));
    return out;
}

Mount mountOf(std::u16string_view path)
{
    // Resolves the path first so a link maps to the mount of its target.
    std::u16string real = realPath(path);
    Mount best{u"/", u"", u""};
    std::size_t bestLen = 0;
    for (Mount& m : allMounts())
        if (under(real, m.path) && (m.path.size() > bestLen || bestLen == 0)) {
            best = m;
            bestLen = m.path.size();
        }
    return best;
}

void copyFile(const std::u16string& from, const std::u16string& to, bool overwrite)
{
    // The source must be an existing file, following links.
    struct stat st = statOrRaise(from, false);
    struct stat dst;
    // An existing destination is refused if it is a folder, if overwrite is off, if it is
    // read-only, or if it is the source itself reached by another path.
    if (::stat(native(to).c_str(), &dst) == 0) {
        if (S_ISDIR(dst.st_mode)) raiseNaming(err::PermissionDenied, to);
        if (!overwrite) raiseNaming(err::FileExists, to);
        if (isReadOnlyMode(dst.st_mode)) raiseNaming(err::PermissionDenied, to);
        if (dst.st_ino == st.st_ino && dst.st_dev == st.st_dev) raiseNaming(err::PermissionDenied, to);
    } else if (kindOf(parentPart(to)) != Kind::Folder) {
        raiseNaming(err::PathNotFound, to);
    }
    copyBytes(from, to, st);
}

void copyFolder(const std::u16string& from, const std::u16string& to, bool overwrite)
{
    struct stat st = statOrRaise(from, true);
    if (under(to, from)) raiseNaming(err::PermissionDenied, to);  // into itself: would never end
    Kind k = kindOf(to);
    if (k == Kind::File) raiseNaming(err::FileExists, to);
    // A missing destination is made with the source folder's permission bits; an existing folder
    // is merged into.
    if (k == Kind::None && ::mkdir(native(to).c_str(), st.st_mode & 07777) != 0) raiseErrno(errno, to, true);
    for (const std::u16string& name : listFolder(from, Kind::None)) {
        std::u16string src = buildPath(from, name), dst = buildPath(to, name);
        struct stat lst;
        if (::lstat(native(src).c_str(), &lst) != 0) raiseErrno(errno, src);
        // A link to a folder, or to nothing, is copied as a link; a link to a file is copied as
        // file contents through copyFile.
        if (S_ISLNK(lst.st_mode) && kindOf(src) != Kind::File) {
            copyLink(src, dst);  // a link to a folder may lead back up: copy the link, not the folder
        } else if (S_ISDIR(lst.st_mode)) {
            copyFolder(src, dst, overwrite);
        } else {
            copyFile(src, dst, overwrite);
        }
    }
}

// Checks the source, refuses an existing destination, a missing parent, and a folder moved into
// itself, then tries rename.
void moveItem(const std::u16string& from, const std::u16string& to, bool folder)
{
    statOrRaise(from, folder);
    if (kindOf(to) != Kind::None) raiseNaming(err::FileExists, to);
    if (kindOf(parentPart(to)) != Kind::Folder) raiseNaming(err::PathNotFound, to);
    if (folder && under(to, from)) raiseNaming(err::PermissionDenied, to);
    if (::rename(native(from).c_str(), native(to).c_str()) == 0) return;
    // Only EXDEV, a move between file systems, falls back to copying; other rename errors raise.
    if (errno != EXDEV) raiseErrno(errno, from, folder);
    // The fallback copies without overwrite and then deletes the source by force.
    if (folder) {
        copyFolder(from, to, false);
        deleteFolder(from, true);
    } else {
        copyFile(from, to, false);
        deleteFile(from, true);
    }
}

void deleteFile(const std::u16string& path, bool force)
{
    struct stat st;
    // lstat means a link itself is removed, never its target.
    if (::lstat(native(path).c_str(), &st) != 0) raiseErrno(errno, path);
    if (S_ISDIR(st.st_mode)) raiseNaming(err::FileNotFound, path);
    // The read-only check is skipped for links; force removes read-only files.
    if (!force && !S_ISLNK(st.st_mode) && isReadOnlyMode(st.st_mode)) raiseNaming(err::PermissionDenied, path);
    if (::unlink(native(path).c_str()) != 0) raiseErrno(errno, path);
}

void deleteFolder(const std::u16string& path, bool force)
{
    struct stat st;
    // A link to a folder is not a folder here and raises PathNotFound.
    if (::lstat(native(path).c_str(), &st) != 0) raiseErrno(errno, path, true);
    if (!S_ISDIR(st.st_mode)) raiseNaming(err::PathNotFound, path);
    if (!force && isReadOnlyMode(st.st_mode)) raiseNaming(err::PermissionDenied, path);
    // Children go first, depth first; a link to a folder is removed as a file, so its target is
    // left alone.
    for (const std::u16string& name : listFolder(path, Kind::None)) {
        std::u16string child = buildPath(path, name);
        struct stat cst;
        if (::lstat(native(child).c_str(), &cst) == 0 && S_ISDIR(cst.st_mode))
            deleteFolder(child, force);
        else
            deleteFile(child, force);
    }
    // rmdir runs only after every child was removed, since it fails on a non-empty folder.
    if (::rmdir(native(path).c_str()) != 0) raiseErrno(errno, path, true);
}

}  // namespace vbs::fsys
