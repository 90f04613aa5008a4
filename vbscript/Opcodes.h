#pragma once
// Every VM instruction, once, with what it does to the operand stack and what
// its operands are. Operands: a (8 bits), c (16 bits), b and d (32 bits).
//
// X(name, pops, pushes, a, b, c, d)
//   pops    values taken from the stack; `count` is a's low 7 bits (arguments
//           or bounds), `assigned` is 1 when d is Invoke::Let or Invoke::Set
//   pushes  values left on the stack
//   a..d    the operand's Role; `_` when the instruction does not use it
// The compiler sizes frames from pops and pushes, and the checked build
// (VBS_CHECKED) verifies at run time that the sizes hold.
// clang-format off
#define VBS_OPCODES(X) \
    /* name            pops                  push  a         b        c         d */ \
    X(PushConst,       0,                    1,    _,        Const,   _,        _) \
    X(PushEmpty,       0,                    1,    _,        _,       _,        _) \
    X(PushNothing,     0,                    1,    _,        _,       _,        _) \
    X(PushMe,          0,                    1,    _,        _,       _,        _) \
    X(Pop,             1,                    0,    _,        _,       _,        _) \
    X(LoadLocal,       0,                    1,    _,        Slot,    _,        _) \
    X(StoreLocal,      1,                    0,    _,        Slot,    _,        _)        /* let-assignment */ \
    X(LoadGlobal,      0,                    1,    _,        Global,  _,        _) \
    X(StoreGlobal,     1,                    0,    _,        Global,  _,        _) \
    X(LoadVar,         0,                    1,    Kind,     Var,     _,        Fallback) \
    X(StoreVar,        1,                    0,    Kind,     Var,     _,        Fallback) \
    X(SetVar,          1,                    0,    Kind,     Var,     Raw,      Fallback) /* an object unless c has kRawStore */ \
    X(RefVar,          0,                    1,    Kind,     Var,     _,        Fallback) /* a reference for a ByRef argument */ \
    X(Index,           count + 1,            1,    Count,    _,       _,        _)        /* [target, args] -> element or default member */ \
    X(IndexVar,        count,                1,    Count,    Var,     Kind,     Fallback) /* [args] -> element of the variable's array */ \
    X(ConcatTo,        1,                    0,    Kind,     Var,     _,        Fallback) /* `s = s & x` appending in place */ \
    X(StoreIndex,      count + 1,            0,    Count,    Var,     Kind,     Fallback) /* [args, value]; a may add kSetElement, c kRawStore */ \
    X(CallProc,        count,                1,    Count,    Proc,    _,        _) \
    X(CallBuiltin,     count,                1,    Count,    Builtin, _,        _) \
    X(CallName,        count,                1,    Count,    Name,    _,        _)        /* resolved when run */ \
    X(CallMe,          count,                1,    Count,    Member,  Invoke,   _)        /* a member of the own class */ \
    X(Member,          count + 1 + assigned, 1,    Count,    Name,    Cache,    Invoke)   /* [obj, args(, value)] */ \
    X(New,             0,                    1,    _,        Class,   _,        Name) \
    X(AddConst,        1,                    1,    _,        Const,   _,        _)        /* x op constant */ \
    X(SubConst,        1,                    1,    _,        Const,   _,        _) \
    X(MulConst,        1,                    1,    _,        Const,   _,        _) \
    X(LocalArith,      0,                    1,    Folded,   Slot,    _,        Const)    /* local op constant; a: AddConst, SubConst or MulConst */ \
    X(IncVar,          0,                    0,    Kind,     Var,     _,        Const)    /* `i = i + k` on a local or global */ \
    X(Add,             2,                    1,    _,        _,       _,        _) \
    X(Sub,             2,                    1,    _,        _,       _,        _) \
    X(Mul,             2,                    1,    _,        _,       _,        _) \
    X(Div,             2,                    1,    _,        _,       _,        _) \
    X(IntDiv,          2,                    1,    _,        _,       _,        _) \
    X(Mod,             2,                    1,    _,        _,       _,        _) \
    X(Pow,             2,                    1,    _,        _,       _,        _) \
    X(Neg,             1,                    1,    _,        _,       _,        _) \
    X(Concat,          2,                    1,    _,        _,       _,        _) \
    X(Not,             1,                    1,    _,        _,       _,        _) \
    X(And,             2,                    1,    _,        _,       _,        _) \
    X(Or,              2,                    1,    _,        _,       _,        _) \
    X(Xor,             2,                    1,    _,        _,       _,        _) \
    X(Eqv,             2,                    1,    _,        _,       _,        _) \
    X(Imp,             2,                    1,    _,        _,       _,        _) \
    X(Is,              2,                    1,    _,        _,       _,        _) \
    X(Compare,         2,                    1,    CmpOp,    _,       Literals, _) \
    X(Jump,            0,                    0,    _,        Target,  _,        _) \
    X(JumpIfFalse,     1,                    0,    _,        Target,  _,        _)        /* Null counts as false */ \
    X(JumpIfTrue,      1,                    0,    _,        Target,  _,        _) \
    X(CompareJump,     2,                    0,    CmpOp,    Target,  Literals, _)        /* jumps when the comparison is not True */ \
    X(CompareConst,    1,                    1,    CmpOp,    _,       Literals, Const)    /* x op constant */ \
    X(CompareConstJump, 1,                   0,    CmpOp,    Target,  Literals, Const)    /* jumps when not True */ \
    X(ForInit,         3,                    0,    Kind,     Var,     Hidden,   Target)   /* [start, limit, step]; c, c+1 keep limit and step; d: past the loop */ \
    X(ForNext,         0,                    0,    Kind,     Var,     Hidden,   Target)   /* d: the loop body */ \
    X(ForEachInit,     1,                    0,    _,        _,       Hidden,   Target)   /* [collection]; c keeps the enumerator; d: past the loop */ \
    X(ForEachNext,     0,                    0,    Kind,     Var,     Hidden,   Target)   /* d: past the loop */ \
    X(CaseMatch,       1,                    1,    Literals, _,       Hidden,   _)        /* [value] -> Boolean: equal to the subject in c */ \
    X(DimArray,        count,                0,    Count,    Var,     Kind,     _)        /* [bounds] */ \
    X(ReDim,           count,                0,    Count,    Var,     Kind,     Preserve) /* [bounds] */ \
    X(Erase,           0,                    0,    _,        Var,     Kind,     _) \
    X(Raise,           0,                    1,    _,        Error,   _,        _)        /* errors found early, raised when run; stands for a value */ \
    X(OnError,         0,                    0,    Mode,     _,       _,        _)        /* a: 1 resume next, 0 goto 0, 2 only clears Err (Exit Sub/Function) */ \
    X(Return,          0,                    0,    _,        _,       _,        _) \
    X(LockVar,         0,                    0,    Kind,     Var,     _,        Fallback) /* an element of the array goes out ByRef; resizing it raises 10 */ \
    X(UnlockVar,       0,                    0,    _,        _,       _,        _)        /* releases the newest LockVar */
