/*
 * Runs compiled procedures on a value stack made of segments that never move, so ByRef references
 * and global slots stay valid while the stack grows. `run` executes one dispatch loop; a script
 * procedure called from script code only pushes a Frame and carries on in the same loop, while
 * `callProc` (used by C++ callers, `New` and `Execute`/`Eval`) nests a new loop on the native
 * stack. Frames live in chunks that never move, are linked through their caller pointer, and each
 * `pushFrame` must be paired with a `popFrame`, which also restores `sp_` and the segment. Errors
 * caught in `run` unwind frames until one has resume-next set, then execution resumes at that
 * frame's next line. Array locks in `locks_` record the call depth, so the locks of failed calls
 * are released with them.
 */
#include "vbscript/Vm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vbscript/ByteString.h"
#include "vbscript/ClassInstance.h"
#include "vbscript/Coerce.h"
#include "vbscript/Compiler.h"
#include "vbscript/Operators.h"
#include "vbscript/Parser.h"
#include "vbscript/builtins/Builtins.h"
#include "vbscript/objects/ErrObject.h"
#include "vbscript/objects/ObjectLibrary.h"
#include "vbscript/objects/WScriptObject.h"

namespace vbs {
namespace {

// The value stack grows in segments that never move (ByRef references point
// into them); a frame that does not fit in the current one starts the next.
constexpr std::size_t kFirstSegment = 1u << 12;
// Segments after the first hold at least this many Values, or more when one frame alone needs
// more.
constexpr std::size_t kSegment = 1u << 16;
// Extra slots added to every frame's need (locals plus maxStack) before checking whether the frame
// fits in the current segment.
constexpr std::size_t kFrameSlack = 8;
constexpr std::size_t kMaxElements = 1u << 26;  // 1 GiB of Values

// Follows a Ref first. Boolean is answered directly and Null counts as False instead of raising.
// Any other value goes through resolveDefault, so an object yields its default member, and then
// through toBool.
bool truthy(const Value& v0)
{
    const Value& v = v0.deref();
    if (v.tag == Tag::Boolean) return v.b;
    if (v.isNull()) return false;
    return toBool(resolveDefault(v));
}

// Only Integer and Long take the integer fast paths; Byte and Boolean take the general operators.
bool isInt(const Value& v) { return v.tag == Tag::Integer || v.tag == Tag::Long; }
std::int64_t intVal(const Value& v) { return v.tag == Tag::Integer ? v.i : v.l; }

// dst holds a number, so its fields can be overwritten in place.
inline void setInt(Value& dst, std::int64_t r, bool allowInteger)
{
    if (allowInteger && r >= -32768 && r <= 32767) {
        dst.tag = Tag::Integer;
        dst.i = static_cast<std::int16_t>(r);
    } else if (r >= INT32_MIN && r <= INT32_MAX) {
        dst.tag = Tag::Long;
        dst.l = static_cast<std::int32_t>(r);
    } else {
        dst.tag = Tag::Double;
        dst.d = static_cast<double>(r);
    }
}

// Integer, Long and Double fast paths; false means take the general route.
// Forced inline: in the big dispatch loop GCC would otherwise call it.
[[gnu::always_inline]] inline bool fastArith(OpCode op, Value& a, const Value& b)
{
    // Both operands are at most 32 bits wide, so the 64-bit sum, difference or product cannot
    // overflow and setInt can choose the type. The result stays Integer only when both sides are
    // Integer: Integer 5 + Long 3 gives Long 8.
    if (isInt(a) && isInt(b)) {
        std::int64_t x = intVal(a), y = intVal(b);
        bool narrow = a.tag == Tag::Integer && b.tag == Tag::Integer;
        switch (op) {
        case OpCode::Add: setInt(a, x + y, narrow); return true;
        case OpCode::Sub: setInt(a, x - y, narrow); return true;
        case OpCode::Mul: setInt(a, x * y, narrow); return true;
        // Every other opcode falls back to the caller's general operator.
        default: return false;
        }
    }
    // Only a Double on the left is handled here. Integer + Double, with the integer first, goes
    // the general route.
    if (a.tag == Tag::Double && (b.tag == Tag::Double || isInt(b))) {
        double y = b.tag == Tag::Double ? b.d : static_cast<double>(intVal(b));
        // Any opcode other than Add, Sub or Mul yields NaN, so the finiteness check below rejects
        // it.
        double r = op == OpCode::Add ? a.d + y : op == OpCode::Sub ? a.d - y : op == OpCode::Mul ? a.d * y : NAN;
        // An infinite or NaN result leaves `a` untouched and returns false, so the general
        // operator sees the original operands.
        if (!std::isfinite(r)) return false;
        a.d = r;
        return true;
    }
    return false;
}

// Gives a three-way result (-1, 0, 1) for mixes of Integer, Long and Double. Any other pair, such
// as strings, Empty, Null, Boolean or Byte, sets ok to false so the caller uses the full
// comparison.
inline int cmpFast(const Value& a, const Value& b, bool& ok)
{
    ok = true;
    // The `>` comparison yields 1 or 0, which together with the `<` test gives -1, 0 or 1.
    if (isInt(a) && isInt(b)) return intVal(a) < intVal(b) ? -1 : intVal(a) > intVal(b);
    if ((a.tag == Tag::Double || isInt(a)) && (b.tag == Tag::Double || isInt(b))) {
        double x = a.tag == Tag::Double ? a.d : static_cast<double>(intVal(a));
        double y = b.tag == Tag::Double ? b.d : static_cast<double>(intVal(b));
        return x < y ? -1 : x > y;
    }
    ok = false;
    return 0;
}

// Turns cmpFast's three-way result into the Boolean for one comparison operator. An unknown
// operator gives false.
inline bool cmpResult(CmpOp op, int c)
{
    switch (op) {
    case CmpOp::Eq: return c == 0;
    case CmpOp::Ne: return c != 0;
    case CmpOp::Lt: return c < 0;
    case CmpOp::Gt: return c > 0;
    case CmpOp::Le: return c <= 0;
    case CmpOp::Ge: return c >= 0;
    }
    return false;
}

// The number of indexes must equal the number of dimensions, and each index goes through toLong
// and must lie in 0..upper. The first index varies fastest. With uppers {2,3}, index (1,2) gives
// offset 1*1 + 2*3 = 7.
std::size_t elementOffset(const ArrayObj& a, Args args)
{
    if (static_cast<std::size_t>(args.count) != a.dims()) raise(err::Subscript);
    std::size_t offset = 0, scale = 1;
    for (std::size_t k = 0; k < a.dims(); ++k) {
        std::int32_t i = toLong(args[static_cast<int>(k)]);
        if (i < 0 || i > a.upper[k]) raise(err::Subscript);
        offset += static_cast<std::size_t>(i) * scale;
        scale *= static_cast<std::size_t>(a.upper[k]) + 1;
    }
    return offset;
}

// Reads n upper bounds from the stack. A bound of -1 is allowed and gives an empty dimension,
// while anything below -1 raises Subscript. The element count is checked against kMaxElements
// after each dimension, so the running product never grows large enough to overflow. For example,
// (9, -1) gives 10 * 0 = 0 elements.
std::vector<std::int32_t> readBounds(Value* at, int n)
{
    std::vector<std::int32_t> bounds;
    std::size_t total = 1;
    for (int k = 0; k < n; ++k) {
        std::int32_t u = toLong(at[k]);
        if (u < -1) raise(err::Subscript);
        bounds.push_back(u);
        total *= static_cast<std::size_t>(u) + 1;
        if (total > kMaxElements) raise(err::OutOfMemory);
    }
    return bounds;
}

// Column-major: ReDim Preserve only changes the last bound, so the old
// elements keep their offsets.
ArrayObj* preserved(const ArrayObj& old, std::vector<std::int32_t> bounds)
{
    // The dimension count must match, except that an array with no dimensions may take any shape.
    if (old.dims() != bounds.size() && old.dims() != 0) raise(err::Subscript);
    for (std::size_t k = 0; k + 1 < old.dims(); ++k)
        if (old.upper[k] != bounds[k]) raise(err::Subscript);
    // Because the first index is fastest, changing only the last bound appends or cuts at the end
    // of the flat list. Uppers {2,4} to {2,6} copy all 15 old items into the first 15 of 21, and
    // the rest stay Empty.
    ArrayObj* fresh = ArrayObj::make(std::move(bounds));
    std::size_t n = std::min(fresh->items.size(), old.items.size());
    for (std::size_t i = 0; i < n; ++i) fresh->items[i] = old.items[i];
    return fresh;
}

#if VBS_CHECKED
// A frame's operand stack outgrew what the compiler sized it for (or fell
// into its locals): the frame would overwrite its neighbours.
[[noreturn, gnu::noinline]] void stackCheckFailed(const Proc& p, std::size_t pc, std::ptrdiff_t depth)
{
    // Reports the failure and aborts the process instead of raising a script error, because
    // neighbouring frames may already be overwritten.
    std::fprintf(stderr, "vbscript: operand stack depth %td outside 0..%d in %s before instruction %zu\n", depth,
                 p.maxStack, u16ToAscii(p.name).c_str(), pc);
    std::abort();
}
#endif

}  // namespace

// The first segment is small (4096 Values). Later segments are allocated only when a frame does
// not fit.
Vm::Vm(Runtime& rt, Host& host, const std::atomic<bool>& stop, const HostInfo& info)
    : rt_(rt), host_(host), stop_(stop), info_(info), sp_(nullptr)
{
    segments_.push_back({std::make_unique<Value[]>(kFirstSegment), kFirstSegment});
    sp_ = segments_.front().values.get();
    segEnd_ = sp_ + kFirstSegment;
    errHolder_ = std::make_unique<ErrObject>();
    err_ = errHolder_.get();
    // The Err object is now owned by the errObj_ Value. err_ keeps a raw pointer for record and
    // clear, and that pointer stays valid while errObj_ holds its reference.
    errObj_ = Value::object(errHolder_.release());  // the Value now owns it
    wscript_ = makeWScript(*this);
}

Vm::~Vm() { popTo(segments_.front().values.get()); }

Value Vm::errValue() { return errObj_; }
Value Vm::wscriptValue() { return wscript_; }

// Frees objects that keep each other alive. Globals are emptied once, and then every tracked
// object drops the Values it holds. tearingDown_ is set only for the length of this work.
void Vm::breakCycles()
{
    tearingDown_ = true;
    // What Class_Terminate code kept storing into globals goes silently now.
    rt_.globals.releaseValues(1);
    // A snapshot is needed because dropping held values can free other objects and remove them
    // from tracked_ while the loop runs.
    std::vector<Object*> alive(tracked_.begin(), tracked_.end());
    for (Object* obj : alive) {
        if (!tracked_.count(obj)) continue;  // freed while emptying another
        // The reference held here keeps obj alive while its own values are dropped, even when they
        // were the only thing referring back to it.
        Value keep = Value::object(obj);
        obj->dropHeldValues();
    }
    tearingDown_ = false;
}

// Throws StopScript, not a ScriptError, so On Error Resume Next cannot catch it. run's catch-all
// unwinds every frame instead.
void Vm::checkStop() const
{
    if (stopRequested()) throw StopScript{};
}

// nativeStackExhausted reports false while stackBase_ is still zero, so the limit applies only to
// code that runs under runMain.
void Vm::runMain(Proc& main)
{
    // The stack grows down on every platform we build for.
    stackBase_ = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    callProc(main, sp_, 0, nullptr);
}

bool Vm::nativeStackExhausted() const
{
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // The native stack used is the distance from the base recorded in runMain down to the current
    // frame. It is compared against stackBudget.
    return stackBase_ && here < stackBase_ && stackBase_ - here > stackBudget;
}

// Moves the stack into the next segment and keeps allocated segments for reuse. A segment that is
// too small is replaced. For example, a need of 70000 Values exceeds 65536, so the segment gets
// 70000 slots.
void Vm::enterSegment(std::size_t need)
{
    std::size_t next = segment_ + 1;
    std::size_t size = std::max(need, kSegment);
    // The next segment entry is created only the first time the stack reaches it.
    if (next == segments_.size()) segments_.push_back({});
    // Segments above the current one hold only Empty values: safe to replace.
    if (segments_[next].size < size) segments_[next] = {std::make_unique<Value[]>(size), size};
    segment_ = next;
    sp_ = segments_[next].values.get();
    segEnd_ = sp_ + segments_[next].size;
}

// Returns to the previous segment. sp_ is restored to the caller's saved top, which lies in that
// segment, not at its end.
void Vm::leaveSegment(Value* callerTop)
{
    --segment_;
    segEnd_ = segments_[segment_].values.get() + segments_[segment_].size;
    sp_ = callerTop;
}

// Inlined: a call costs little more than its instructions then.
[[gnu::always_inline]] inline Vm::Frame& Vm::pushFrame(Proc& proc, Value* args, int argc, Object* me, Value* outer)
{
    // Raises on a wrong argument count, when the depth reaches recursionLimit, or when a stop was
    // requested. All three happen before any stack state changes.
    if (argc != proc.paramCount) raise(err::WrongArgCount);
    if (depth_ >= recursionLimit) raise(err::OutOfStack);
    checkStop();  // recursion without loops must stop too
    Value* callerTop = sp_;
    // When the arguments are exactly the top of the stack, they become the callee's first locals
    // without copying. A two-parameter call with its arguments at sp_-2 gets base = sp_-2.
    bool inPlace = argc > 0 && args + argc == sp_;
    Value* base = inPlace ? args : sp_;
    std::size_t need = static_cast<std::size_t>(proc.localCount + proc.maxStack) + kFrameSlack;
    // The frame needs locals, operand stack and slack. If that passes the end of the segment, the
    // whole frame moves to the next segment.
    bool switched = base + need > segEnd_;
    if (switched) enterSegment(need);
    if (!inPlace || switched) {
        // Arguments elsewhere (or in the old segment) are copied to the frame.
        base = sp_;
        for (int i = 0; i < argc; ++i) base[i] = args[i];
    }
    // A ByVal parameter that received a Ref gets a copy of the target, so writes in the callee
    // never reach the caller's variable.
    for (int i = 0; i < argc; ++i)
        if (proc.byVal[static_cast<std::size_t>(i)] && base[i].tag == Tag::Ref) base[i] = Value(*base[i].ref);
    // The operand stack starts directly above the locals. The depth checks and handleError measure
    // from here.
    sp_ = base + proc.localCount;
    // Frames sit in fixed chunks that never move, so Frame references held by run and callProc
    // stay valid while more frames are pushed.
    if (frameCount_ == frameChunks_.size() * kFrameChunk)
        frameChunks_.push_back(std::make_unique<Frame[]>(kFrameChunk));
    Frame& f = frameChunks_[frameCount_ / kFrameChunk][frameCount_ % kFrameChunk];
    ++frameCount_;
    f = Frame{&proc, base, me, outer, false, top_, switched, callerTop, nullptr, 0};
    // top_ always points at the innermost frame. callerFrame and scopeOfCaller read it.
    top_ = &f;
    ++depth_;
    return f;
}

// The result comes from the procedure's result slot when it has one. Otherwise it is the value
// left above the locals, if any; otherwise it is Empty.
[[gnu::always_inline]] inline Value Vm::popFrame(Frame& f, bool wantResult)
{
    Value result;
    if (wantResult) {
        if (f.proc->resultSlot >= 0)
            result = std::move(f.base[f.proc->resultSlot]);
        else if (sp_ > f.base + f.proc->localCount)
            result = std::move(sp_[-1]);
    }
    // The frame is unlinked before its values are released, so code run by releasing them sees the
    // caller as the top frame.
    top_ = f.caller;
    --depth_;
    --frameCount_;
    // Releasing locals may run Class_Terminate, which pushes frames of its
    // own into this frame's slot; so read it first.
    Value* base = f.base;
    bool switched = f.switched;
    Value* callerTop = f.callerTop;
    // A fixed array's flag must not stay behind for the next frame's local
    // in this slot (it would refuse every store with error 10).
    if (f.proc->fixedLocals)
        for (int i = 0; i < f.proc->localCount; ++i) base[i].flags = 0;
    // Releases the frame's locals and any operand values still on the stack.
    popTo(base);
    // A frame that started a new segment returns the stack to the caller's segment and its saved
    // top.
    if (switched) leaveSegment(callerTop);
    return result;
}

// run returns when Return reaches this entry frame. If run throws, the guard pops the frame
// without a result so that sp_, depth_ and the frame count recover before the exception goes on.
Value Vm::callProc(Proc& proc, Value* args, int argc, Object* me, Value* outer)
{
    // Only calls from C++ nest the dispatch loop and use native stack.
    if (nativeStackExhausted()) raise(err::OutOfStack);
    Frame& f = pushFrame(proc, args, argc, me, outer);
    struct Guard {
        Vm& vm;
        Frame& f;
        bool done = false;
        ~Guard()
        {
            if (!done) vm.popFrame(f, false);
        }
    } guard{*this, f};
    run(f);
    guard.done = true;
    return popFrame(f, true);
}

// Only the first location recorded sticks, so an error keeps the line where it was first located.
// upper_bound finds the first entry past pc, and the entry before it covers pc. With entries at
// pcs 0, 5 and 9, pc 7 maps to the entry at 5. A pc before the first entry leaves the line unset.
void Vm::locate(ScriptError& e, const Proc& p, std::size_t pc) const
{
    if (e.line) return;
    auto it = std::upper_bound(p.lines.begin(), p.lines.end(), pc,
                               [](std::size_t x, const LineEntry& l) { return x < l.pc; });
    if (it == p.lines.begin()) return;
    --it;
    e.line = it->line;
    e.column = it->column;
}

// Resolves a variable reference by kind. A name not resolved at compile time is looked up at run
// time: a global variable gives its slot, any other global kind raises IllegalAssign, a fallback
// local is used when given, and otherwise Undefined is raised whatever optionExplicit says.
Value& Vm::varRef(Frame& f, int kind, int index, int fallback)
{
    switch (kind) {
    case vkLocal: return f.base[index].deref();
    case vkGlobal: return rt_.globals.at(index);
    case vkField: return static_cast<ClassInstance*>(f.me)->fields[static_cast<std::size_t>(index)];
    case vkOuter: return f.outer[index].deref();
    default: break;
    }
    const std::u16string& n = f.proc->names[static_cast<std::size_t>(index)];
    auto it = rt_.names.find(n);
    if (it != rt_.names.end() && it->second.kind == GlobalName::Var) return rt_.globals.at(it->second.index);
    if (it != rt_.names.end()) raise(err::IllegalAssign);
    if (fallback >= 0) return f.base[fallback].deref();
    raise(err::Undefined);
}

// Reading a name resolved at run time. A global procedure is called with no arguments and its
// result is the value. A class name raises TypeMismatch. An unknown name without a fallback local
// reads as Empty unless Option Explicit is on.
Value Vm::loadName(Frame& f, const Instr& in)
{
    const std::u16string& n = f.proc->names[static_cast<std::size_t>(in.b)];
    auto it = rt_.names.find(n);
    if (it != rt_.names.end()) {
        switch (it->second.kind) {
        case GlobalName::Var: return rt_.globals.at(it->second.index);
        case GlobalName::Const: return it->second.value;
        case GlobalName::Proc: return callProc(*rt_.procs[static_cast<std::size_t>(it->second.index)], sp_, 0, nullptr);
        case GlobalName::Class: raise(err::TypeMismatch);
        }
    }
    if (in.d >= 0) return f.base[in.d].deref();
    if (!rt_.optionExplicit) return Value();
    raise(err::Undefined);
}

// An object is replaced by its default value before the flags check. Any flag, fixed or lock,
// refuses the store with ArrayFixed.
void Vm::storeLet(Value& target, Value v)
{
    if (v.tag == Tag::Object) v = resolveDefault(v);
    if (target.flags) raise(err::ArrayFixed);
    target = std::move(v);
}

// Only lock counts refuse Set. The fixed-array bit alone does not: flags 1 passes, but flags 3
// (fixed plus one lock) raises.
void Vm::storeSet(Value& target, Value v)
{
    if (!v.isObject()) raise(err::ObjectRequired);
    if (target.flags >= Value::kLockUnit) raise(err::ArrayFixed);
    target = std::move(v);
}

// An array yields a copy of the element. An object calls its default member with Get, and `keep`
// holds a reference so the object survives even if that member clears the variable that held it.
// Nothing raises ObjectRequired, and anything else raises TypeMismatch.
Value Vm::index(const Value& target0, Args args)
{
    const Value& target = target0.deref();
    if (target.isArray()) return target.a->items[elementOffset(*target.a, args)];
    if (target.isObject()) {
        if (!target.o) raise(err::ObjectRequired);
        Value keep = target;
        Value result;
        target.o->invoke(Object::kDefaultMember, Invoke::Get, args, result);
        return result;
    }
    raise(err::TypeMismatch);
}

void Vm::storeElement(Value& target, Args indexes, Value v, bool isSet)
{
    if (target.isArray()) {
        if (isSet && !v.isObject()) raise(err::ObjectRequired);
        if (!isSet && v.isObject()) v = resolveDefault(v);
        // Copy on write: a shared array is cloned before the store. The move assignment swaps
        // flags with a fresh Value, which would lose the variable's fixed and lock bits, so they
        // are saved and put back.
        if (target.a->refs > 1) {
            std::uint8_t flags = target.flags;
            target = Value::array(target.a->clone());
            target.flags = flags;
        }
        target.a->items[elementOffset(*target.a, indexes)] = std::move(v);
        return;
    }
    if (target.isObject() && target.o) {
        // Holds the object alive while its default member runs, since the member may reassign the
        // variable.
        Value keep = target;
        // Arguments for the default member: the indexes, then the value.
        std::vector<Value> args(indexes.items, indexes.items + indexes.count);
        args.push_back(std::move(v));
        Value result;
        keep.o->invoke(Object::kDefaultMember, isSet ? Invoke::Set : Invoke::Let,
                       Args{args.data(), static_cast<int>(args.size())}, result);
        return;
    }
    raise(target.isObject() ? err::ObjectRequired : err::TypeMismatch);
}

// Arrays are walked by ArrayEnumerator. Objects supply their own enumerator, and one that gives
// none counts as not a collection.
std::unique_ptr<Enumerator> Vm::enumerate(const Value& c0)
{
    const Value& c = c0.deref();
    if (c.isArray()) return std::make_unique<ArrayEnumerator>(c);
    if (c.isObject() && c.o) {
        auto e = c.o->enumerate();
        if (e) return e;
    }
    if (c.isObject() && !c.o) raise(err::ObjectRequired);
    raise(err::NotCollection);
}

void Vm::member(Frame& f, const Instr& in)
{
    // The stack holds the object, then in.a arguments, plus one more for the assigned value when
    // the call is Let or Set.
    Invoke kind = static_cast<Invoke>(in.d);
    int argc = in.a + (kind == Invoke::Let || kind == Invoke::Set ? 1 : 0);
    Value* objSlot = sp_ - argc - 1;
    const Value& o = objSlot->deref();
    if (!o.isObject() || !o.o) raise(err::ObjectRequired);
    // Each instruction has its own cache of (class key, member id). A lookup happens only when the
    // object's class differs from the cached one or has no key, and a null key is never reused.
    auto& cache = f.proc->caches[in.c];
    const void* key = o.o->classKey();
    if (cache.first != key || !key) {
        int id = o.o->memberId(f.proc->names[static_cast<std::size_t>(in.b)]);
        if (id == Object::kNoMember) raise(err::NoSuchMember);
        cache = {key, id};
    }
    Value result;
    o.o->invoke(cache.second, kind, Args{objSlot + 1, argc}, result);
    // The object and its arguments are replaced by the single result.
    popTo(objSlot);
    push(std::move(result));
}

// The member index was resolved at compile time, so the call goes straight to the instance's own
// member with no name lookup.
void Vm::callMe(Frame& f, const Instr& in)
{
    auto* me = static_cast<ClassInstance*>(f.me);
    Value* args = sp_ - in.a;
    Value result;
    me->invokeMember(in.b, static_cast<Invoke>(in.c), Args{args, in.a}, result);
    popTo(args);
    push(std::move(result));
}

// Resolves the name at call time. A global procedure is called with the arguments in place, a
// global variable is indexed with them, and anything else raises Undefined under Option Explicit
// or TypeMismatch otherwise.
void Vm::callName(Frame& f, const Instr& in)
{
    const std::u16string& n = f.proc->names[static_cast<std::size_t>(in.b)];
    Value* args = sp_ - in.a;
    auto it = rt_.names.find(n);
    Value result;
    if (it != rt_.names.end() && it->second.kind == GlobalName::Proc) {
        result = callProc(*rt_.procs[static_cast<std::size_t>(it->second.index)], args, in.a, nullptr);
    } else if (it != rt_.names.end() && it->second.kind == GlobalName::Var) {
        result = index(rt_.globals.at(it->second.index), Args{args, in.a});
    } else {
        raise(rt_.optionExplicit ? err::Undefined : err::TypeMismatch);
    }
    popTo(args);
    push(std::move(result));
}

// The stack holds start, limit and step, with step on top. Limit and step are kept in the hidden
// locals in.c and in.c+1, and the counter gets start through storeLet. If start is already past
// the limit in the step's direction, the loop is skipped by jumping to in.d. `For i = 5 To 1` has
// step 1, so it compares 5 > 1 and skips. A step of 0 counts as upward.
void Vm::forInit(Frame& f, const Instr& in, std::size_t& pc)
{
    Value start = toNumeric(sp_[-3]), limit = toNumeric(sp_[-2]), step = toNumeric(sp_[-1]);
    if (start.isNull() || limit.isNull() || step.isNull()) raise(err::InvalidNull);
    popTo(sp_ - 3);
    Value& var = varRef(f, in.a, in.b, -1);
    storeLet(var, start);
    f.base[in.c] = limit;
    f.base[in.c + 1] = step;
    bool up = toDouble(step) >= 0;
    int c = compareValues(start, limit, 0);
    if (up ? c > 0 : c < 0) pc = static_cast<std::size_t>(in.d);
}

// Globals and locals are reached directly. Other kinds go through varRef.
void Vm::forNext(Frame& f, const Instr& in, std::size_t& pc)
{
    Value& var = in.a == vkLocal    ? f.base[in.b].deref()
                 : in.a == vkGlobal ? rt_.globals.at(in.b)
                                    : varRef(f, in.a, in.b, -1);
    const Value& limit = f.base[in.c];
    const Value& step = f.base[in.c + 1];
    if (step.isEmpty()) raise(err::ForNotInit);  // the For line failed under On Error Resume Next
    // Integer counter, limit and step: the common case, done here.
    if (isInt(var) && isInt(limit) && step.tag == Tag::Integer) {
        std::int64_t next = intVal(var) + step.i;
        setInt(var, next, var.tag == Tag::Integer);
        if (step.i >= 0 ? next <= intVal(limit) : next >= intVal(limit)) {
            checkStop();
            pc = static_cast<std::size_t>(in.d);
        }
        return;
    }
    // Any other mix falls back to opAdd and the full comparison.
    if (!fastArith(OpCode::Add, var, step)) var = opAdd(var, step);
    bool ok;
    int c = cmpFast(var, limit, ok);
    if (!ok) c = compareValues(var, limit, 0);
    // The direction is decided again on every pass from the stored step.
    bool up = step.tag == Tag::Integer ? step.i >= 0 : toDouble(step) >= 0;
    if (up ? c <= 0 : c >= 0) {
        checkStop();
        pc = static_cast<std::size_t>(in.d);
    }
}

void Vm::forEachInit(Frame& f, const Instr& in, std::size_t& pc)
{
    // The enumerator is kept in an EnumHolder object in the hidden local in.c, so it lives as a
    // Value and is released with the frame.
    auto e = enumerate(sp_[-1]);
    pop();
    f.base[in.c] = makeObject<EnumHolder>(std::move(e));
    (void)pc;
}

void Vm::forEachNext(Frame& f, const Instr& in, std::size_t& pc)
{
    // Empty when the For Each line failed under On Error Resume Next: the
    // body has run once, and Next fails (resuming past the loop).
    const Value& slot = f.base[in.c];
    auto* holder = slot.isObject() ? static_cast<EnumHolder*>(slot.o) : nullptr;
    if (!holder) raise(err::NotCollection);
    Value item;
    // An exhausted enumerator ends the loop by jumping to in.d.
    if (!holder->e->next(item)) {
        pc = static_cast<std::size_t>(in.d);
        return;
    }
    Value& var = varRef(f, in.a, in.b, -1);
    // The item is moved in directly, without the Let or Set checks of storeLet and storeSet.
    var = std::move(item);
    checkStop();
}

// Dim with bounds makes a fixed array. Dim with none makes a dynamic array with no dimensions.
// ReDim refuses fixed or locked variables. With Preserve (in.d) it keeps the elements of an
// existing array, and otherwise it builds a fresh one.
void Vm::dimArray(Frame& f, const Instr& in, bool redim)
{
    Value* at = sp_ - in.a;
    std::vector<std::int32_t> bounds = readBounds(at, in.a);
    popTo(at);
    Value& var = varRef(f, in.c, in.b, -1);
    if (!redim) {
        var = Value::array(ArrayObj::make(std::move(bounds)));
        if (in.a > 0) var.flags = Value::kFixedArray;
        return;
    }
    if (var.flags) raise(err::ArrayFixed);
    if (in.d && var.isArray())
        var = Value::array(preserved(*var.a, std::move(bounds)));
    else
        var = Value::array(ArrayObj::make(std::move(bounds)));
}

// A locked array raises ArrayFixed. A fixed array keeps its bounds but gets new Empty elements. A
// dynamic array shrinks to no dimensions; make with no bounds yields one item (the product of no
// factors is 1), which the clear removes.
void Vm::erase(Frame& f, const Instr& in)
{
    Value& var = varRef(f, in.c, in.b, in.d);
    if (!var.isArray()) raise(err::TypeMismatch);
    if (var.flags >= Value::kLockUnit) raise(err::ArrayFixed);
    if (var.flags & Value::kFixedArray) {
        ArrayObj* fresh = ArrayObj::make(var.a->upper);
        var = Value::array(fresh);
        var.flags = Value::kFixedArray;
    } else {
        var = Value::array(ArrayObj::make({}));
        var.a->items.clear();
    }
}

Value Vm::newInstance(ClassInfo& cls)
{
    auto inst = std::make_unique<ClassInstance>(*this, cls);
    // An empty bound list is a plain field. The list {-1} makes a dynamic array field, and any
    // other list makes an array field of that shape.
    for (std::size_t i = 0; i < cls.fieldBounds.size(); ++i) {
        const auto& b = cls.fieldBounds[i];
        if (b.empty()) continue;
        if (b.size() == 1 && b[0] == -1)
            inst->fields[i] = Value::array(ArrayObj::make({}));
        else
            inst->fields[i] = Value::array(ArrayObj::make(b));
    }
    ClassInstance* raw = inst.get();
    // The Value takes ownership before Class_Initialize runs, so that code may copy Me. If
    // Class_Initialize throws, `v` releases the instance.
    Value v = Value::object(inst.release());  // refcount owns it
    if (cls.initialize) callProc(*cls.initialize, sp_, 0, raw);
    return v;
}

// A non-negative in.b is a class index fixed at compile time. Otherwise the name is looked up at
// run time, and a script class takes precedence over a built-in object of the same name.
void Vm::newObject(Frame& f, const Instr& in)
{
    int cls = in.b;
    if (cls < 0) {
        const std::u16string& name = f.proc->names[static_cast<std::size_t>(in.d)];
        auto it = rt_.names.find(name);
        if (it == rt_.names.end() || it->second.kind != GlobalName::Class) {
            auto builtin = newBuiltinObject(*this, name);
            if (!builtin) raise(err::ClassNotDefined);
            push(std::move(*builtin));
            return;
        }
        cls = it->second.index;
    }
    push(newInstance(*rt_.classes[static_cast<std::size_t>(cls)]));
}

// Records the error in Err and drops whatever the frame left on its operand stack, keeping its
// locals.
void Vm::handleError(Frame& f, ScriptError& e)
{
    err_->record(e);
    popTo(f.base + f.proc->localCount);
}

void Vm::run(Frame& entry)
{
    // Calls of script procedures stay in this loop: a new frame replaces
    // these four, and Return restores the caller's.
    Frame* fr = &entry;
    Proc* p = fr->proc;
    const Instr* code = p->code.data();
    Value* base = fr->base;
    std::size_t pc = 0;
    // The instruction being executed. Because pc is post-incremented, the failing instruction is
    // always at pc - 1.
    const Instr* inp = nullptr;
    // A macro, not a lambda: capturing these by reference would keep them
    // out of registers in the dispatch loop.
#define VBS_RESUME(to, at)     \
    do {                       \
        fr = (to);             \
        p = fr->proc;          \
        code = p->code.data(); \
        base = fr->base;       \
        pc = (at);             \
    } while (0)
    // The checked build looks at the stack depth before every instruction.
#if VBS_CHECKED
#define VBS_CHECK_STACK()                                                      \
    do {                                                                       \
        std::ptrdiff_t depth = sp_ - (base + p->localCount);                   \
        if (depth < 0 || depth > p->maxStack) stackCheckFailed(*p, pc, depth); \
    } while (0)
#else
#define VBS_CHECK_STACK() ((void)0)
#endif
    // Hot instructions jump straight to the next one's code (a dispatch
    // site each predicts better than one shared switch). Only from the end of
    // a case, where no local of the case is alive; the rest break to the switch.
#if defined(__GNUC__)
#define VBS_LABEL_ADDR(name, ...) &&op_##name,
    // Label addresses indexed by the opcode's numeric value, used by VBS_NEXT to jump directly.
    static void* const kOpLabels[] = {VBS_OPCODES(VBS_LABEL_ADDR)};
#undef VBS_LABEL_ADDR
#define VBS_CASE(name) \
    case OpCode::name: \
        op_##name:
#define VBS_NEXT                                              \
    do {                                                      \
        VBS_CHECK_STACK();                                    \
        inp = &code[pc++];                                    \
        goto* kOpLabels[static_cast<unsigned char>(inp->op)]; \
    } while (0)
#else
#define VBS_CASE(name) case OpCode::name:
#define VBS_NEXT break
#endif
    // The dispatch cases read as a table.
    // clang-format off
    for (;;) {
        // The outer loop re-enters the try block after an error is handled in a frame with
        // resume-next.
        try {
            for (;;) {
                VBS_CHECK_STACK();
                inp = &code[pc++];
                switch (inp->op) {
                VBS_CASE(PushConst) push(p->consts[static_cast<std::size_t>(inp->b)]); VBS_NEXT;
                VBS_CASE(PushEmpty) push(Value()); break;
                VBS_CASE(PushNothing) push(Value::nothing()); break;
                VBS_CASE(PushMe) push(me(*fr)); break;
                VBS_CASE(Pop) pop(); VBS_NEXT;
                VBS_CASE(LoadLocal) push(base[inp->b].deref()); VBS_NEXT;
                VBS_CASE(LoadGlobal) push(rt_.globals.at(inp->b)); VBS_NEXT;
                // Fast path: a non-object value stored to an unflagged variable is moved in
                // directly. Objects (which need their default value) and flagged variables go
                // through storeLet.
                VBS_CASE(StoreLocal) {
                    Value& dst = base[inp->b].deref();
                    Value& v = sp_[-1];
                    if (v.tag != Tag::Object && !dst.flags) dst = std::move(v);
                    else storeLet(dst, std::move(v));
                    pop();
                }
                VBS_NEXT;
                VBS_CASE(StoreGlobal) {
                    Value& dst = rt_.globals.at(inp->b);
                    Value& v = sp_[-1];
                    if (v.tag != Tag::Object && !dst.flags) dst = std::move(v);
                    else storeLet(dst, std::move(v));
                    pop();
                }
                VBS_NEXT;
                VBS_CASE(LoadVar)
                    if (inp->a == vkName) push(loadName(*fr, *inp));
                    else push(varRef(*fr, inp->a, inp->b, inp->d));
                    break;
                VBS_CASE(StoreVar) storeLet(varRef(*fr, inp->a, inp->b, inp->d), std::move(sp_[-1])); pop(); break;
                // With kRawStore the value goes in without the object check and without the lock
                // check.
                VBS_CASE(SetVar)
                    if (inp->c & kRawStore) varRef(*fr, inp->a, inp->b, inp->d) = std::move(sp_[-1]);
                    else storeSet(varRef(*fr, inp->a, inp->b, inp->d), std::move(sp_[-1]));
                    pop();
                    break;
                // The pointer stays valid because stack segments and global chunks never move.
                VBS_CASE(RefVar) push(Value::refTo(&varRef(*fr, inp->a, inp->b, inp->d))); VBS_NEXT;
                // The fast path reads a one-dimensional array straight from the stack slot; a Ref
                // there takes the general route. The element is copied out before the array value
                // is overwritten, because overwriting may free the array and its items.
                VBS_CASE(Index) {
                    Value* target = sp_ - inp->a - 1;
                    const Value& idx = sp_[-1];
                    if (inp->a == 1 && target->tag == Tag::Array && target->a->dims() == 1 &&
                        (idx.tag == Tag::Integer || idx.tag == Tag::Long)) {
                        std::int32_t i = idx.tag == Tag::Integer ? idx.i : idx.l;
                        ArrayObj* arr = target->a;
                        if (i < 0 || i > arr->upper[0]) raise(err::Subscript);
                        Value element = arr->items[static_cast<std::size_t>(i)];
                        pop();
                        *target = std::move(element);
                        break;
                    }
                    Value r = index(*target, Args{target + 1, inp->a});
                    popTo(target);
                    push(std::move(r));
                    break;
                }
                VBS_CASE(IndexVar) {
                    Value* args = sp_ - inp->a;
                    const Value& var = inp->c == vkLocal ? base[inp->b].deref() : varRef(*fr, inp->c, inp->b, inp->d);
                    const Value& idx = sp_[-1];
                    if (inp->a == 1 && var.tag == Tag::Array && var.a->dims() == 1 &&
                        (idx.tag == Tag::Integer || idx.tag == Tag::Long)) {
                        std::int32_t i = idx.tag == Tag::Integer ? idx.i : idx.l;
                        if (i < 0 || i > var.a->upper[0]) raise(err::Subscript);
                        // The index slot is reused for the result. It held an Integer or Long, so
                        // assignFresh can skip the release.
                        sp_[-1].assignFresh(var.a->items[static_cast<std::size_t>(i)]);  // the index held no payload
                        VBS_NEXT;  // only references and numbers are alive here
                    }
                    Value keep = var;  // the default member may reassign the variable
                    Value r = index(keep, Args{args, inp->a});
                    popTo(args);
                    push(std::move(r));
                }
                VBS_NEXT;
                // Two plain strings are appended in place, and appendStr copies first if the
                // buffer is shared. Odd-length byte strings and other types go through opConcat
                // and storeLet.
                VBS_CASE(ConcatTo) {
                    Value& dst = varRef(*fr, inp->a, inp->b, inp->d);
                    const Value& x = sp_[-1];
                    if (dst.isString() && x.isString() && !isOddByteString(dst) && !isOddByteString(x)) dst.appendStr(x.strView());
                    else storeLet(dst, opConcat(dst, x));
                    pop();
                    break;
                }
                VBS_CASE(StoreIndex) {
                    // in.a packs the index count with kSetElement, and in.c packs the variable
                    // kind in its low byte with kRawStore. Under kRawStore an object value is
                    // stored as Set.
                    int argc = inp->a & kCountMask;
                    Value* at = sp_ - argc - 1;
                    bool isSet = (inp->a & kSetElement) != 0 || ((inp->c & kRawStore) && sp_[-1].isObject());
                    int kind = inp->c & 0xff;
                    Value& var = kind == vkLocal ? base[inp->b].deref() : varRef(*fr, kind, inp->b, inp->d);
                    const Value& idx = *at;
                    // a(i) = v on an unshared one-dimensional array: store in place.
                    if (argc == 1 && var.tag == Tag::Array && var.a->refs == 1 && var.a->dims() == 1 &&
                        (idx.tag == Tag::Integer || idx.tag == Tag::Long) && !sp_[-1].isObject()) {
                        std::int32_t i = idx.tag == Tag::Integer ? idx.i : idx.l;
                        if (i < 0 || i > var.a->upper[0]) raise(err::Subscript);
                        var.a->items[static_cast<std::size_t>(i)] = std::move(sp_[-1]);
                    } else {
                        storeElement(var, Args{at, argc}, std::move(sp_[-1]), isSet);
                    }
                    popTo(at);
                }
                VBS_NEXT;
                VBS_CASE(CallProc) {
                    Value* args = sp_ - inp->a;
                    // The caller resumes at returnPc. callerArgs lets Return pop the arguments
                    // from the caller's stack.
                    fr->returnPc = pc;
                    Frame& callee = pushFrame(*rt_.procs[static_cast<std::size_t>(inp->b)], args, inp->a, nullptr, nullptr);
                    callee.callerArgs = args;
                    VBS_RESUME(&callee, 0);
                }
                VBS_NEXT;
                VBS_CASE(CallBuiltin) {
                    const Builtin& bi = builtinAt(inp->b);
                    // The argument count is checked against the builtin's range before the call.
                    if (inp->a < bi.minArgs || inp->a > bi.maxArgs) raise(err::WrongArgCount);
                    Value* args = sp_ - inp->a;
                    Value r = bi.fn(*this, Args{args, inp->a});
                    popTo(args);
                    push(std::move(r));
                    break;
                }
                VBS_CASE(CallName) callName(*fr, *inp); break;
                VBS_CASE(CallMe) callMe(*fr, *inp); break;
                VBS_CASE(Member) member(*fr, *inp); break;
                VBS_CASE(New) newObject(*fr, *inp); break;
                // Adds a constant to a local or a global in place when the fast path applies.
                // Otherwise it stores the result of opAdd through storeLet.
                VBS_CASE(IncVar) {
                    Value& v = inp->a == vkLocal ? base[inp->b].deref() : rt_.globals.at(inp->b);
                    const Value& k = p->consts[static_cast<std::size_t>(inp->d)];
                    if (!fastArith(OpCode::Add, v, k)) storeLet(v, opAdd(v, k));
                }
                VBS_NEXT;
                // Pushes a copy of the local and applies the constant operation to that copy; the
                // local itself is unchanged.
                VBS_CASE(LocalArith) {
                    push(base[inp->b].deref());
                    Value& a = sp_[-1];
                    const Value& k = p->consts[static_cast<std::size_t>(inp->d)];
                    OpCode arith = static_cast<OpCode>(inp->a);
                    OpCode op = arith == OpCode::AddConst ? OpCode::Add : arith == OpCode::SubConst ? OpCode::Sub : OpCode::Mul;
                    if (!fastArith(op, a, k)) a = op == OpCode::Add ? opAdd(a, k) : op == OpCode::Sub ? opSub(a, k) : opMul(a, k);
                }
                VBS_NEXT;
                VBS_CASE(AddConst) VBS_CASE(SubConst) VBS_CASE(MulConst) {
                    Value& a = sp_[-1];
                    const Value& k = p->consts[static_cast<std::size_t>(inp->b)];
                    OpCode op = inp->op == OpCode::AddConst ? OpCode::Add : inp->op == OpCode::SubConst ? OpCode::Sub : OpCode::Mul;
                    if (!fastArith(op, a, k)) a = op == OpCode::Add ? opAdd(a, k) : op == OpCode::Sub ? opSub(a, k) : opMul(a, k);
                }
                VBS_NEXT;
                VBS_CASE(Add) VBS_CASE(Sub) VBS_CASE(Mul) {
                    Value& a = sp_[-2];
                    if (!fastArith(inp->op, a, sp_[-1])) {
                        a = inp->op == OpCode::Add ? opAdd(a, sp_[-1]) : inp->op == OpCode::Sub ? opSub(a, sp_[-1]) : opMul(a, sp_[-1]);
                    }
                    pop();
                }
                VBS_NEXT;
// Binary operators without a fast path: the result replaces the left operand and the right one is
// popped.
#define VBS_BINARY(code, fn) \
    VBS_CASE(code) sp_[-2] = fn(sp_[-2], sp_[-1]); pop(); break;
                VBS_BINARY(Div, opDiv)
                VBS_BINARY(IntDiv, opIntDiv)
                VBS_BINARY(Mod, opMod)
                VBS_BINARY(Pow, opPow)
                VBS_BINARY(Concat, opConcat)
                VBS_BINARY(And, opAnd)
                VBS_BINARY(Or, opOr)
                VBS_BINARY(Xor, opXor)
                VBS_BINARY(Eqv, opEqv)
                VBS_BINARY(Imp, opImp)
#undef VBS_BINARY
                VBS_CASE(Is) sp_[-2] = Value::boolean(opIs(sp_[-2], sp_[-1])); pop(); break;
                VBS_CASE(Neg) sp_[-1] = opNeg(sp_[-1]); break;
                VBS_CASE(Not) sp_[-1] = opNot(sp_[-1]); break;
                // The fast compare handles numbers only. Everything else goes to opCompare, which
                // also receives in.c.
                VBS_CASE(Compare) {
                    bool ok;
                    int c = cmpFast(sp_[-2], sp_[-1], ok);
                    CmpOp op = static_cast<CmpOp>(inp->a);
                    if (ok) sp_[-2] = Value::boolean(cmpResult(op, c));
                    else sp_[-2] = opCompare(op, sp_[-2], sp_[-1], inp->c);
                    pop();
                    break;
                }
                VBS_CASE(CompareConst) {
                    const Value& k = p->consts[static_cast<std::size_t>(inp->d)];
                    bool ok;
                    int c = cmpFast(sp_[-1], k, ok);
                    CmpOp op = static_cast<CmpOp>(inp->a);
                    if (ok) sp_[-1] = Value::boolean(cmpResult(op, c));
                    else sp_[-1] = opCompare(op, sp_[-1], k, inp->c);
                    break;
                }
                // Falls through when the comparison holds and jumps to in.b when it fails. A
                // backward jump checks for a stop, so endless loops can be halted.
                VBS_CASE(CompareConstJump) {
                    const Value& k = p->consts[static_cast<std::size_t>(inp->d)];
                    bool ok;
                    int c = cmpFast(sp_[-1], k, ok);
                    CmpOp op = static_cast<CmpOp>(inp->a);
                    bool yes = ok ? cmpResult(op, c) : truthy(opCompare(op, sp_[-1], k, inp->c));
                    pop();
                    if (!yes) {
                        if (static_cast<std::size_t>(inp->b) < pc) checkStop();
                        pc = static_cast<std::size_t>(inp->b);
                    }
                }
                VBS_NEXT;
                VBS_CASE(CompareJump) {
                    bool ok;
                    int c = cmpFast(sp_[-2], sp_[-1], ok);
                    CmpOp op = static_cast<CmpOp>(inp->a);
                    bool yes;
                    if (ok) {
                        yes = cmpResult(op, c);
                    } else {
                        Value r = opCompare(op, sp_[-2], sp_[-1], inp->c);
                        yes = truthy(r);
                    }
                    pop();
                    pop();
                    if (!yes) {
                        if (static_cast<std::size_t>(inp->b) < pc) checkStop();
                        pc = static_cast<std::size_t>(inp->b);
                    }
                }
                VBS_NEXT;
                VBS_CASE(Jump)
                    if (static_cast<std::size_t>(inp->b) < pc) checkStop();
                    pc = static_cast<std::size_t>(inp->b);
                    VBS_NEXT;
                // The condition is popped, and the jump is taken when its truth matches the
                // opcode.
                VBS_CASE(JumpIfFalse)
                VBS_CASE(JumpIfTrue) {
                    bool t = truthy(sp_[-1]);
                    pop();
                    if (t == (inp->op == OpCode::JumpIfTrue)) {
                        if (static_cast<std::size_t>(inp->b) < pc) checkStop();
                        pc = static_cast<std::size_t>(inp->b);
                    }
                }
                VBS_NEXT;
                VBS_CASE(ForInit) forInit(*fr, *inp, pc); break;
                // ForNext leaves no locals of its own alive, so it may jump straight to the next
                // instruction.
                VBS_CASE(ForNext) forNext(*fr, *inp, pc); VBS_NEXT;
                VBS_CASE(ForEachInit) forEachInit(*fr, *inp, pc); break;
                VBS_CASE(ForEachNext) forEachNext(*fr, *inp, pc); break;
                // The Select value lives in local in.c. A Null or other non-Boolean result counts
                // as no match.
                VBS_CASE(CaseMatch) {
                    Value r = opCompare(CmpOp::Eq, base[inp->c], sp_[-1], inp->a);
                    sp_[-1] = Value::boolean(r.tag == Tag::Boolean && r.b);
                    break;
                }
                VBS_CASE(DimArray) dimArray(*fr, *inp, false); break;
                VBS_CASE(ReDim) dimArray(*fr, *inp, true); break;
                VBS_CASE(Erase) erase(*fr, *inp); break;
                // No break follows because raise does not return, which varRef relies on as well.
                VBS_CASE(Raise) raise(inp->b);
                // Mode 0 turns resume-next off and mode 2 leaves it unchanged; any other mode
                // turns it on. Every form clears Err.
                VBS_CASE(OnError)
                    if (inp->a != 2) fr->resumeNext = inp->a != 0;
                    err_->clear();
                    break;
                // Return in the entry frame leaves run, and callProc then pops the frame.
                // Otherwise the callee's frame and the arguments it was given are popped, the
                // result is pushed, and the caller resumes at returnPc.
                VBS_CASE(Return) {
                    if (fr == &entry) return;
                    Frame* caller = fr->caller;
                    Value* args = fr->callerArgs;
                    Value r = popFrame(*fr, true);
                    popTo(args);
                    push(std::move(r));
                    VBS_RESUME(caller, caller->returnPc);
                }
                VBS_NEXT;
                VBS_CASE(LockVar) lockArray(varRef(*fr, inp->a, inp->b, inp->d)); break;
                // Releases only the most recently taken lock.
                VBS_CASE(UnlockVar) unlockArrays(static_cast<std::size_t>(locks_.size() - 1)); break;
                }
            }
            // clang-format on
        } catch (ScriptError& e) {
            // Leave inner frames without a handler; the caller's call
            // instruction then counts as the failing one.
            locate(e, *p, pc - 1);
            // Frames without resume-next are popped one by one. locate fills the position only
            // while none has been recorded yet.
            while (!fr->resumeNext && fr != &entry) {
                Frame* caller = fr->caller;
                popFrame(*fr, false);
                VBS_RESUME(caller, caller->returnPc);
                locate(e, *p, pc - 1);
            }
            // Locks taken by the calls that failed go with them.
            unlockFrom(depth_);
            // With no handler even in the entry frame, the error leaves run, and callProc's guard
            // pops the entry frame.
            if (!fr->resumeNext) throw;
            handleError(*fr, e);
            // A For Each loop that never started resumes past its end.
            const Instr& failed = code[pc - 1];
            if (failed.op == OpCode::ForEachNext) {
                pc = static_cast<std::size_t>(failed.d);  // past the loop that never started
                continue;
            }
            // Resumes at the first line entry after the failing instruction. With entries at 0, 5
            // and 9 and a failure at 6, execution goes on at 9. A failure on the last line goes to
            // the procedure's final instruction.
            auto it = std::upper_bound(p->lines.begin(), p->lines.end(), pc - 1,
                                       [](std::size_t x, const LineEntry& l) { return x < l.pc; });
            pc = it == p->lines.end() ? p->code.size() - 1 : it->pc;
        } catch (...) {
            while (fr != &entry) {
                Frame* caller = fr->caller;
                popFrame(*fr, false);
                fr = caller;
            }
            unlockFrom(depth_);
            throw;
        }
    }
#undef VBS_RESUME
#undef VBS_CHECK_STACK
#undef VBS_CASE
#undef VBS_NEXT
}

// Outside a class, Me is a ScriptScope object that is created on first use and reused afterwards.
Value Vm::me(const Frame& f)
{
    if (f.me) return Value::object(f.me);
    if (scriptScope_.isEmpty()) scriptScope_ = makeObject<ScriptScope>(*this);
    return scriptScope_;
}

void Vm::lockArray(Value& var)
{
    // The count saturates past a hundred nested locks of one array; the
    // extra ones are kept as empty entries so releases stay paired.
    if (var.flags > 0xFF - Value::kLockUnit) {
        // Each entry records depth_, so unlockFrom can release the locks of calls that failed.
        locks_.push_back({nullptr, depth_});
        return;
    }
    var.flags = static_cast<std::uint8_t>(var.flags + Value::kLockUnit);
    locks_.push_back({&var, depth_});
}

// Releases the locks from position `from` on, innermost first.
void Vm::unlockArrays(std::size_t from)
{
    // Entries without a variable (saturated locks) are only popped.
    while (locks_.size() > from) {
        Value* var = locks_.back().var;
        if (var && var->flags >= Value::kLockUnit)
            var->flags = static_cast<std::uint8_t>(var->flags - Value::kLockUnit);
        locks_.pop_back();
    }
}

// Scans back from the newest entry while its depth is at least `depth`, then releases that tail.
void Vm::unlockFrom(int depth)
{
    std::size_t keep = locks_.size();
    while (keep > 0 && locks_[keep - 1].depth >= depth) --keep;
    unlockArrays(keep);
}

Vm::Frame* Vm::callerFrame() const { return top_; }

Scope Vm::scopeOfCaller() const
{
    Scope s;
    Frame* f = callerFrame();
    if (!f) return s;
    s.cls = f->me ? &static_cast<ClassInstance*>(f->me)->cls : nullptr;
    // Top level means the main procedure with no outer frame and no Me, and keeps the default
    // Scope. Any other caller is non-global and reaches that caller's procedure as its outer
    // scope, but only when the caller is not itself nested code.
    bool atTop = f->proc->name == u"<main>" && !f->outer && !f->me;
    if (!atTop) {
        s.global = false;
        s.outer = f->outer ? nullptr : f->proc;
    }
    return s;
}

// Parse and compile errors become script errors that carry only their number. A global execution
// compiles against the default scope with no Me. A local one passes the caller's Me and, when the
// code reaches the caller's variables, the caller's frame base.
void Vm::executeCode(std::u16string_view code, bool global)
{
    Program prog;
    try {
        prog = parseProgram(code);
    } catch (const CompileError& ce) {
        throw ScriptError{ce.number, {}, {}};
    }
    Scope s = global ? Scope{} : scopeOfCaller();
    Frame* f = callerFrame();
    Proc* main;
    try {
        main = compileProgram(rt_, prog, s);
    } catch (const CompileError& ce) {
        throw ScriptError{ce.number, {}, {}};
    }
    Object* me = global || !f ? nullptr : f->me;
    Value* outer = s.outer ? f->base : nullptr;
    callProc(*main, sp_, 0, me, outer);
}

// Compiles the expression against the caller's scope and runs it as a procedure, passing the
// caller's Me and frame base. The procedure's result is the value of the expression.
Value Vm::evalCode(std::u16string_view code)
{
    ExprPtr e;
    try {
        e = parseExpression(code);
    } catch (const CompileError& ce) {
        throw ScriptError{ce.number, {}, {}};
    }
    Scope s = scopeOfCaller();
    Frame* f = callerFrame();
    Proc* proc;
    try {
        proc = compileExpression(rt_, *e, s);
    } catch (const CompileError& ce) {
        throw ScriptError{ce.number, {}, {}};
    }
    Value* outer = s.outer ? f->base : nullptr;
    return callProc(*proc, sp_, 0, f ? f->me : nullptr, outer);
}

// The name table is keyed in lower case. Only a global procedure can be referenced; anything else
// raises InvalidCall.
Value Vm::makeProcRef(std::u16string_view name)
{
    auto it = rt_.names.find(toLower(name));
    if (it == rt_.names.end() || it->second.kind != GlobalName::Proc) raise(err::InvalidCall);
    return makeObject<ProcRef>(*this, *rt_.procs[static_cast<std::size_t>(it->second.index)]);
}

// A negative argument reseeds from its single-precision bit pattern. Zero leaves the seed
// unchanged and so repeats the last number. A positive argument advances the sequence. The seed
// stays within 24 bits, so dividing by 2^24 gives a result in [0, 1).
double Vm::rnd(double arg)
{
    // The classic 24-bit linear congruential generator of the language.
    if (arg < 0) {
        float f = static_cast<float>(arg);
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        rndSeed_ = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    if (arg != 0) rndSeed_ = (rndSeed_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    lastRnd_ = rndSeed_ / 16777216.0;
    return lastRnd_;
}

// Keeps the seed's low 8 bits and replaces bits 8 to 23 with 16 bits folded from the high half of
// the argument's double bit pattern.
void Vm::randomize(double seed, bool useTimer)
{
    (void)useTimer;
    std::uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    std::uint32_t hi = static_cast<std::uint32_t>(bits >> 32);
    hi ^= hi >> 16;
    rndSeed_ = (rndSeed_ & 0xFF) | ((hi & 0xFFFF) << 8);
}

}  // namespace vbs
