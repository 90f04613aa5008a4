/*
 * Turns VBScript source text into a syntax tree of Program, statements and expressions, using
 * recursive descent over the token list produced by tokenize. A single cursor moves through that
 * list, so every parse routine starts at the current token and leaves the cursor on the first
 * token it did not consume. Expressions use precedence climbing: unary reads an operand, postfix
 * attaches member access, calls and indexing, and expr joins operands with binary operators.
 * Statements, procedures and classes are read block by block until a closing keyword, with a depth
 * guard on recursion and a counter for single-line If bodies. Any error throws CompileError at the
 * current token's line and column.
 */
#include "vbscript/Parser.h"

#include <functional>

#include "vbscript/Errors.h"
#include "vbscript/Lexer.h"

namespace vbs {
namespace {

// Binding strength of the binary operators, weakest first.
int precedence(const Token& t, Op& op)
{
    switch (t.type) {
    case Tok::Caret: op = Op::Pow; return 14;
    case Tok::Star: op = Op::Mul; return 12;
    case Tok::Slash: op = Op::Div; return 12;
    case Tok::Backslash: op = Op::IntDiv; return 11;
    case Tok::Plus: op = Op::Add; return 9;
    case Tok::Minus: op = Op::Sub; return 9;
    case Tok::Amp: op = Op::Concat; return 8;
    case Tok::Eq: op = Op::Eq; return 7;
    case Tok::Ne: op = Op::Ne; return 7;
    case Tok::Lt: op = Op::Lt; return 7;
    case Tok::Gt: op = Op::Gt; return 7;
    case Tok::Le: op = Op::Le; return 7;
    case Tok::Ge: op = Op::Ge; return 7;
    case Tok::Ident:
        switch (t.kw) {
        case Kw::Mod: op = Op::Mod; return 10;
        case Kw::Is: op = Op::Is; return 7;
        case Kw::And: op = Op::And; return 5;
        case Kw::Or: op = Op::Or; return 4;
        case Kw::Xor: op = Op::Xor; return 3;
        case Kw::Eqv: op = Op::Eqv; return 2;
        case Kw::Imp: op = Op::Imp; return 1;
        default: return -1;
        }
    default: return -1;
    }
}
// Not parses its operand with expr(6), so the operand takes comparisons (7) and everything tighter
// but stops at And (5): Not a = b And c groups as (Not (a = b)) And c.
constexpr int kNotPrec = 6;
// The Error value that stands for an omitted argument (DISP_E_PARAMNOTFOUND).
constexpr std::int32_t kMissingArgument = static_cast<std::int32_t>(0x80020004u);

// Holds the whole token list and a cursor into it; one instance parses one source text once,
// through program or lone.
class Parser {
public:
    // Tokenizing happens at construction, so a lexing failure surfaces here rather than inside a
    // parse routine.
    explicit Parser(std::u16string_view src) : toks_(tokenize(src)) {}

    // Option Explicit is accepted only before the first statement; any later Option statement
    // fails with FirstOnLine.
    Program program()
    {
        Program prog;
        skipEnds();
        if (isKw(Kw::Option)) {
            next();
            expectKw(Kw::Explicit, err::Syntax);
            prog.optionExplicit = true;
            endOfStatement();
        }
        while (!is(Tok::End)) {
            if (isKw(Kw::Option)) fail(err::FirstOnLine);
            prog.body.push_back(statement(Scope::Script));
            endOfStatement();
        }
        return prog;
    }

    // Parses a source made of one expression, allowing blank statement separators around it;
    // anything else left over fails with ExpectEndOfStmt.
    ExprPtr lone()
    {
        skipEnds();
        ExprPtr e = expr();
        skipEnds();
        if (!is(Tok::End)) fail(err::ExpectEndOfStmt);
        return e;
    }

private:
    // Script is the top level, Proc a procedure body and Class a class body; the scope decides
    // which declarations a statement may hold.
    enum class Scope { Script, Proc, Class };
    std::vector<Token> toks_;
    // Index of the current token; it never passes the last token.
    std::size_t p_ = 0;
    // A count, not a flag, so single-line Ifs nested on one line each keep Else and End If acting
    // as statement ends until the innermost finishes.
    int singleLineIf_ = 0;
    // Current recursion depth counted by live Nest guards.
    int nesting_ = 0;

    // Bounds the parser's own recursion so hostile input cannot exhaust the
    // native stack.
    struct Nest {
        // Each live guard holds one count in nesting_ and gives it back when destroyed, including
        // during unwinding after a later CompileError.
        Parser& p;
        explicit Nest(Parser& parser) : p(parser)
        {
            // Exceeding the limit throws OutOfStack, which abandons the whole parse.
            if (++p.nesting_ > kMaxNesting) p.fail(err::OutOfStack);
        }
        ~Nest() { --p.nesting_; }
    };
    static constexpr int kMaxNesting = 400;

