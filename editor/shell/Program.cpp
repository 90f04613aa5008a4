#include "shell/Program.h"

#include "core/ErrorReporter.h"

#include <QCoreApplication>

namespace {
bool ending = false;
}

ProgramObjects& Objects()
{
    static ProgramObjects objects;
    return objects;
}

void CreateProgramObjects()
{
    ProgramObjects& o = Objects();
    o.editorDocument = std::make_unique<EditorDocument>();
    o.helpDatabase = std::make_unique<HelpDatabase>();
    o.codeAssist = std::make_unique<CodeAssist>();
    o.helpTree = std::make_unique<HelpTree>();
    o.hintBlock = std::make_unique<HintBlock>();
}

void ExitRoutine()
{
    ProgramObjects& o = Objects();
    o.editorDocument.reset();
    o.helpDatabase.reset();
    o.codeAssist.reset();
    o.helpTree.reset();
    o.hintBlock.reset();
    InstallErrorReporter(QString());
}

void EndProgram()
{
    if (ending) return;
    ending = true;
    QCoreApplication::exit(0);
}

bool ProgramEnding() { return ending; }
