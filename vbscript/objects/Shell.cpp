// WScript.Shell on Linux: commands run through /bin/sh, the environment is
// this process's, special folders are the XDG user folders, and there is no
// registry.
#include <cerrno>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "common/textcodec/TextCodec.h"
#include "vbscript/Coerce.h"
#include "vbscript/Errors.h"
#include "vbscript/Vm.h"
#include "vbscript/objects/Factories.h"
#include "vbscript/objects/NativeObject.h"
#include "vbscript/objects/Process.h"
#include "vbscript/objects/ShellExec.h"
#include "vbscript/objects/SystemCalls.h"

// The process's own "NAME=value" list. Count and enumeration walk it directly, so they see setenv
// and unsetenv made through this object.
extern char** environ;

namespace vbs {
namespace {

// Yields each string of a snapshot.
class StringEnumerator : public Enumerator {
public:
    // The enumerator owns its copy, so later changes to the source do not show up in a running For
    // Each.
    explicit StringEnumerator(std::vector<std::u16string> items) : items_(std::move(items)) {}
    // i_ only grows, so each item is yielded once, and a finished enumerator stays finished.
    bool next(Value& out) override
    {
        if (i_ >= items_.size()) return false;
        out = Value::str(items_[i_++]);
        return true;
    }

private:
    std::vector<std::u16string> items_;
    std::size_t i_ = 0;
};

// ---- Environment ----

std::string envName(const Value& v)
{
    // An empty name, or one containing "=", cannot name a variable for getenv or setenv. It raises
    // InvalidCall naming the script's text.
    std::string name = textcodec::EncodeSystemText(toStr(v));
    if (name.empty() || name.find('=') != std::string::npos) raiseNaming(err::InvalidCall, toStr(v));
    return name;
}

// Member ids are positions in kEnvNames, so the enum and the array must keep the same order.
enum EnvMember { vItem, vCount, vLength, vRemove };
const char16_t* const kEnvNames[] = {u"item", u"count", u"length", u"remove"};

// Every kind (Process, System, User, Volatile) is this process's environment:
// Linux keeps no other per-user or system-wide set a program could change.
class EnvironmentObject : public NativeObject {
public:
    std::u16string typeName() const override { return u"IWshEnvironment"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        // The default member, as in env("PATH") or env("PATH") = "x", goes to Item.
        if (id == kDefaultMember) id = vItem;
        if (kind == Invoke::Set) raise(err::NoSuchAction);
        if (kind == Invoke::Let) {
            if (id != vItem) raise(err::NoSuchAction);
            // A Let on Item carries the key followed by the assigned value, hence exactly two
            // arguments.
            arity(args, 2, 2);
            // Children started later see the new value.
            if (::setenv(envName(args[0]).c_str(), textcodec::EncodeSystemText(toStr(args[1])).c_str(), 1) != 0)
                raise(err::OutOfMemory);
            return;
        }
        switch (id) {
        case vItem: {
            arity(args, 1, 1);
            // An unset variable reads as an empty string, not an error.
            const char* v = std::getenv(envName(args[0]).c_str());
            result = Value::str(v ? textcodec::DecodeSystemText(v) : std::u16string());
            return;
        }
        case vCount:
        case vLength: {
            arity(args, 0, 0);
            std::int32_t n = 0;
            // Count and Length give the same number, one per entry in environ.
            for (char** e = environ; e && *e; ++e) ++n;
            result = Value::lng(n);
            return;
        }
        case vRemove:
            arity(args, 1, 1);
            ::unsetenv(envName(args[0]).c_str());
            return;
        default: raise(err::NoSuchMember);
        }
    }