    const Token& cur() const { return toks_[p_]; }
    // Looks ahead k tokens, clamped to the last token so a lookahead past the end reads that token
    // again instead of going out of range.
    const Token& peekTok(std::size_t k = 1) const { return toks_[std::min(p_ + k, toks_.size() - 1)]; }
    bool is(Tok t) const { return cur().type == t; }
    bool isKw(Kw k) const { return cur().type == Tok::Ident && !cur().bracketed && cur().kw == k; }
    // Returns the current token and advances, except at the last token, where the cursor stays put
    // so cur() always stays valid.
    Token next()
    {
        Token t = toks_[p_];
        if (p_ + 1 < toks_.size()) ++p_;
        return t;
    }
    Pos pos() const { return {cur().line, cur().column}; }
    // The error position is the current token, so callers fail before consuming the offending
    // token.
    [[noreturn]] void fail(int number) const { throw CompileError{number, cur().line, cur().column}; }

    void skipEnds()
    {
        while (is(Tok::EndOfStmt)) next();
    }
    void expect(Tok t, int number)
    {
        if (!is(t)) fail(number);
        next();
    }
    void expectKw(Kw k, int number)
    {
        if (!isKw(k)) fail(number);
        next();
    }

    // Besides separators and end of input, a body end and, inside a single-line If, Else or End If
    // also end a statement.
    bool atStatementEnd() const
    {
        return is(Tok::EndOfStmt) || is(Tok::End) || atBodyEnd() ||
               (singleLineIf_ && (isKw(Kw::Else) || isEnd(Kw::If)));
    }
    // `x = 1 End Sub`: the end of a procedure or class also ends the
    // statement before it on the same line.
    bool atBodyEnd() const { return isEnd(Kw::Sub) || isEnd(Kw::Function) || isEnd(Kw::Property) || isEnd(Kw::Class); }
    // A statement directly followed by end of input or a body end needs no separator; otherwise at
    // least one separator is required and all consecutive ones are consumed.
    void endOfStatement()
    {
        if (is(Tok::End) || atBodyEnd()) return;
        if (!is(Tok::EndOfStmt)) fail(err::ExpectEndOfStmt);
        skipEnds();
    }
    // Only an EndOfStmt with empty text counts as the line end; other separators on the line do
    // not.
    bool atLineEnd() const { return is(Tok::End) || (is(Tok::EndOfStmt) && cur().text.empty()); }

    // Returns the lowercased spelling used for lookup; a bracketed identifier passes even when its
    // word is reserved.
    std::u16string name()
    {
        if (!is(Tok::Ident) || (!cur().bracketed && isReserved(cur().kw))) fail(err::ExpectIdent);
        return next().lower;
    }
    // Same checks as name, but keeps the spelling as written for display.
    std::u16string displayName()
    {
        if (!is(Tok::Ident) || (!cur().bracketed && isReserved(cur().kw))) fail(err::ExpectIdent);
        return next().text;
    }

    // ---- expressions ----
    ExprPtr make(ExprKind k, Pos at)
    {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = at;
        return e;
    }

    // With a seed, the first operand is already parsed and only the operator loop runs; simple
    // uses this to continue an expression from a parenthesised argument.
    ExprPtr expr(int minPrec = 0, ExprPtr seed = nullptr)
    {
        ExprPtr left = seed ? std::move(seed) : unary();
        for (;;) {
            Op op;
            int prec = precedence(cur(), op);
            // Stops at a weaker operator so the caller at a lower level can take it.
            if (prec < minPrec || prec < 0) return left;
            Pos at = pos();
            next();
            // Parsing the right side at prec + 1 makes equal-strength operators group to the left:
            // a - b - c is (a - b) - c, and 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64.
            ExprPtr right = expr(prec + 1);
            ExprPtr bin = make(ExprKind::Binary, at);
            bin->op = op;
            bin->args.push_back(std::move(left));
            bin->args.push_back(std::move(right));
            left = std::move(bin);
        }
    }

    ExprPtr unary()
    {
        // Every nested expression, including each parenthesised one, passes through here, so this
        // guard bounds expression depth.
        Nest guard(*this);
        Pos at = pos();
        if (isKw(Kw::Not)) {
            next();
            ExprPtr e = make(ExprKind::Unary, at);
            e->op = Op::Not;
            e->args.push_back(expr(kNotPrec));
            return e;
        }
        // A sign binds tighter than ^: -3 ^ 2 is 9.
        if (is(Tok::Minus)) {
            next();
            ExprPtr e = make(ExprKind::Unary, at);
            e->op = Op::Neg;
            // The operand is another unary, not expr, so the sign takes only the operand; in -3 ^
            // 2 the loop in expr then applies ^ to Neg(3).
            e->args.push_back(unary());
            return e;
        }
        if (is(Tok::Plus)) {
            next();
            // A leading plus adds no node.
            return unary();
        }
        return postfix(primary());
    }

    ExprPtr literal(Value v, Pos at)
    {
        ExprPtr e = make(ExprKind::Literal, at);
        e->lit = std::move(v);
        return e;
    }

