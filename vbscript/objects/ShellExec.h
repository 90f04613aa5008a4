#pragma once
// WScript.Shell's Exec object.
#include <string>
#include <string_view>

#include "vbscript/Value.h"

namespace vbs {

class Vm;

// A WshExec for "/bin/sh -c command" with its three streams piped.
Value makeExec(Vm& vm, std::u16string_view command);

}  // namespace vbs
