// The compiler's operand stack estimate: frames are sized by it, so it must
// never fall short of what the code really pushes.
#include <gtest/gtest.h>

#include <atomic>

#include "TestHost.h"
#include "vbscript/Bytecode.h"
#include "vbscript/Compiler.h"
#include "vbscript/Parser.h"
#include "vbscript/Runtime.h"
#include "vbscript/Vm.h"

namespace {

// Returns maxStack for the main procedure compiled from source with an empty scope.
int mainStackDepth(const std::u16string& source)
{
    vbs::Runtime rt;
    vbs::Program prog = vbs::parseProgram(source);
    return vbs::compileProgram(rt, prog, vbs::Scope{})->maxStack;
}

TEST(Compiler, StackEstimateSurvivesManyFusedComparisons)
{
    std::u16string src = u"a = 1 : b = 2 : c = 3 : d = 4 : e = 5\n";
    // 100 comparisons: a < b pairs a compare with a jump, and a < 3 also folds the constant. Any
    // miscount these fusions leave in the running estimate would show as a final depth below 5.
    for (int i = 0; i < 50; ++i) src += u"If a < b Then x = 1\nIf a < 3 Then x = 2\n";
    // Right-nested additions keep all five variables on the stack before the first add, so the
    // true peak is 5.
    src += u"y = a + (b + (c + (d + e)))\n";
    EXPECT_GE(mainStackDepth(src), 5);
}

TEST(Compiler, StackEstimateCoversCallArguments)
{
    // Pushed in order: 1, 2, 3, x, y; the 1 of y - 1 folds into SubConst, so the peak is 5 rather
    // than 6.
    EXPECT_GE(mainStackDepth(u"Sub S(p, q, r)\nEnd Sub\nS 1, 2, 3 + x * (y - 1)"), 5);
}

// The compiler folds pairs and counts only the fused instruction's effect
// after the first part's, so each fused form must move the stack as its
// two parts do, and take over every operand its row names.
TEST(Compiler, FusedFormsKeepTheirPartsStackEffectAndOperands)
{
    using vbs::OpCode;
    // first and second are the unfused pair, fused is the opcode fuse must return, and expected
    // gives every operand slot of the result.
    struct Case {
        vbs::Instr first, second;
        OpCode fused;
        vbs::Instr expected;
    };
    // PushConst (+1) followed by Add (−1) must give AddConst with a net effect of 0. In the
    // LocalArith row, the SubConst opcode number, the local 3 and the constant 7 all land in the
    // fused instruction.
    const Case cases[] = {
        {{OpCode::PushConst, 0, 0, 4}, {OpCode::Add}, OpCode::AddConst, {OpCode::AddConst, 0, 0, 4}},
        {{OpCode::PushConst, 0, 0, 4}, {OpCode::Sub}, OpCode::SubConst, {OpCode::SubConst, 0, 0, 4}},
        {{OpCode::PushConst, 0, 0, 4}, {OpCode::Mul}, OpCode::MulConst, {OpCode::MulConst, 0, 0, 4}},
        {{OpCode::LoadLocal, 0, 0, 3},
         {OpCode::SubConst, 0, 0, 7},
         OpCode::LocalArith,
         {OpCode::LocalArith, static_cast<std::uint8_t>(OpCode::SubConst), 0, 3, 7}},
        {{OpCode::PushConst, 0, 0, 5},
         {OpCode::Compare, 2, 1},
         OpCode::CompareConst,
         {OpCode::CompareConst, 2, 1, 0, 5}},
        {{OpCode::Compare, 3, 2},
         {OpCode::JumpIfFalse, 0, 0, 40},
         OpCode::CompareJump,
         {OpCode::CompareJump, 3, 2, 40}},
        {{OpCode::CompareConst, 1, 2, 0, 6},
         {OpCode::JumpIfFalse, 0, 0, 9},
         OpCode::CompareConstJump,
         {OpCode::CompareConstJump, 1, 2, 9, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vbs::opName(c.fused));
        std::optional<vbs::Instr> f = vbs::fuse(c.first, c.second);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->op, c.fused);
        // A fused form that moved the stack differently from its parts would skew the estimate
        // that sizes frames.
        EXPECT_EQ(vbs::stackEffect(*f), vbs::stackEffect(c.first) + vbs::stackEffect(c.second));
        EXPECT_EQ(f->a, c.expected.a);
        EXPECT_EQ(f->b, c.expected.b);
        EXPECT_EQ(f->c, c.expected.c);
        EXPECT_EQ(f->d, c.expected.d);
    }
    // Division has no constant form among these rows, so the pair stays unfused.
    EXPECT_FALSE(vbs::fuse({OpCode::PushConst}, {OpCode::Div}).has_value());
    // Only a local load folds into the constant arithmetic; a global load does not.
    EXPECT_FALSE(vbs::fuse({OpCode::LoadGlobal}, {OpCode::AddConst}).has_value());
}

// A hand-made main procedure whose frame is sized wrongly: the checked
// build stops before the instruction that would run outside it.
TEST(CompilerDeathTest, CheckedVmCatchesAWronglySizedFrame)
{
#if VBS_CHECKED
    using vbs::OpCode;
    // code runs as main with maxStack and locals as its frame sizes; message is matched against
    // the death output.
    struct Case {
        const char* what;
        std::vector<vbs::Instr> code;
        int maxStack;
        int locals;
        const char* message;  // empty: runs through
    };
    // Two pushes need depth 2. With maxStack 1 the check stops before instruction 2 (Add) at depth
    // 2. A Pop on an empty stack gives −1 before instruction 1 (Return).
    const Case cases[] = {
        {"true depth",
         {{OpCode::PushConst}, {OpCode::PushConst}, {OpCode::Add}, {OpCode::Pop}, {OpCode::Return}},
         2,
         0,
         ""},
        {"above the estimate",
         {{OpCode::PushConst}, {OpCode::PushConst}, {OpCode::Add}, {OpCode::Pop}, {OpCode::Return}},
         1,
         0,
         "operand stack depth 2 outside 0..1 in main before instruction 2"},
        {"into the locals",
         {{OpCode::Pop}, {OpCode::Return}},
         1,
         1,
         "operand stack depth -1 outside 0..1 in main before instruction 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each run builds its own runtime, host and VM, so that under EXPECT_DEATH the whole setup
        // happens inside the child process.
        auto run = [&] {
            vbs::Runtime rt;
            TestHost host;
            std::atomic<bool> stop{false};
            vbs::HostInfo info;
            vbs::Vm vm(rt, host, stop, info);
            vbs::Proc main;
            main.name = u"main";
            // One constant at index 0 for the default-constructed PushConst instructions.
            main.consts.push_back(vbs::Value::integer(1));
            main.code = c.code;
            main.maxStack = c.maxStack;
            main.localCount = c.locals;
            // One empty name per local, so that the name list matches localCount.
            main.localNames.assign(static_cast<std::size_t>(c.locals), u"");
            vm.runMain(main);
        };
        if (*c.message)
            EXPECT_DEATH(run(), c.message);
        else
            run();
    }
#else
    // Without checked builds, the VM would not stop on a wrongly sized frame, so the test is
    // skipped rather than left to pass.
    GTEST_SKIP() << "the stack checks are in builds configured with -DVBS_CHECKED=ON";
#endif
}

}  // namespace