// clang-format on

// Pairs the compiler writes as one instruction, unless a jump lands between
// them: X(first, second, fused). The fused instruction takes each operand
// from the part that has one of the same role, and may fuse again.
// clang-format off
#define VBS_FUSIONS(X) \
    X(PushConst, Add, AddConst) \
    X(PushConst, Sub, SubConst) \
    X(PushConst, Mul, MulConst) \
    X(LoadLocal, AddConst, LocalArith) \
    X(LoadLocal, SubConst, LocalArith) \
    X(LoadLocal, MulConst, LocalArith) \
    X(PushConst, Compare, CompareConst) \
    X(Compare, JumpIfFalse, CompareJump) \
    X(CompareConst, JumpIfFalse, CompareConstJump)
// clang-format on

namespace vbs {

enum class OpCode : unsigned char {
#define VBS_ENUM(name, ...) name,
    VBS_OPCODES(VBS_ENUM)
#undef VBS_ENUM
};

// What an operand holds.
enum class Role : unsigned char {
    _,         // unused
    Count,     // arguments or bounds on the stack (low 7 bits)
    Kind,      // VarKind (low 8 bits)
    Var,       // local slot, global, field or name index, as Kind says
    Slot,      // local slot
    Global,    // global index
    Fallback,  // local slot for a name no global turned up for, or -1
    Const,     // constant index
    Name,      // name index
    Proc,      // procedure index
    Builtin,   // built-in function index
    Member,    // member index of the own class
    Class,     // class index
    Cache,     // inline cache slot
    Invoke,    // Invoke
    Folded,    // the opcode of the instruction folded in
    CmpOp,     // CmpOp
    Literals,  // CmpFlags: which side was a literal
    Target,    // instruction index to jump to
    Hidden,    // hidden local slot
    Preserve,  // 1 to keep the elements
    Error,     // error number
    Mode,      // On Error form
    Raw,       // kRawStore or 0
};

struct OpInfo {
    const char* name;
    const char* pops;  // as the table writes it
    int pushes;
    Role a, b, c, d;
};

inline constexpr OpInfo kOpInfo[] = {
#define VBS_INFO(name, pops, pushes, a, b, c, d) {#name, #pops, pushes, Role::a, Role::b, Role::c, Role::d},
    VBS_OPCODES(VBS_INFO)
#undef VBS_INFO
};

constexpr const OpInfo& opInfo(OpCode op) { return kOpInfo[static_cast<int>(op)]; }
inline const char* opName(OpCode op) { return opInfo(op).name; }

// Where a variable lives.
enum VarKind : unsigned char { vkLocal, vkGlobal, vkField, vkOuter, vkName };
// Added to the c operand of SetVar and StoreIndex: store the value as it is,
// object or not (used for hidden copies of ByRef array elements).
constexpr int kRawStore = 0x100;
// Added to the a operand of StoreIndex: a Set assignment.
constexpr int kSetElement = 0x80;
constexpr int kCountMask = 0x7f;

}  // namespace vbs