    ExprPtr primary()
    {
        Pos at = pos();
        const Token& t = cur();
        switch (t.type) {
        case Tok::Number:
        // Date literals carry their value in the token's number field, as numbers do.
        case Tok::Date: return literal(next().number, at);
        case Tok::String: return literal(Value::str(next().text), at);
        case Tok::LParen: {
            next();
            ExprPtr e = make(ExprKind::Paren, at);
            e->args.push_back(expr());
            expect(Tok::RParen, err::ExpectRParen);
            return e;
        }
        // A leading dot makes a Member node whose obj stays empty, the form `.x` with no object
        // written before it.
        case Tok::Dot: {
            next();
            ExprPtr e = make(ExprKind::Member, at);
            e->name = memberName();
            callArgs(*e);
            return e;
        }
        case Tok::Ident: break;
        default: fail(err::ExpectExpr);
        }
        // Keyword handling is skipped for bracketed names, so [True] parses as an ordinary name.
        if (!t.bracketed) {
            switch (t.kw) {
            case Kw::True: next(); return literal(Value::boolean(true), at);
            case Kw::False: next(); return literal(Value::boolean(false), at);
            case Kw::Empty: next(); return literal(Value(), at);
            case Kw::Null: next(); return literal(Value::null(), at);
            case Kw::Nothing: next(); return make(ExprKind::Nothing, at);
            case Kw::Me: next(); return make(ExprKind::Me, at);
            case Kw::New: {
                next();
                ExprPtr e = make(ExprKind::New, at);
                e->name = name();
                return e;
            }
            default:
                // Non-reserved keywords fall through and parse as plain names.
                if (isReserved(t.kw)) fail(err::ExpectExpr);
            }
        }
        ExprPtr e = make(ExprKind::Name, at);
        // The name is stored lowercased; any argument list directly after it is attached to this
        // node.
        e->name = next().lower;
        callArgs(*e);
        return e;
    }

    // After a dot any word is a member name, keywords included.
    std::u16string memberName()
    {
        if (!is(Tok::Ident)) fail(err::ExpectIdent);
        return next().lower;
    }

    // hasParens is set even for an empty list, which keeps `f()` apart from `f`; the arguments
    // between the parentheses may be omitted.
    void callArgs(Expr& e)
    {
        if (!is(Tok::LParen)) return;
        next();
        e.hasParens = true;
        if (is(Tok::RParen)) {
            next();
            return;
        }
        for (;;) {
            e.args.push_back(optionalArg(Tok::RParen));
            if (!is(Tok::Comma)) break;
            next();
        }
        expect(Tok::RParen, err::ExpectRParen);
    }

    // `MsgBox "x", , "title"`: an argument left out between commas.
    ExprPtr optionalArg(Tok closing)
    {
        // An empty slot becomes an Error literal; with EndOfStmt as the closer, a statement end
        // also marks the slot empty, as in `f a,` at the line end.
        if (is(Tok::Comma) || is(closing) || (closing == Tok::EndOfStmt && atStatementEnd()))
            return literal(Value::error(kMissingArgument), pos());
        return expr();
    }

    // `(f)(x)`, `((a))(0)`: the parentheses around a bare name or member
    // only wrap the callee, which takes the argument list itself.
    ExprPtr parenthesizedCallee(ExprPtr e)
    {
        // Looks through any number of Paren layers to the expression they wrap.
        Expr* inner = e.get();
        while (inner->kind == ExprKind::Paren) inner = inner->args[0].get();
        // Only a name or member without its own argument list counts; `(f)(x)` qualifies,
        // `(f(1))(2)` does not.
        bool bare = (inner->kind == ExprKind::Name || inner->kind == ExprKind::Member) && !inner->hasParens;
        if (bare) {
            ExprPtr callee = std::move(e);
            while (callee->kind == ExprKind::Paren) callee = std::move(callee->args[0]);
            callArgs(*callee);
            return callee;
        }
        // Otherwise the parenthesised expression is indexed as a value, giving Index(obj =
        // Paren(...), args).
        ExprPtr ix = make(ExprKind::Index, pos());
        ix->obj = std::move(e);
        callArgs(*ix);
        return ix;
    }

    ExprPtr postfix(ExprPtr e)
    {
        for (;;) {
            // A dot after whitespace is not member access, so in `f .x` the `.x` stays as a
            // separate expression for the statement parser.
            if (is(Tok::Dot) && !cur().spaceBefore) {
                Pos at = pos();
                next();
                ExprPtr m = make(ExprKind::Member, at);
                m->obj = std::move(e);
                m->name = memberName();
                callArgs(*m);
                e = std::move(m);
            } else if (is(Tok::LParen) && e->kind == ExprKind::Paren) {
                e = parenthesizedCallee(std::move(e));
            } else if (is(Tok::LParen) && e->hasParens) {
                ExprPtr ix = make(ExprKind::Index, pos());
                ix->obj = std::move(e);
                callArgs(*ix);
                e = std::move(ix);
            } else {
                return e;
            }
        }
    }

    // ---- statements ----
    using StmtP = StmtPtr;
    StmtP make(StmtKind k, Pos at)
    {
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        s->pos = at;
        return s;
    }

    // Skips blank separators first, so a block may start with empty lines.
    bool blockEnds(const std::function<bool()>& ends)
    {
        skipEnds();
        if (is(Tok::End)) return true;
        return ends();
    }

    // Reads statements until ends() holds; reaching end of input first fails with the given
    // number, which names the missing closing keyword.
    Block block(Scope scope, const std::function<bool()>& ends, int missing)
    {
        Nest guard(*this);
        Block b;
        while (!blockEnds(ends)) {
            b.push_back(statement(scope));
            endOfStatement();
        }
        // blockEnds also returns true at end of input, so this check separates a proper close from
        // running out of tokens.
        if (is(Tok::End)) fail(missing);
        return b;
    }

