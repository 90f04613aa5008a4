#pragma once
// The built-in functions and constants, found by name at compile time.
// Each group of functions lives in its own file in this folder and registers
// its table here.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vbscript/Object.h"
#include "vbscript/Value.h"

namespace vbs {

class Vm;

using BuiltinFn = Value (*)(Vm& vm, Args args);

struct Builtin {
    const char16_t* name;  // lower case
    BuiltinFn fn;
    int minArgs;
    int maxArgs;
};

// Index into the combined table, or -1.
int findBuiltin(std::u16string_view lowerName);
const Builtin& builtinAt(int index);
std::optional<Value> builtinConstant(std::u16string_view lowerName);

// The tables of each group.
std::span<const Builtin> stringBuiltins();
std::span<const Builtin> mathBuiltins();
std::span<const Builtin> conversionBuiltins();
std::span<const Builtin> dateBuiltins();
std::span<const Builtin> arrayBuiltins();
std::span<const Builtin> formatBuiltins();
std::span<const Builtin> miscBuiltins();

}  // namespace vbs
