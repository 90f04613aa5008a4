#include "shell/DocumentCommands.h"

#include "core/TabControl.h"
#include "documents/CodeEditor.h"
#include "documents/EditorDocument.h"
#include "shell/MainWindow.h"
#include "shell/OutputNavigation.h"
#include "shell/Program.h"

#include <QPlainTextEdit>

#include <utility>

namespace {
constexpr int kOutputPage = 1;

void RunTheScript(MainWindow& w, EditorDocument& document)
{
    w.OutputBox()->clear();
    const std::optional<ScriptError> error =
        document.RunScript(w.Documents(), w.ScriptHost1(), w.CodeEditor1()->Text());
    if (!error) return;
    w.TabControl1()->SetCurrentPage(kOutputPage);
    ShowErrorLine(w.OutputBox(), *error);
}
}  // namespace

void AttachDocumentCommands(MainWindow& w)
{
    using Operation = void (EditorDocument::*)(const DocumentControls&);
    static constexpr std::pair<Command, Operation> kOperations[] = {
        {Command::NewDocument, &EditorDocument::NewDocument},
        {Command::OpenDocument, &EditorDocument::OpenDocument},
        {Command::SaveDocument, &EditorDocument::SaveDocument},
        {Command::SaveDocumentAs, &EditorDocument::SaveDocumentAs},
        {Command::Undo, &EditorDocument::Undo},
        {Command::Redo, &EditorDocument::Redo},
        {Command::Cut, &EditorDocument::CutSelection},
        {Command::Copy, &EditorDocument::CopySelection},
        {Command::Paste, &EditorDocument::PasteClipboard},
        {Command::SelectAll, &EditorDocument::SelectAllText},
        {Command::Clear, &EditorDocument::ClearText},
    };
    CommandTable& t = w.Commands();
    for (const auto& [command, operation] : kOperations)
        t.Attach(command, [&w, operation] { (Objects().editorDocument.get()->*operation)(w.Documents()); });
    // 关闭 ends at once, without writing the settings, once nothing unsaved is lost.
    t.Attach(Command::CloseProgram, [&w] {
        if (Objects().editorDocument->MayClose(w.Documents())) EndProgram();
    });
    t.Attach(Command::RunScript, [&w] { RunTheScript(w, *Objects().editorDocument); });
}