    // An End keyword followed by the given keyword; expectEnd consumes both tokens.
    bool isEnd(Kw what) const { return isKw(Kw::End) && peekTok().type == Tok::Ident && peekTok().kw == what; }
    void expectEnd(Kw what, int number)
    {
        if (!isEnd(what)) fail(number);
        next();
        next();
    }

    // Dispatches on the first keyword of a statement; fail never returns, so the cases ending in
    // fail do not fall through.
    StmtP statement(Scope scope)
    {
        Pos at = pos();
        if (is(Tok::Ident) && !cur().bracketed) {
            switch (cur().kw) {
            case Kw::Dim: next(); return dim(at);
            case Kw::ReDim: return redim(at);
            case Kw::Erase: return erase(at);
            case Kw::Const: next(); return constant(at, false);
            case Kw::Private:
            case Kw::Public: return visibility(scope, at);
            case Kw::If: return ifStmt(scope, at);
            case Kw::Select: return select(scope, at);
            case Kw::For: return forStmt(scope, at);
            case Kw::Do: return doStmt(scope, at);
            case Kw::While: return whileStmt(scope, at);
            case Kw::Exit: return exitStmt(at);
            case Kw::With: return with(scope, at);
            case Kw::On: return onError(at);
            case Kw::Set: next(); return assignment(at, true);
            case Kw::Let:
                // `Let = 5` assigns to a variable named Let instead of starting a Let statement.
                if (peekTok().type == Tok::Eq) break;  // a variable named Let
                next();
                return assignment(at, false);
            case Kw::Call: return callStmt(at);
            case Kw::Property:
                // Only Property followed by Get, Let or Set starts a procedure; otherwise Property
                // is treated as a name.
                if (!propertyFollows()) break;  // a variable named Property
                return procStmt(scope, at, true, false);
            case Kw::Sub:
            case Kw::Function: return procStmt(scope, at, true, false);
            case Kw::Class: return classStmt(scope, at);
            // Closing or misplaced keywords at a statement start get their specific errors here.
            case Kw::Option: fail(err::FirstOnLine);
            case Kw::Next: fail(err::UnexpectedNext);
            case Kw::Loop: fail(err::LoopWithoutDo);
            case Kw::Wend:
            case Kw::Else:
            case Kw::ElseIf:
            case Kw::Case:
            case Kw::End: fail(err::Syntax);
            default: break;
            }
            // Stop is a breakpoint for a debugger; without one it does nothing.
            if (cur().lower == u"stop") {
                // Stop is matched by spelling, and only when it stands alone; otherwise the cursor
                // is restored and the text parses as an ordinary statement, so `Stop = 1` is an
                // assignment.
                std::size_t save = p_;
                next();
                if (atStatementEnd()) return make(StmtKind::Stop, at);
                p_ = save;
            }
        }
        // Anything else is an assignment or a call written without Call.
        return simple(at);
    }

    bool propertyFollows() const
    {
        const Token& t = peekTok();
        return t.type == Tok::Ident && (t.kw == Kw::Get || t.kw == Kw::Let || t.kw == Kw::Set);
    }
    // Sub, Function or Property Get/Let/Set (after Default, if any) starts a
    // procedure; otherwise Property and Default are names.
    bool procedureFollows() const
    {
        if (isKw(Kw::Sub) || isKw(Kw::Function)) return true;
        if (isKw(Kw::Property)) return propertyFollows();
        if (!isKw(Kw::Default)) return false;
        const Token& t = peekTok();
        return t.type == Tok::Ident && (t.kw == Kw::Sub || t.kw == Kw::Function || t.kw == Kw::Property);
    }

    // An empty `()` marks an array with no bounds, as in `Dim a()`; bounds are kept as
    // expressions.
    std::vector<VarDecl> varList(bool allowBounds)
    {
        std::vector<VarDecl> out;
        for (;;) {
            VarDecl d;
            d.pos = pos();
            d.name = name();
            if (is(Tok::LParen) && allowBounds) {
                next();
                d.isArray = true;
                if (!is(Tok::RParen)) {
                    for (;;) {
                        d.bounds.push_back(expr());
                        if (!is(Tok::Comma)) break;
                        next();
                    }
                }
                expect(Tok::RParen, err::ExpectRParen);
            }
            out.push_back(std::move(d));
            if (!is(Tok::Comma)) return out;
            next();
        }
    }

    StmtP dim(Pos at)
    {
        StmtP s = make(StmtKind::Dim, at);
        s->decls = varList(true);
        return s;
    }

    StmtP redim(Pos at)
    {
        next();
        StmtP s = make(StmtKind::ReDim, at);
        if (isKw(Kw::Preserve)) {
            next();
            s->flag = true;
        }
        s->decls = varList(true);
        // ReDim needs explicit bounds on every name, so `ReDim a()` or `ReDim a` fails.
        for (auto& d : s->decls)
            if (d.bounds.empty()) fail(err::Syntax);
        return s;
    }

