/*
 * Holds the Err object's number, description and source, which scripts read and assign through
 * invoke and which record fills from a ScriptError with default texts. Err.Raise builds a
 * ScriptError and throws it. The free functions turn runtime and compile errors into the host's
 * message text, optionally with a line and column prefix.
 */
#include "vbscript/objects/ErrObject.h"

#include "vbscript/Coerce.h"

namespace vbs {
namespace {

// The enumerators are the member ids and must stay in the same order as kNames.
enum Member { mNumber, mDescription, mSource, mRaise, mClear, mHelpFile, mHelpContext };
const char16_t* const kNames[] = {u"number", u"description", u"source",     u"raise",
                                  u"clear",  u"helpfile",    u"helpcontext"};

std::u16string num(int n) { return asciiToU16(std::to_string(n)); }

}  // namespace

const std::u16string& ErrObject::defaultSource()
{
    // The source given to errors that name none; errorMessage leaves it out of the text it builds.
    static const std::u16string source = u"VBScript 运行时错误";
    return source;
}

std::span<const char16_t* const> ErrObject::memberNames() const { return kNames; }

void ErrObject::record(const ScriptError& e)
{
    number = e.number;
    // An empty description is replaced by the standard text for the number.
    description = e.description.empty() ? errorDescription(e.number) : e.description;
    source = e.source.empty() ? defaultSource() : e.source;
}

void ErrObject::clear()
{
    number = 0;
    description.clear();
    source.clear();
}

void ErrObject::invoke(int id, Invoke kind, Args args, Value& result)
{
    if (id == kDefaultMember) id = mNumber;
    // Only Let counts as assignment here; any other kind takes the read path of each member.
    bool assigning = kind == Invoke::Let;
    switch (id) {
    case mNumber:
        if (assigning) {
            arity(args, 1, 1);
            number = toLong(args[0]);
            return;
        }
        arity(args, 0, 0);
        result = Value::lng(number);
        return;
    case mDescription:
        if (assigning) {
            arity(args, 1, 1);
            description = toStr(args[0]);
            return;
        }
        arity(args, 0, 0);
        result = Value::str(description);
        return;
    case mSource:
        if (assigning) {
            arity(args, 1, 1);
            source = toStr(args[0]);
            return;
        }
        arity(args, 0, 0);
        result = Value::str(source);
        return;
    // HelpFile and HelpContext always read as an empty string and 0, and they take no arity check.
    case mHelpFile: result = Value::str(std::u16string_view()); return;
    case mHelpContext: result = Value::lng(0); return;
    case mClear:
        arity(args, 0, 0);
        clear();
        return;
    case mRaise: {
        arity(args, 1, 5);
        std::int32_t n = toLong(args[0]);
        // Zero means no error, so Err.Raise 0 is rejected as an invalid call.
        if (n == 0) raise(err::InvalidCall);
        // Source and description start empty and take arguments 1 and 2 only when present; the
        // help arguments are accepted but unused.
        ScriptError e{n, {}, {}};
        if (!missing(args, 1)) e.source = toStr(args[1]);
        if (!missing(args, 2)) e.description = toStr(args[2]);
        // An empty description falls back to the standard text for the number, then to a fixed
        // generic text, so the thrown error always has one.
        if (e.description.empty()) {
            e.description = errorDescription(n);
            if (e.description.empty()) e.description = u"未知的运行时错误";
        }
        throw e;
    }
    default: raise(err::NoSuchMember);
    }
}

std::u16string errorMessage(const ScriptError& e)
{
    // The same description fallbacks as Raise, then the detail text is appended.
    std::u16string desc = e.description.empty() ? errorDescription(e.number) : e.description;
    if (desc.empty()) desc = u"未知的运行时错误";
    desc += e.detail;
    std::u16string text = u"运行时错误 " + num(e.number) + u"：" + desc;
    // A source is added in parentheses only when it is set and differs from defaultSource.
    if (!e.source.empty() && e.source != ErrObject::defaultSource()) text += u"（来源：" + e.source + u"）";
    return text;
}

std::u16string compileErrorMessage(const CompileError& e)
{
    // A compile error's text is built from its number alone, through errorDescription.
    return u"编译错误 " + num(e.number) + u"：" + errorDescription(e.number);
}

std::u16string positionPrefix(int line, int column)
{
    return u"第 " + num(line) + u" 行，第 " + num(column) + u" 列：";
}

std::u16string formatError(const ScriptError& e) { return positionPrefix(e.line, e.column) + errorMessage(e); }

std::u16string formatCompileError(const CompileError& e)
{
    return positionPrefix(e.line, e.column) + compileErrorMessage(e);
}

}  // namespace vbs
