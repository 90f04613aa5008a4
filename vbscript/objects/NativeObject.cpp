/*
 * Member lookup by name and argument-count checking, shared by objects written in C++.
 */
#include "vbscript/objects/NativeObject.h"

#include "vbscript/Errors.h"

namespace vbs {

int NativeObject::memberId(std::u16string_view lowerName) const
{
    // A linear scan with exact comparison, so the caller must pass a lower-case name. The index
    // found is the member id.
    auto names = memberNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (lowerName == names[i]) return static_cast<int>(i);
    return kNoMember;
}

void NativeObject::arity(const Args& args, int min, int max)
{
    // Both bounds are inclusive: arity(args, 1, 1) accepts exactly one argument.
    if (args.count < min || args.count > max) raise(err::WrongArgCount);
}

}  // namespace vbs