    // Erase takes plain names only; no bounds or subscripts are read.
    StmtP erase(Pos at)
    {
        next();
        StmtP s = make(StmtKind::Erase, at);
        for (;;) {
            VarDecl d;
            d.pos = pos();
            d.name = name();
            s->decls.push_back(std::move(d));
            if (!is(Tok::Comma)) return s;
            next();
        }
    }

    // flag records Private; a plain Const passes false.
    StmtP constant(Pos at, bool isPrivate)
    {
        StmtP s = make(StmtKind::Const, at);
        s->flag = isPrivate;
        for (;;) {
            VarDecl d;
            d.pos = pos();
            d.name = name();
            expect(Tok::Eq, err::ExpectEquals);
            d.value = expr();
            s->decls.push_back(std::move(d));
            if (!is(Tok::Comma)) return s;
            next();
        }
    }

    // Handles Private and Public at a statement start, before a procedure, Const, Class or
    // variable list.
    StmtP visibility(Scope scope, Pos at)
    {
        bool isPrivate = isKw(Kw::Private);
        next();
        // isPublic is the opposite of Private, and sawVisibility is true because a keyword was
        // written.
        if (procedureFollows()) return procStmt(scope, at, !isPrivate, true);
        // Declarations with visibility are not allowed inside a procedure body.
        if (scope == Scope::Proc) fail(err::Syntax);
        if (isKw(Kw::Const)) {
            next();
            return constant(at, isPrivate);
        }
        if (isKw(Kw::Class)) return classStmt(scope, at);
        // Any other word after the keyword is a variable list parsed as Dim, with flag set for
        // Private.
        StmtP s = dim(at);
        s->flag = isPrivate;
        return s;
    }

    // Statements that follow Then on the same line, up to Else, End If or
    // the line end; colons alone make empty statements.
    Block inlineBlock(Scope scope)
    {
        // Guarded because a single-line If body can hold another single-line If.
        Nest guard(*this);
        Block b;
        // Raised for the whole body so that Else and End If end the inner statements.
        ++singleLineIf_;
        for (;;) {
            while (is(Tok::EndOfStmt) && !atLineEnd()) next();
            // An empty body is allowed, as in `If x Then Else y`.
            if (atLineEnd() || atStatementEnd()) break;
            b.push_back(statement(scope));
            // Continues only after a separator that is not the line end; anything else ends the
            // body.
            if (!is(Tok::EndOfStmt) || atLineEnd()) break;
        }
        --singleLineIf_;
        return b;
    }

    // conds holds one condition per If and ElseIf, and blocks one body each, plus one extra for
    // Else; so blocks outnumbering conds means an Else was present.
    StmtP ifStmt(Scope scope, Pos at)
    {
        next();
        StmtP s = make(StmtKind::If, at);
        s->conds.push_back(expr());
        expectKw(Kw::Then, err::ExpectThen);
        // Anything after Then on its line, a colon too, makes a single-line If.
        if (!atLineEnd()) {
            // The single-line form has no ElseIf.
            s->blocks.push_back(inlineBlock(scope));
            if (isKw(Kw::Else)) {
                next();
                s->blocks.push_back(inlineBlock(scope));
            }
            // A trailing End If on the same line is optional and consumed when present.
            if (isEnd(Kw::If)) {
                next();
                next();
            }
            if (!atStatementEnd()) fail(err::ExpectEndOfStmt);
            return s;
        }
        // Each multi-line branch stops at the next ElseIf, Else or End If; the loop below decides
        // which one it was.
        auto branchEnds = [&] { return isKw(Kw::ElseIf) || isKw(Kw::Else) || isEnd(Kw::If); };
        s->blocks.push_back(block(scope, branchEnds, err::ExpectEnd));
        while (isKw(Kw::ElseIf)) {
            // blockPos records where each ElseIf or Else starts; the first branch is placed at the
            // If itself.
            s->blockPos.push_back(pos());
            next();
            s->conds.push_back(expr());
            expectKw(Kw::Then, err::ExpectThen);
            s->blocks.push_back(block(scope, branchEnds, err::ExpectEnd));
        }
        if (isKw(Kw::Else)) {
            s->blockPos.push_back(pos());
            next();
            s->blocks.push_back(block(
                scope, [&] { return isEnd(Kw::If); }, err::ExpectEnd));
        }
        expectEnd(Kw::If, err::ExpectIf);
        return s;
    }

    // The tested expression follows Select Case and must end its line before the first Case.
    StmtP select(Scope scope, Pos at)
    {
        next();
        expectKw(Kw::Case, err::ExpectCase);
        StmtP s = make(StmtKind::Select, at);
        s->value = expr();
        endOfStatement();
        while (isKw(Kw::Case)) {
            CaseClause c;
            c.pos = pos();
            next();
            // Case Else is stored as a clause with no values; a normal Case always has at least
            // one because the value loop reads one expression before checking for a comma.
            if (isKw(Kw::Else)) {
                next();
            } else {
                for (;;) {
                    c.values.push_back(expr());
                    if (!is(Tok::Comma)) break;
                    next();
                }
            }
            bool isElse = c.values.empty();
            c.body = block(
                scope, [&] { return isKw(Kw::Case) || isEnd(Kw::Select); }, err::ExpectEnd);
            s->cases.push_back(std::move(c));
            // Case Else ends the clause list, so any Case after it meets the End Select check and
            // fails with ExpectSelect.
            if (isElse) break;
        }
        // An empty Select with no Case clauses is accepted.
        expectEnd(Kw::Select, err::ExpectSelect);
        return s;
    }

