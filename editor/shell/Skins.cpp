/*
 * Loads a skin engine library from the program folder once and wraps its two entry points as calls
 * that do nothing when a symbol does not resolve. Skins builds a skin's file path under the
 * program folder and records the applied name. At start-up it calls attach before attachEx; a menu
 * change calls only attachEx.
 */
#include "shell/Skins.h"

#include "common/ProgramFolder.h"

#include <QLibrary>

namespace {

const QString kEngineFile = QStringLiteral("/SkinH_EL.so");

SkinEngine LoadEngine()
{
    static QLibrary library;
    library.setFileName(ProgramPath(kEngineFile));
    using Attach = int (*)();
    using AttachEx = int (*)(const char*, const char*);
    auto attach = reinterpret_cast<Attach>(library.resolve("SkinH_Attach"));
    auto attachEx = reinterpret_cast<AttachEx>(library.resolve("SkinH_Attach_Ex"));
    // No-op defaults, so callers never invoke an empty std::function when the library or a symbol
    // is missing.
    SkinEngine engine{[] {}, [](const QString&, const QString&) {}};
    if (attach) engine.attach = [attach] { attach(); };
    if (attachEx)
        engine.attachEx = [attachEx](const QString& file, const QString& password) {
            // The UTF-8 temporaries live until the end of this full expression, so both pointers
            // stay valid for the call.
            attachEx(file.toUtf8().constData(), password.toUtf8().constData());
        };
    return engine;
}

}  // namespace

SkinEngine& TheSkinEngine()
{
    // Function-local static: the library is looked up on the first call only, and every later
    // caller shares this engine.
    static SkinEngine engine = LoadEngine();
    return engine;
}

QString SkinFilePath(const QString& name)
{
    return ProgramPath(QStringLiteral("/皮肤/") + name + QStringLiteral("/skinh.she"));
}

void Skins::ApplySkin(const QString& name)
{
    TheSkinEngine().attachEx(SkinFilePath(name), QString());
    currentSkin_ = name;
}

void Skins::ApplyStartupSkin(const QString& name)
{
    currentSkin_ = name;
    TheSkinEngine().attach();
    TheSkinEngine().attachEx(SkinFilePath(currentSkin_), QString());
}
