#include "shell/EditorEvents.h"

#include "assist/CodeAssist.h"
#include "assist/Completion.h"
#include "assist/HintBlock.h"
#include "core/CommandStates.h"
#include "documents/CaretStatus.h"
#include "documents/CodeEditor.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace {
constexpr int kBackspace = 8;
constexpr int kCompletionList = 2;
}  // namespace

EditorEvents::EditorEvents(MainWindow* window)
    : QObject(window),
      window_(window),
      caretStatus_(new CaretStatus(window->CodeEditor1(), window->StatusBar1())),
      completion_(Objects().codeAssist->Words())
{
    CodeEditor* editor = window->CodeEditor1();
    connect(editor, &CodeEditor::CharTyped, this, &EditorEvents::OnCharTyped);
    connect(editor, &CodeEditor::TextModified, this, &EditorEvents::OnTextChanged);
    connect(editor, &CodeEditor::MouseReleased, this, &EditorEvents::OnEditorMouseUp);
    connect(editor, &CodeEditor::KeyPressed, this, &EditorEvents::OnEditorKeyDown);
    connect(editor, &CodeEditor::ListChosen, this, &EditorEvents::OnListChoice);
    // Every change of the text marks the document; the commands that load,
    // store or empty it mark the text saved and clear the flag right after.
    connect(editor, &CodeEditor::SavePointLeft, this, [window] { window->CurrentDocument().SetDocumentModified(true); });
    connect(editor, &CodeEditor::CaretMoved, this, [this](bool selectionChanged) {
        if (selectionChanged) FollowSelection();
    });
}

void EditorEvents::OnCharTyped(const QString& character)
{
    CodeEditor* editor = window_->CodeEditor1();
    Objects().codeAssist->InsertBlockSkeleton(window_, editor, character);
    Objects().codeAssist->InsertProcedureSkeleton(window_, editor, character);
    caretStatus_->ShowCaret();
    window_->CurrentDocument().SetDocumentModified(true);
    editor->Refresh();
    window_->States().Take(CommandStates::Step::CharTyped, {.hasText = editor->TextLength() > 0});
    completion_.ShowHintBlock(character, editor);
}

void EditorEvents::OnTextChanged()
{
    window_->States().Take(CommandStates::Step::TextChanged, {.hasText = window_->CodeEditor1()->TextLength() > 0});
}

void EditorEvents::OnEditorMouseUp(int, int, int) { FollowSelection(); }

void EditorEvents::OnEditorKeyDown(int keyCode, int)
{
    if (keyCode == kBackspace) completion_.RemoveLastTypedCharacter();
}

void EditorEvents::OnListChoice(int listType, const QString& entry)
{
    if (listType != kCompletionList) return;
    QString remainder = Objects().hintBlock->CompletionRemainder(entry, completion_.TypedPrefixLength());
    window_->CodeEditor1()->InsertMovingCaret(remainder);
}

void EditorEvents::FollowSelection()
{
    int start = 0, end = 0;
    window_->CodeEditor1()->Selection(start, end);
    window_->States().Take(CommandStates::Step::SelectionChanged, {.hasSelection = start != end});
}
