/*
 * Resolves the names CreateObject and New receive against the objectClasses table. The first
 * matching row builds the object.
 */
#include "vbscript/objects/ObjectLibrary.h"

#include "vbscript/Coerce.h"
#include "vbscript/Errors.h"
#include "vbscript/Vm.h"

namespace vbs {

Value createObject(Vm& vm, std::u16string_view progId)
{
    // Only the request is lowered, because the table's ProgIDs are stored in lower case.
    std::u16string lower = toLower(progId);
    for (const ObjectClass& c : objectClasses())
        if (lower == c.progId && (!c.system || vm.info().systemObjects)) return c.make(vm);
    raiseNaming(err::CantCreateObject, progId);
}

std::optional<Value> newBuiltinObject(Vm& vm, std::u16string_view lowerName)
{
    // Rows without a New name are skipped. No system check applies here.
    for (const ObjectClass& c : objectClasses())
        if (c.newName && lowerName == c.newName) return c.make(vm);
    return std::nullopt;
}

}  // namespace vbs
