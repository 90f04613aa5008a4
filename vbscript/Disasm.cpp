/*
 * Renders a compiled procedure as readable text. It prints a header with the parameter, local and
 * stack counts, then one line per instruction, with source-line markers placed between the
 * instructions. Each instruction's operands are listed by the roles in its opcode table entry.
 * describe adds the local name, constant or name that an index refers to in the same procedure.
 */
#include <sstream>

#include "vbscript/Bytecode.h"
#include "vbscript/Coerce.h"

namespace vbs {
namespace {

// Gives the short label printed before each operand; the "?" after the switch covers values
// outside the listed enumerators.
const char* roleName(Role role)
{
    switch (role) {
    case Role::_: return "";
    case Role::Count: return "count";
    case Role::Kind: return "kind";
    case Role::Var: return "var";
    case Role::Slot: return "slot";
    case Role::Global: return "global";
    case Role::Fallback: return "fallback";
    case Role::Const: return "const";
    case Role::Name: return "name";
    case Role::Proc: return "proc";
    case Role::Builtin: return "builtin";
    case Role::Member: return "member";
    case Role::Class: return "class";
    case Role::Cache: return "cache";
    case Role::Invoke: return "invoke";
    case Role::Folded: return "op";
    case Role::CmpOp: return "cmp";
    case Role::Literals: return "literals";
    case Role::Target: return "to";
    case Role::Hidden: return "hidden";
    case Role::Preserve: return "preserve";
    case Role::Error: return "error";
    case Role::Mode: return "mode";
    case Role::Raw: return "raw";
    }
    return "?";
}

// Bounds-checked lookup that prints "?" for an index outside the table.
template <typename T>
std::string at(const std::vector<T>& items, int i, std::string (*show)(const T&))
{
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) return "?";
    return show(items[static_cast<std::size_t>(i)]);
}

// Empty names print as "(hidden)".
std::string showName(const std::u16string& n) { return n.empty() ? "(hidden)" : u16ToAscii(n); }

std::string showConst(const Value& v)
{
    // Strings are printed quoted; arrays, objects and Null print their type name instead of a
    // value.
    if (v.isString()) return "\"" + u16ToAscii(v.strView()) + "\"";
    if (v.isArray() || v.isObject() || v.isNull()) return u16ToAscii(typeName(v));
    return u16ToAscii(toStr(v));
}

// The operand with what it names in this procedure, where that is known.
std::string describe(const Proc& proc, const Instr& in, Role role, int value)
{
    std::string text = std::to_string(value);
    // Only the low byte of the Kind operand is used; a missing Kind operand gives -1 before
    // masking.
    int kind = operand(in, Role::Kind).value_or(-1) & 0xff;
    switch (role) {
    case Role::Slot:
    case Role::Hidden: return text + " " + at(proc.localNames, value, showName);
    // A negative fallback slot prints as the number alone.
    case Role::Fallback: return value < 0 ? text : text + " " + at(proc.localNames, value, showName);
    case Role::Const: return text + " " + at(proc.consts, value, showConst);
    case Role::Name: return text + " " + at(proc.names, value, showName);
    // Folded operands print only the operator's name, not the number.
    case Role::Folded: return opName(static_cast<OpCode>(value));
    case Role::Var:
        // What a Var index refers to depends on the Kind operand: local slots use localNames,
        // names use the name table, and any other kind prints the bare index.
        if (kind == vkLocal) return text + " " + at(proc.localNames, value, showName);
        if (kind == vkName) return text + " " + at(proc.names, value, showName);
        return text;
    default: return text;
    }
}

}  // namespace

std::string disassemble(const Proc& proc)
{
    std::ostringstream out;
    out << u16ToAscii(proc.name) << ": params " << proc.paramCount << ", locals " << proc.localCount << ", stack "
        << proc.maxStack << "\n";
    std::size_t line = 0;
    for (std::size_t pc = 0; pc < proc.code.size(); ++pc) {
        // A marker prints when its pc equals the current one, so lines must be in pc order;
        // several markers at the same pc all print.
        while (line < proc.lines.size() && proc.lines[line].pc == pc) {
            out << "  ; line " << proc.lines[line].line << "\n";
            ++line;
        }
        const Instr& in = proc.code[pc];
        const OpInfo& info = opInfo(in.op);
        out << "  " << pc << "\t" << info.name;
        for (Role role : {info.a, info.b, info.c, info.d}) {
            if (role == Role::_) continue;
            // The role comes from this opcode's own table entry, so the operand is dereferenced
            // without a check.
            out << "\t" << roleName(role) << "=" << describe(proc, in, role, *operand(in, role));
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace vbs
