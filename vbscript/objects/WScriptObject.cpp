/*
 * Implements the script-visible WScript object as a native object. Its member-name table lists
 * names in the order of the ids the switch in invoke handles. Let and Set go to setProperty; every
 * other call is checked for arity and answered from the VM's script info, its host, or values
 * built once in the constructor. Sleep waits in slices so a stop request can end it. echoText
 * formats each Echo argument and is exported as well.
 */
#include "vbscript/objects/WScriptObject.h"

#include <chrono>
#include <thread>

#include "vbscript/Coerce.h"
#include "vbscript/Errors.h"
#include "vbscript/Vm.h"
#include "vbscript/objects/ArgumentObjects.h"
#include "vbscript/objects/ObjectLibrary.h"
#include "vbscript/objects/TextStream.h"

namespace vbs {
namespace {

class WScriptObject : public NativeObject {
public:
    // The Arguments collection and the streams for descriptors 0, 1 and 2 are built once here, so
    // repeated reads of Arguments, StdIn, StdOut or StdErr return the same stored value.
    explicit WScriptObject(Vm& vm)
        : vm_(vm),
          arguments_(makeArguments(vm)),
          stdIn_(fsys::standardStream(vm, 0)),
          stdOut_(fsys::standardStream(vm, 1)),
          stdErr_(fsys::standardStream(vm, 2))
    {
    }
    std::u16string typeName() const override { return u"Object"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (kind == Invoke::Let || kind == Invoke::Set) {
            setProperty(id, args);
            return;
        }
        // Using the object as a plain value falls through to id 10 (Name), giving "Windows Script
        // Host".
        if (id == kDefaultMember) id = 10;
        switch (id) {
        case 0: echo(args); return;
        case 1:  // Arguments, or Arguments(i) through its default member
            result = args.count ? vm_.index(arguments_, args) : arguments_;
            return;
        // The optional argument becomes the exit code, 0 when omitted; the StopScript throw
        // unwinds the running script rather than returning.
        case 2: arity(args, 0, 1); throw StopScript{args.count ? static_cast<int>(toLong(args[0])) : 0, true};
        case 3:
            arity(args, 0, 0);
            result = Value::str(vm_.info().scriptName);
            return;
        case 4:
            arity(args, 0, 0);
            result = Value::str(vm_.info().scriptFullName);
            return;
        case 5:
            arity(args, 1, 1);
            sleep(toLong(args[0]));
            return;
        case 6:
            arity(args, 0, 0);
            result = stdIn_;
            return;
        case 7:
            arity(args, 0, 0);
            result = stdOut_;
            return;
        case 8:
            arity(args, 0, 0);
            result = stdErr_;
            return;
        case 9:
            arity(args, 0, 0);
            result = Value::str(u"5.8");
            return;  // Version
        case 10:
            arity(args, 0, 0);
            result = Value::str(u"Windows Script Host");
            return;  // Name
        case 11:
            arity(args, 0, 0);
            result = Value::str(vm_.info().hostProgram);
            return;  // FullName
        case 12: {   // Path: the host program's folder
            arity(args, 0, 0);
            const std::u16string& full = vm_.info().hostProgram;
            std::size_t slash = full.rfind(u'/');
            // For "/usr/bin/cscript" the last slash is at 8, giving "/usr/bin". For "/cscript" it
            // is at 0, and the root "/" is kept. A name without any slash gives an empty string.
            result = Value::str(slash == std::u16string::npos ? std::u16string() : full.substr(0, slash ? slash : 1));
            return;
        }
        case 13:
            arity(args, 0, 0);
            result = Value::lng(vm_.host().timeout());
            return;
        case 14:
            arity(args, 0, 0);
            result = Value::boolean(vm_.host().interactive());
            return;
        case 15:
            arity(args, 1, 2);
            result = createObject(vm_, toStr(args[0]));
            // The optional second argument passes the arity check but is not used here.
            return;                             // the prefix is for events
        case 16: raise(err::CantCreateObject);  // GetObject
        default: raise(err::NoSuchMember);
        }
    }

protected:
    std::span<const char16_t* const> memberNames() const override
    {
        static const char16_t* const names[] = {
            u"echo",  u"arguments", u"quit",        u"scriptname",   u"scriptfullname", u"sleep",
            u"stdin", u"stdout",    u"stderr",      u"version",      u"name",           u"fullname",
            u"path",  u"timeout",   u"interactive", u"createobject", u"getobject"};
        return names;
    }

private:
    // Timeout and Interactive are the host's to enforce.
    void setProperty(int id, Args args)
    {
        arity(args, 1, 1);
        // With exactly one argument allowed, this is args[0], the value being assigned.
        Value& v = args[args.count - 1];
        if (id == 13) {
            std::int32_t seconds = toLong(v);
            // Negative timeouts are rejected before the host sees them; zero passes through.
            if (seconds < 0) raise(err::InvalidCall);
            vm_.host().setTimeout(seconds);
        } else if (id == 14) {
            vm_.host().setInteractive(toBool(v));
        } else {
            // Assigning to any other member, including the read-only ones, raises NoSuchAction.
            raise(err::NoSuchAction);
        }
    }

    void echo(Args args)
    {
        std::u16string line;
        for (int i = 0; i < args.count; ++i) {
            // Arguments are joined by single spaces; Echo with no arguments sends an empty line.
            if (i) line += u' ';
            line += echoText(args[i]);
        }
        vm_.host().echo(line);
    }

    void sleep(std::int32_t ms)
    {
        using namespace std::chrono;
        // A negative duration is clamped to zero, so the loop never runs.
        auto end = steady_clock::now() + milliseconds(ms < 0 ? 0 : ms);
        while (steady_clock::now() < end) {
            vm_.checkStop();
            auto left = duration_cast<milliseconds>(end - steady_clock::now());
            // For 50 ms this sleeps 20, 20, then 10 ms, calling checkStop before each slice.
            std::this_thread::sleep_for(std::min(left, milliseconds(20)));
        }
    }

    Vm& vm_;
    Value arguments_, stdIn_, stdOut_, stdErr_;
};

}  // namespace

std::u16string echoText(const Value& value)
{
    // The value is resolved through resolveDefault first, so the switch tests the resulting tag.
    // Arrays raise TypeMismatch instead of being printed.
    Value v = resolveDefault(value);
    switch (v.tag) {
    // True prints as "-1", unlike toStr's conversion.
    case Tag::Boolean: return v.b ? u"-1" : u"0";
    case Tag::Null: return u"Null";
    case Tag::Array: raise(err::TypeMismatch);
    default: return toStr(v);
    }
}

// Each call builds a new WScript object bound to this VM.
Value makeWScript(Vm& vm) { return makeObject<WScriptObject>(vm); }

}  // namespace vbs
