/*
 * Turns any exception that escapes a guarded operation into a number and a text, and hands them to
 * the separate error prompt program together with the label installed last. RunGuarded catches the
 * exception, DescribeCurrentException rethrows it to sort it by type, and ReportRuntimeError
 * starts the prompt without waiting. The label lives in one function-local reporter shared by the
 * whole program.
 */
#include "core/ErrorReporter.h"

#include "common/ProgramFolder.h"
#include "common/ProgramNames.h"

#include <QProcess>

#include <new>
#include <typeinfo>
#include <variant>

namespace {

// Error numbers and texts for C++ failures, in the script language's terms.
constexpr int kOutOfMemory = 7;
constexpr int kTypeMismatch = 13;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kOverflow = 6;
constexpr int kInternalError = 51;

struct Report {
    int number;
    QString text;
};

// Appends the exception's what() text in full-width brackets, so 溢出 with detail x gives 溢出（x）; an
// empty detail leaves the text unchanged.
QString WithDetail(const QString& text, const char* detail)
{
    QString d = QString::fromLocal8Bit(detail);
    return d.isEmpty() ? text : text + QStringLiteral("（") + d + QStringLiteral("）");
}

// Must be called from inside a catch block.
Report DescribeCurrentException()
{
    try {
        // Rethrows the exception being handled so that the clauses below sort it by type. Order
        // matters: RuntimeError and overflow_error both derive from std::exception, so their
        // clauses must come before that one, or it would catch them first.
        throw;
    } catch (const RuntimeError& e) {
        // Uses the QString text kept alongside, rather than what(), which holds the same text
        // converted to std::string.
        return {e.Number(), e.Text()};
    } catch (const std::bad_alloc&) {
        return {kOutOfMemory, QStringLiteral("内存不足")};
    } catch (const std::bad_cast&) {  // bad_any_cast too
        return {kTypeMismatch, QStringLiteral("类型不匹配")};
    } catch (const std::bad_variant_access&) {
        return {kTypeMismatch, QStringLiteral("类型不匹配")};
    } catch (const std::out_of_range& e) {
        return {kSubscriptOutOfRange, WithDetail(QStringLiteral("下标越界"), e.what())};
    } catch (const std::overflow_error& e) {
        return {kOverflow, WithDetail(QStringLiteral("溢出"), e.what())};
    } catch (const std::exception& e) {
        return {kInternalError, WithDetail(QStringLiteral("内部错误"), e.what())};
    } catch (...) {
        return {kInternalError, QStringLiteral("内部错误")};
    }
}

}  // namespace

RuntimeError::RuntimeError(int number, const QString& text)
    : std::runtime_error(text.toStdString()), number_(number), text_(text)
{
}

ErrorReporter& ProgramErrorReporter()
{
    // Built on first use and kept for the life of the program.
    static ErrorReporter reporter;
    return reporter;
}

void InstallErrorReporter(const QString& label)
{
    // The reporter itself is always in place (RunGuarded); installing it
    // only names the operation.
    ProgramErrorReporter().Install(label);
}

bool ReportRuntimeError(int number, const QString& text)
{
    QProcess::startDetached(ProgramPath(QStringLiteral("/") + kErrorPromptProgram),
                            {QString::number(number), text, ProgramErrorReporter().CurrentModuleLabel()});
    return true;
}

bool RunGuarded(const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (...) {
        // Called inside the catch block, as DescribeCurrentException requires.
        Report r = DescribeCurrentException();
        ReportRuntimeError(r.number, r.text);
        return false;
    }
}