    StmtP forStmt(Scope scope, Pos at)
    {
        next();
        // For Each reads a single loop variable name, then In and the collection expression.
        if (isKw(Kw::Each)) {
            next();
            StmtP s = make(StmtKind::ForEach, at);
            s->target = make(ExprKind::Name, pos());
            s->target->name = name();
            expectKw(Kw::In, err::ExpectIn);
            s->value = expr();
            s->blocks.push_back(block(
                scope, [&] { return isKw(Kw::Next); }, err::ExpectNext));
            // endPos is the position of Next, taken before it is consumed.
            s->endPos = pos();
            next();
            return s;
        }
        StmtP s = make(StmtKind::For, at);
        s->target = make(ExprKind::Name, pos());
        s->target->name = name();
        expect(Tok::Eq, err::ExpectEquals);
        s->value = expr();
        expectKw(Kw::To, err::ExpectTo);
        s->limit = expr();
        if (isKw(Kw::Step)) {
            next();
            s->step = expr();
        }
        s->blocks.push_back(block(
            scope, [&] { return isKw(Kw::Next); }, err::ExpectNext));
        s->endPos = pos();
        // A name after Next is consumed without checking that it matches the loop variable.
        next();
        // `Next i` may name the loop variable.
        if (is(Tok::Ident) && !isReserved(cur().kw)) next();
        return s;
    }

    // pre selects the kind for a condition after Do versus after Loop; no While or Until gives
    // Forever.
    DoKind doCondition(bool pre)
    {
        if (isKw(Kw::While)) {
            next();
            return pre ? DoKind::PreWhile : DoKind::PostWhile;
        }
        if (isKw(Kw::Until)) {
            next();
            return pre ? DoKind::PreUntil : DoKind::PostUntil;
        }
        return DoKind::Forever;
    }

    StmtP doStmt(Scope scope, Pos at)
    {
        next();
        StmtP s = make(StmtKind::Do, at);
        s->doKind = doCondition(true);
        // A Do with no condition must end its line right away.
        if (s->doKind != DoKind::Forever)
            s->value = expr();
        else if (!is(Tok::EndOfStmt))
            fail(err::ExpectWhileUntilOrEnd);
        s->blocks.push_back(block(
            scope, [&] { return isKw(Kw::Loop); }, err::ExpectLoop));
        s->endPos = pos();
        next();
        // A condition after Loop is read only when Do had none; otherwise anything after Loop is
        // left for endOfStatement.
        if (s->doKind == DoKind::Forever) {
            s->doKind = doCondition(false);
            if (s->doKind != DoKind::Forever) s->value = expr();
        }
        return s;
    }

    // While ... Wend becomes a Do node with a PreWhile condition, so later stages see a single
    // loop kind.
    StmtP whileStmt(Scope scope, Pos at)
    {
        next();
        StmtP s = make(StmtKind::Do, at);
        s->doKind = DoKind::PreWhile;
        s->value = expr();
        s->blocks.push_back(block(
            scope, [&] { return isKw(Kw::Wend); }, err::ExpectWend));
        s->endPos = pos();
        next();
        return s;
    }

    // Exit must name Do, For, Function, Sub or Property; whether it is inside such a construct is
    // not checked here.
    StmtP exitStmt(Pos at)
    {
        next();
        StmtP s = make(StmtKind::Exit, at);
        if (isKw(Kw::Do))
            s->exitKind = ExitKind::Do;
        else if (isKw(Kw::For))
            s->exitKind = ExitKind::For;
        else if (isKw(Kw::Function))
            s->exitKind = ExitKind::Function;
        else if (isKw(Kw::Sub))
            s->exitKind = ExitKind::Sub;
        else if (isKw(Kw::Property))
            s->exitKind = ExitKind::Property;
        else
            fail(err::Syntax);
        next();
        return s;
    }

    StmtP with(Scope scope, Pos at)
    {
        next();
        StmtP s = make(StmtKind::With, at);
        s->value = expr();
        s->blocks.push_back(block(
            scope, [&] { return isEnd(Kw::With); }, err::ExpectEnd));
        expectEnd(Kw::With, err::ExpectWith);
        return s;
    }

    // Only On Error Resume Next and On Error GoTo 0 are accepted.
    StmtP onError(Pos at)
    {
        next();
        expectKw(Kw::Error, err::Syntax);
        if (isKw(Kw::Resume)) {
            next();
            expectKw(Kw::Next, err::Syntax);
            return make(StmtKind::OnErrorResume, at);
        }
        expectKw(Kw::GoTo, err::Syntax);
        // The target must be the integer literal 0; other numbers or forms fail with Syntax.
        if (!is(Tok::Number) || cur().number.tag != Tag::Integer || cur().number.i != 0) fail(err::Syntax);
        next();
        return make(StmtKind::OnErrorGoto0, at);
    }

