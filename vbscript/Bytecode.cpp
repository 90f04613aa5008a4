/*
 * Works out stack effects and operand access for instructions from the per-opcode tables, and
 * merges adjacent instruction pairs into fused opcodes. Operands are addressed by role: forOperand
 * finds which of the four fields a, b, c and d carries a role in the opcode's OpInfo, and field
 * and setField read and write that field by position. fuse uses the same role lookup to copy
 * operands from both source instructions into the fused one.
 */
#include "vbscript/Bytecode.h"

#include "vbscript/Object.h"

namespace vbs {

int stackPops(const Instr& in)
{
    // The names the pops column is written in.
    const int count = in.a & kCountMask;
    // 1 when operand d holds Let or Set; the pop expressions in the table can combine it with
    // count.
    const int assigned = in.d == static_cast<int>(Invoke::Let) || in.d == static_cast<int>(Invoke::Set) ? 1 : 0;
    switch (in.op) {
#define VBS_POPS(name, pops, ...) \
    case OpCode::name: return pops;
        VBS_OPCODES(VBS_POPS)
#undef VBS_POPS
    }
    return 0;
}

namespace {

// The operand fields in the order a, b, c, d, with their roles.
template <typename Fn>
bool forOperand(const OpInfo& info, Role role, Fn&& fn)
{
    // Only the first field with the matching role is used; false when no field has it.
    const Role roles[] = {info.a, info.b, info.c, info.d};
    for (int i = 0; i < 4; ++i) {
        if (roles[i] == role) {
            fn(i);
            return true;
        }
    }
    return false;
}

int field(const Instr& in, int i)
{
    switch (i) {
    case 0: return in.a;
    case 1: return in.b;
    case 2: return in.c;
    default: return in.d;
    }
}

void setField(Instr& in, int i, int value)
{
    switch (i) {
    // a and c are narrowed by the casts, so a keeps the low 8 bits of value and c the low 16.
    case 0: in.a = static_cast<std::uint8_t>(value); break;
    case 1: in.b = value; break;
    case 2: in.c = static_cast<std::uint16_t>(value); break;
    default: in.d = value; break;
    }
}

struct Fusion {
    OpCode first, second, fused;
};

constexpr Fusion kFusions[] = {
#define VBS_FUSION(first, second, fused) {OpCode::first, OpCode::second, OpCode::fused},
    VBS_FUSIONS(VBS_FUSION)
#undef VBS_FUSION
};

}  // namespace

std::optional<int> operand(const Instr& in, Role role)
{
    std::optional<int> value;
    forOperand(opInfo(in.op), role, [&](int i) { value = field(in, i); });
    return value;
}

void setOperand(Instr& in, Role role, int value)
{
    forOperand(opInfo(in.op), role, [&](int i) { setField(in, i, value); });
}

std::optional<Instr> fuse(const Instr& first, const Instr& second)
{
    for (const Fusion& f : kFusions) {
        if (f.first != first.op || f.second != second.op) continue;
        Instr out{f.fused};
        const OpInfo& info = opInfo(f.fused);
        const Role roles[] = {info.a, info.b, info.c, info.d};
        for (int i = 0; i < 4; ++i) {
            if (roles[i] == Role::_) continue;
            // A Folded field records the second opcode itself; every other role takes first's
            // operand, or second's when first has none.
            std::optional<int> v = roles[i] == Role::Folded ? static_cast<int>(second.op) : operand(first, roles[i]);
            if (!v) v = operand(second, roles[i]);
            if (v) setField(out, i, *v);
        }
        return out;
    }
    return std::nullopt;
}

}  // namespace vbs