    std::unique_ptr<Enumerator> enumerate() override
    {
        std::vector<std::u16string> items;
        // Each item is a whole "NAME=value" string, decoded from the system encoding, taken when
        // the enumeration starts.
        for (char** e = environ; e && *e; ++e) items.push_back(textcodec::DecodeSystemText(*e));
        return std::make_unique<StringEnumerator>(std::move(items));
    }

protected:
    std::span<const char16_t* const> memberNames() const override { return kEnvNames; }
};

Value environment(Args args)
{
    // The kind is only checked, without regard to case. A name outside the four raises
    // InvalidCall. An omitted kind is accepted.
    if (args.count && !missing(args, 0)) {
        std::u16string kind = toLower(toStr(args[0]));
        if (kind != u"process" && kind != u"system" && kind != u"user" && kind != u"volatile")
            raiseNaming(err::InvalidCall, toStr(args[0]));
    }
    return Value::object(new EnvironmentObject);
}

// Worked example with HOME=/home/u: "a%NOPE%HOME%b" gives "a%NOPE" for the unknown name, then
// reuses that closing % to open "%HOME%", giving "a%NOPE/home/ub". A lone "%" as in "50%" is
// copied as is.
std::u16string expandEnvironment(std::u16string_view text)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find(u'%', i);
        // Without a second %, the rest of the text is literal.
        std::size_t close = open == std::u16string_view::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        std::u16string_view name = text.substr(open + 1, close - open - 1);
        std::string key = textcodec::EncodeSystemText(name);
        // Empty names and names containing "=" count as unknown rather than raising, so "%%" comes
        // out as "%%".
        const char* v = name.empty() || key.find('=') != std::string::npos ? nullptr : std::getenv(key.c_str());
        if (v) {
            out += textcodec::DecodeSystemText(v);
            i = close + 1;
        } else {
            // Unknown: keep "%NAME" and let the closing % start the next name.
            out += text.substr(open, close - open);
            // Resuming at close rather than close + 1 is what lets "%A%B%" try "%B%" after an
            // unknown A.
            i = close;
        }
    }
    return out;
}

// ---- Special folders ----