    // Used after Set or Let; the target must be a name, member or index expression, and isSet
    // chooses the statement kind.
    StmtP assignment(Pos at, bool isSet)
    {
        StmtP s = make(isSet ? StmtKind::Set : StmtKind::Assign, at);
        s->target = postfix(primary());
        // Literals, Me, Nothing, New and parenthesised targets are rejected here.
        if (s->target->kind != ExprKind::Name && s->target->kind != ExprKind::Member &&
            s->target->kind != ExprKind::Index)
            fail(err::Syntax);
        expect(Tok::Eq, err::ExpectEquals);
        s->value = expr();
        return s;
    }

    // The target keeps its own argument list, as in `Call f(a, b)`; the parentheses here do not
    // pass by value.
    StmtP callStmt(Pos at)
    {
        next();
        StmtP s = make(StmtKind::Call, at);
        // Outer parentheses are removed first, so `Call (f)` and `Call ((f))` call f.
        s->target = postfix(primary());
        while (s->target->kind == ExprKind::Paren) s->target = std::move(s->target->args[0]);  // Call (f)
        // An indexed result like `Call a(1)(2)` is not a callable target.
        if (s->target->kind != ExprKind::Name && s->target->kind != ExprKind::Member) fail(err::Syntax);
        return s;
    }

    // An assignment without Set or a call without Call.
    StmtP simple(Pos at)
    {
        // Only a name or a leading dot can begin a plain statement.
        if (!is(Tok::Ident) && !is(Tok::Dot)) fail(err::ExpectStatement);
        ExprPtr target = postfix(primary());
        // `Me` or a literal alone is not a statement, but `Me.x = 1` is, since it parses as a
        // member.
        if (target->kind == ExprKind::Me || target->kind == ExprKind::Literal) fail(err::ExpectStatement);
        if (is(Tok::Eq)) {
            next();
            StmtP s = make(StmtKind::Assign, at);
            s->target = std::move(target);
            s->value = expr();
            return s;
        }
        StmtP s = make(StmtKind::Call, at);
        // Reached when the target is the whole statement: `f`, `f()`, `f(x)` or `o.m(x)`.
        if (atStatementEnd()) {
            // `f(x)` as a statement passes x by value; two or more are an error.
            if (target->hasParens && target->args.size() > 1 && target->kind != ExprKind::Index) fail(err::SubParens);
            // A single parenthesised argument is wrapped in Paren to mark it as passed by value;
            // clearing hasParens then marks a statement call whose parentheses were not an
            // argument list.
            if (target->hasParens && target->args.size() == 1) parenthesizeFirst(*target);
            target->hasParens = false;
            s->target = std::move(target);
            return s;
        }
        // An indexed target cannot be followed by a call argument list without parentheses.
        if (target->kind == ExprKind::Index) fail(err::ExpectEndOfStmt);
        std::vector<ExprPtr> args;
        if (target->hasParens) {
            // `f (a) + 1, b`: the parenthesised part begins the first argument.
            if (target->args.size() != 1) fail(err::ExpectEndOfStmt);
            // For `f (a) + 1, b`, a was read as f's argument; it becomes Paren(a) and seeds expr,
            // giving Paren(a) + 1 as the first argument.
            parenthesizeFirst(*target);
            // target->args[0] is emptied by this move, and clear drops the leftover slot before
            // the remaining arguments are read.
            args.push_back(expr(0, std::move(target->args[0])));
            target->args.clear();
            if (is(Tok::Comma)) {
                next();
                // A trailing comma at the statement end adds one omitted argument, so `f (a),`
                // passes two.
                if (atStatementEnd()) args.push_back(literal(Value::error(kMissingArgument), pos()));
            } else if (!atStatementEnd()) {
                fail(err::ExpectEndOfStmt);
            }
        }
        // Reads the argument list written without parentheses; omitted slots become
        // missing-argument Error literals.
        while (!atStatementEnd()) {
            args.push_back(optionalArg(Tok::EndOfStmt));
            if (!is(Tok::Comma)) break;
            next();
        }
        if (!atStatementEnd()) fail(err::ExpectEndOfStmt);
        target->args = std::move(args);
        target->hasParens = false;
        s->target = std::move(target);
        return s;
    }

    // Wraps args[0] in a Paren node at the argument's own position; the caller ensures at least
    // one argument exists.
    void parenthesizeFirst(Expr& target)
    {
        ExprPtr p = make(ExprKind::Paren, target.args[0]->pos);
        p->args.push_back(std::move(target.args[0]));
        target.args[0] = std::move(p);
    }

    // ---- procedures and classes ----
    std::vector<Param> params()
    {
        // A procedure with no parentheses, or with empty ones, has no parameters.
        std::vector<Param> out;
        // Parameters default to by-reference; only ByVal sets byVal.
        if (!is(Tok::LParen)) return out;
        next();
        while (!is(Tok::RParen)) {
            Param prm;
            if (isKw(Kw::ByVal)) {
                next();
                prm.byVal = true;
            } else if (isKw(Kw::ByRef))
                next();
            prm.name = name();
            // `a()` marks an array parameter; no bounds are allowed inside.
            if (is(Tok::LParen)) {
                next();
                expect(Tok::RParen, err::ExpectRParen);
                prm.isArray = true;
            }
            out.push_back(std::move(prm));
            if (!is(Tok::Comma)) break;
            next();
        }
        expect(Tok::RParen, err::ExpectRParen);
        return out;
    }

    StmtP procStmt(Scope scope, Pos at, bool isPublic, bool sawVisibility)
    {
        // Procedures cannot nest inside a procedure body.
        if (scope == Scope::Proc) fail(err::Syntax);
        auto proc = std::make_unique<ProcDecl>();
        proc->isPublic = isPublic;
        proc->pos = at;
        // Default is allowed only in a class and only after an explicit Public; a Public default
        // is the only path that reaches here with both flags true.
        if (isKw(Kw::Default)) {
            if (scope != Scope::Class) fail(err::Syntax);
            // A bare `Default Sub` fails because sawVisibility is false.
            if (!isPublic || !sawVisibility) fail(err::DefaultNeedsPublic);
            next();
            proc->isDefault = true;
        }
        int endNumber = err::ExpectSub;
        Kw endKw = Kw::Sub;
        if (isKw(Kw::Sub))
            proc->kind = ProcKind::Sub;
        else if (isKw(Kw::Function)) {
            proc->kind = ProcKind::Function;
            endNumber = err::ExpectFunction;
            endKw = Kw::Function;
        } else if (isKw(Kw::Property)) {
            if (scope != Scope::Class) fail(err::OutsideClass);
            next();
            if (isKw(Kw::Get))
                proc->kind = ProcKind::PropertyGet;
            else if (isKw(Kw::Let))
                proc->kind = ProcKind::PropertyLet;
            else if (isKw(Kw::Set))
                proc->kind = ProcKind::PropertySet;
            else
                fail(err::ExpectLetSetGet);
            endNumber = err::ExpectProperty;
            endKw = Kw::Property;
        } else {
            fail(err::DefaultOnlyProc);
        }
        next();
        proc->displayName = displayName();
        // The token just consumed by displayName is read again for its lowercased spelling, the
        // lookup key.
        proc->name = toks_[p_ - 1].lower;
        proc->params = params();
        // Property Let and Property Set need at least one parameter to receive the assigned value.
        if ((proc->kind == ProcKind::PropertyLet || proc->kind == ProcKind::PropertySet) && proc->params.empty())
            fail(err::PropNeedsArg);
        // Default is accepted on Property Get, Function and Sub, and refused on Property Let and
        // Set.
        if (proc->isDefault && proc->kind != ProcKind::PropertyGet && proc->kind != ProcKind::Function &&
            proc->kind != ProcKind::Sub)
            fail(err::DefaultOnlyGet);
        // `Sub f() x = 1 End Sub`: the body may start on the header's line.
        skipEnds();
        // The body is parsed in Proc scope, which blocks nested procedures, classes and visibility
        // declarations inside it.
        proc->body = block(
            Scope::Proc, [&] { return isEnd(endKw); }, err::ExpectEnd);
        expectEnd(endKw, endNumber);
        StmtP s = make(StmtKind::Procedure, at);
        s->proc = std::move(proc);
        return s;
    }

    // Classes are allowed only at the script level; the class name is kept both as written and
    // lowercased.
    StmtP classStmt(Scope scope, Pos at)
    {
        if (scope != Scope::Script) fail(err::Syntax);
        next();
        auto cls = std::make_unique<ClassDecl>();
        cls->pos = at;
        cls->displayName = displayName();
        cls->name = toks_[p_ - 1].lower;
        endOfStatement();
        // Reading members until End Class; reaching end of input first fails with ExpectEnd.
        while (!isEnd(Kw::Class)) {
            if (is(Tok::End)) fail(err::ExpectEnd);
            classMember(*cls);
            endOfStatement();
        }
        next();
        next();
        StmtP s = make(StmtKind::Class, at);
        s->cls = std::move(cls);
        return s;
    }

    // A class member is a Dim list, a procedure, or a Private or Public variable list; anything
    // else fails with Syntax.
    void classMember(ClassDecl& cls)
    {
        Pos at = pos();
        bool isPublic = true, sawVisibility = false;
        if (isKw(Kw::Private) || isKw(Kw::Public)) {
            isPublic = isKw(Kw::Public);
            sawVisibility = true;
            next();
        } else if (isKw(Kw::Dim)) {
            next();
            // Fields declared with Dim are public.
            for (auto& d : varList(true)) cls.fields.push_back({std::move(d), true});
            return;
        }
        if (procedureFollows()) {
            StmtP s = procStmt(Scope::Class, at, isPublic, sawVisibility);
            cls.procs.push_back(std::move(s->proc));
            return;
        }
        // Without Private or Public, a member that is not a procedure or Dim is a syntax error,
        // and Const is refused even with visibility.
        if (!sawVisibility) fail(err::Syntax);
        if (isKw(Kw::Const)) fail(err::Syntax);
        for (auto& d : varList(true)) cls.fields.push_back({std::move(d), isPublic});
    }
};

}  // namespace

// Each call builds a fresh parser over the given text, so no state carries over between parses.
Program parseProgram(std::u16string_view source) { return Parser(source).program(); }

// Parses source that must be exactly one expression.
ExprPtr parseExpression(std::u16string_view source) { return Parser(source).lone(); }

}  // namespace vbs