std::string homeDir()
{
    // HOME wins when it is set and non-empty. Next comes the home folder of the real user's passwd
    // entry, and "/" is the last resort.
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string xdgBase(const char* var, const char* fallback)
{
    const char* v = std::getenv(var);
    // Only an absolute value is used. An empty or relative value falls back to the home folder
    // plus the given suffix.
    if (v && v[0] == '/') return v;
    return homeDir() + fallback;
}

// XDG_DESKTOP_DIR and friends from user-dirs.dirs, as xdg-user-dirs writes it.
std::string userDir(const std::string& key, const char* fallback)
{
    // When the file is missing, the stream fails, the loop does not run, and the default under the
    // home folder is returned.
    std::ifstream in(xdgBase("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs");
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // The key must be followed directly by "=". A line written as 'XDG_DESKTOP_DIR = "..."'
        // does not match.
        if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
        std::string v = line.substr(start + key.size() + 1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // Only a leading "$HOME" is replaced: "$HOME/Work" becomes "/home/u/Work". A form like
        // "${HOME}/x" stays unexpanded, is not absolute, and is ignored.
        if (v.rfind("$HOME", 0) == 0) v = homeDir() + v.substr(5);
        if (!v.empty() && v[0] == '/') found = v;  // the last valid line wins
    }
    if (!found.empty()) return found;
    return homeDir() + fallback;
}

struct Folder {
    const char16_t* name;
    std::string path;
};

// Paths are worked out each time the collection is built. Numeric indexes and enumeration follow
// this order, so index 0 is AllUsersStartMenu.
std::vector<Folder> specialFolders()
{
    std::string data = xdgBase("XDG_DATA_HOME", "/.local/share");
    std::string config = xdgBase("XDG_CONFIG_HOME", "/.config");
    // Names without a Linux counterpart (Favorites, NetHood, Printers,
    // PrintHood, Recent, SendTo, AllUsersDesktop) are absent and give "".
    return {
        {u"AllUsersStartMenu", "/usr/share/applications"},
        {u"AllUsersPrograms", "/usr/share/applications"},
        {u"AllUsersStartup", "/etc/xdg/autostart"},
        {u"Desktop", userDir("XDG_DESKTOP_DIR", "/Desktop")},
        {u"Fonts", data + "/fonts"},
        {u"MyDocuments", userDir("XDG_DOCUMENTS_DIR", "/Documents")},
        {u"Programs", data + "/applications"},
        {u"StartMenu", data + "/applications"},
        {u"Startup", config + "/autostart"},
        {u"Templates", userDir("XDG_TEMPLATES_DIR", "/Templates")},
    };
}

enum FolderMember { fItem, fCount, fLength };
const char16_t* const kFolderNames[] = {u"item", u"count", u"length"};

class SpecialFoldersObject : public NativeObject {
public:
    // The folders are fixed when the collection is made. A later edit of user-dirs.dirs is seen
    // only by a new SpecialFolders call.
    SpecialFoldersObject() : folders_(specialFolders()) {}
    std::u16string typeName() const override { return u"IWshCollection"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        // The collection is read-only: any assignment to it or its items raises NoSuchAction.
        if (kind == Invoke::Let || kind == Invoke::Set) raise(err::NoSuchAction);
        if (id == kDefaultMember) id = fItem;
        switch (id) {
        case fItem:
            arity(args, 1, 1);
            result = Value::str(item(args[0]));
            return;
        case fCount:
        case fLength:
            arity(args, 0, 0);
            result = Value::lng(static_cast<std::int32_t>(folders_.size()));
            return;
        default: raise(err::NoSuchMember);
        }
    }

    std::unique_ptr<Enumerator> enumerate() override
    {
        std::vector<std::u16string> paths;
        for (const auto& f : folders_) paths.push_back(textcodec::DecodeSystemText(f.path));
        return std::make_unique<StringEnumerator>(std::move(paths));
    }

protected:
    std::span<const char16_t* const> memberNames() const override { return kFolderNames; }

private:
    std::vector<Folder> folders_;

    std::u16string item(const Value& key)
    {
        Value k = resolveDefault(key);
        // A numeric key is a 0-based position. With the ten entries below, 0 to 9 are valid, and
        // 10 or -1 raise Subscript.
        if (k.isNumeric()) {
            std::int32_t i = toLong(k);
            if (i < 0 || static_cast<std::size_t>(i) >= folders_.size()) raise(err::Subscript);
            return textcodec::DecodeSystemText(folders_[static_cast<std::size_t>(i)].path);
        }
        std::u16string name = toLower(toStr(k));
        for (const auto& f : folders_)
            if (toLower(f.name) == name) return textcodec::DecodeSystemText(f.path);
        // Unknown or Windows-only names give an empty string, not an error.
        return {};
    }
};

// ---- The shell ----

enum ShellMember {
    mRun,
    mExec,
    mEnvironment,
    mExpand,
    mCurrentDirectory,
    mSpecialFolders,
    mPopup,
    mRegRead,
    mRegWrite,
    mRegDelete,
    mCreateShortcut,
    mLogEvent,
    mAppActivate,
    mSendKeys,
};
// Indexed by ShellMember ids, so the order here must match the enum exactly.
const char16_t* const kShellNames[] = {
    u"run",
    u"exec",
    u"environment",
    u"expandenvironmentstrings",
    u"currentdirectory",
    u"specialfolders",
    u"popup",
    u"regread",
    u"regwrite",
    u"regdelete",
    u"createshortcut",
    u"logevent",
    u"appactivate",
    u"sendkeys",
};
// Members that need Windows itself: shortcuts, the event log, other windows.
const char16_t* const kUnavailable[] = {u"CreateShortcut", u"LogEvent", u"AppActivate", u"SendKeys"};

// The folder is read from the process, so a chdir made by any code in the process shows here.
std::u16string currentDirectory() { return textcodec::DecodeSystemText(sys::currentFolderBytes()); }

void changeDirectory(const std::u16string& path)
{
    // The whole process moves, as on Windows: the host shares its folder with the script.
    if (::chdir(textcodec::EncodeSystemText(path).c_str()) == 0) return;
    int e = errno;
    // errno is read first, before other calls can change it. It is then mapped to a script error
    // that names the path.
    raiseNaming(sys::errnoNumber(e, sys::Call::ChangeFolder), path);
}

class ShellObject : public NativeObject {
public:
    explicit ShellObject(Vm& vm) : vm_(vm) {}
    std::u16string typeName() const override { return u"IWshShell3"; }

    // Only CurrentDirectory accepts assignment. Every other Let, and any Set, raises NoSuchAction.
    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (kind == Invoke::Set) raise(err::NoSuchAction);
        if (kind == Invoke::Let) {
            if (id != mCurrentDirectory) raise(err::NoSuchAction);
            arity(args, 1, 1);
            changeDirectory(toStr(args[0]));
            return;
        }
        switch (id) {
        case mRun: {
            arity(args, 1, 3);
            // The second argument, the window style, is accepted by arity but never read.
            std::string cmd = textcodec::EncodeSystemText(toStr(args[0]));
            bool wait = !missing(args, 2) && toBool(args[2]);  // the window style has no meaning here
            // Without a wait, the child is let go and Run returns 0 at once. With a wait, it
            // returns whatever waitFor reports for the child.
            process::Child c = process::spawnShell(cmd, false);
            if (!wait) {
                process::release(c);
                result = Value::lng(0);
                return;
            }
            result = Value::lng(process::waitFor(c, vm_));
            return;
        }
        case mExec:
            arity(args, 1, 1);
            result = makeExec(vm_, toStr(args[0]));
            return;
        case mEnvironment:
            arity(args, 0, 1);
            result = environment(args);
            return;
        case mExpand:
            arity(args, 1, 1);
            result = Value::str(expandEnvironment(toStr(args[0])));
            return;
        case mCurrentDirectory:
            arity(args, 0, 0);
            result = Value::str(currentDirectory());
            return;
        case mSpecialFolders:
            arity(args, 0, 1);
            result = Value::object(new SpecialFoldersObject);
            index(result, args, 0);
            return;
        case mPopup: {
            arity(args, 1, 4);
            // A Null message is shown as the word "Null".
            std::u16string text = args[0].isNull() ? u"Null" : toStr(args[0]);
            // The host's boxes have no timeout: the box waits for its answer.
            std::u16string title = missing(args, 2) ? u"Windows Script Host" : toStr(args[2]);
            // The button and icon flags default to 0. The result is the number the host's message
            // box returns for the chosen button.
            int buttons = argInt(args, 3, 0);
            result = Value::lng(vm_.host().msgBox(text, buttons, title));
            return;
        }
        case mRegRead:
        // Arity is checked first, so a wrong argument count reports that error instead of
        // NoRegistryKey. Otherwise every key reads as absent.
        case mRegDelete: arity(args, 1, 1); raiseNaming(err::NoRegistryKey, toStr(args[0]));
        case mRegWrite: arity(args, 2, 3); raiseNaming(err::NoRegistryKey, toStr(args[0]));
        case mCreateShortcut:
        case mLogEvent:
        case mAppActivate:
        case mSendKeys:
            // The id minus mCreateShortcut indexes kUnavailable. These four enumerators must stay
            // consecutive and in the same order as that array.
            raise(err::InvalidCall, std::u16string(kUnavailable[id - mCreateShortcut]) + u" 在 Linux 上不可用");
        default: raise(err::NoSuchMember);
        }
    }

protected:
    std::span<const char16_t* const> memberNames() const override { return kShellNames; }

private:
    Vm& vm_;

    // SpecialFolders("Desktop") in one call.
    static void index(Value& collection, Args args, int first)
    {
        // With no name, the collection itself is returned. With one, its default member, Item, is
        // called on the remaining arguments, and the result replaces the collection.
        if (args.count <= first) return;
        Value item;
        collection.o->invoke(Object::kDefaultMember, Invoke::Get, Args{args.items + first, args.count - first}, item);
        collection = std::move(item);
    }
};

}  // namespace

// Each call makes a new shell that holds a reference to vm, so it must not be used after that Vm
// is gone.
Value makeShell(Vm& vm) { return Value::object(new ShellObject(vm)); }

}  // namespace vbs
