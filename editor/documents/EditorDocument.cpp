/*
 * Carries out the file and edit commands on the text shown in the code editor. Each command
 * receives its controls in a DocumentControls and keeps no state of its own. Each command that
 * replaces the text, and closing, first go through ConfirmSave and stop when it returns Kept. A
 * successful load, new or save updates the document's flag, the editor's save point and the status
 * bar together. Reading and writing use the script file functions: their failures appear in
 * message boxes, while a short result goes to the message panel.
 */
#include "documents/EditorDocument.h"

#include "core/ProgramVersion.h"
#include "core/StatusBar.h"
#include "core/CommandStates.h"
#include "documents/CodeEditor.h"
#include "documents/OpenSaveDialog.h"
#include "documents/ScriptFile.h"
#include "run/ScriptHost.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// These texts are the short results shown in the status bar's message panel; the last two are the
// title and text of the save question.
const QString kNewDone = QStringLiteral("新建成功");
const QString kOpenDone = QStringLiteral("打开成功");
const QString kOpenFailed = QStringLiteral("打开失败");
const QString kSaveDone = QStringLiteral("保存成功");
const QString kSaveFailed = QStringLiteral("保存失败");
const QString kSaveAsDone = QStringLiteral("另存为成功");
const QString kUndoDone = QStringLiteral("撤消成功");
const QString kRedoDone = QStringLiteral("重复成功");
const QString kQuestionTitle = QStringLiteral("代码编辑框");
const QString kQuestionText = QStringLiteral("代码编辑框的内容己修变,\r\n是否要保存?");

void ShowMessage(const DocumentControls& c, const QString& text) { c.statusBar->SetPanelText(kMessagePanel, text); }

QString EncodingName(ScriptEncoding encoding) { return QString::fromUtf8(textcodec::ScriptEncodingName(encoding)); }

// The encodings offered for a file that is none of the ones recognised.
constexpr ScriptEncoding kPickableEncodings[] = {ScriptEncoding::Gb18030, ScriptEncoding::Big5, ScriptEncoding::Latin1,
                                                 ScriptEncoding::ShiftJis};

}  // namespace

EditorDocument::Settled EditorDocument::ConfirmSave(const DocumentControls& c)
{
    // No question is asked when the text is unchanged or empty. An emptied editor that is still
    // modified is therefore left without saving, and NothingToSave lets the caller go on.
    if (!(c.document->DocumentModified() && c.editor->TextLength() > 0)) return Settled::NothingToSave;
    switch (UserPrompts().ask(c.window, kQuestionTitle, kQuestionText, true)) {
    // Yes saves to the document's own file and asks for a name when there is none. A failed or
    // cancelled save gives Kept, so the caller keeps the text.
    case Answer::Yes: return SaveToOwnFile(c, c.document->Path().isEmpty()) ? Settled::Saved : Settled::Kept;
    case Answer::No: return Settled::Discarded;
    case Answer::Cancel: break;
    }
    return Settled::Kept;
}

void EditorDocument::AimDialog(const DocumentControls& c)
{
    // With no path, an empty folder is passed to the dialog.
    c.dialog->SetStartFolder(c.document->Path().isEmpty() ? QString() : QFileInfo(c.document->Path()).absolutePath());
}

QString EditorDocument::ChooseSaveName(const DocumentControls& c)
{
    AimDialog(c);
    c.dialog->SetMode(PathMode::Save);
    // An empty name means the dialog was cancelled, and callers treat it as no save.
    return c.dialog->Show(c.window) ? c.dialog->FileName() : QString();
}

void EditorDocument::ReportFailure(const DocumentControls& c, const QString& title, const QString& path,
                                   const FileFailure& failure)
{
    UserPrompts().warn(c.window, title,
                       QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), FailureText(failure)));
}

bool EditorDocument::WriteReporting(const DocumentControls& c, const QString& path, const QString& text)
{
    // The file is written in the encoding it was read in, or in GBK after a new document.
    ScriptWriteResult r = WriteScriptFile(path, text, c.document->Encoding);
    if (r.status == ScriptWriteResult::Unencodable) {
        // The message names the line, the character, its code point in at least four hex digits
        // (for example U+20AC) and the encoding.
        UserPrompts().warn(c.window, kSaveFailed,
                           QStringLiteral("第 %1 行的字符“%2”（U+%3）不能以 %4 编码保存，文件没有写入。")
                               .arg(r.unencodableLine)
                               .arg(r.unencodableCharacter)
                               .arg(r.unencodableCharacter.toUcs4().value(0), 4, 16, QChar(u'0'))
                               .arg(EncodingName(c.document->Encoding)));
    } else if (r.status == ScriptWriteResult::WriteFailed) {
        ReportFailure(c, kSaveFailed, path, r.failure);
    }
    return r.ok();
}

bool EditorDocument::SaveToOwnFile(const DocumentControls& c, bool askName)
{
    const QString text = c.editor->Text();
    const QString target = askName ? ChooseSaveName(c) : c.document->Path();
    // A cancelled dialog and a failed write both end here, and the document stays modified.
    if (target.isEmpty() || !WriteReporting(c, target, text)) {
        ShowMessage(c, kSaveFailed);
        return false;
    }
    ShowMessage(c, kSaveDone);
    // The save point is marked here, so later changes are measured from the text just written.
    c.editor->MarkSaved();
    c.document->SetDocumentModified(false);
    // Only a save that asked for a name moves the document to the new file.
    if (askName) c.document->SetPath(target);
    return true;
}

void EditorDocument::ShowFormat(const DocumentControls& c)
{
    c.statusBar->SetPanelText(
        kFormatPanel, EncodingName(c.document->Encoding) + QStringLiteral(" · ") + LineEndName(c.editor->LineEnds()));
}

void EditorDocument::Replaced(const DocumentControls& c)
{
    // The new text counts as stored, so the first edit makes it modified again.
    c.editor->MarkSaved();
    c.document->SetDocumentModified(false);
    // output may be null. When present, the output that belonged to the previous text is cleared.
    if (c.output) c.output->clear();
    ShowFormat(c);
}

void EditorDocument::NewDocument(const DocumentControls& c)
{
    const Settled settled = ConfirmSave(c);
    // Only a save made on the way to the new document shows the new-document message.
    if (settled == Settled::Kept) return;
    if (settled == Settled::Saved) ShowMessage(c, kNewDone);
    c.document->AskNameOnNextSave = true;
    c.editor->ClearAll();
    // A new text uses CR LF and GBK, whatever the previous file used.
    c.editor->SetLineEnd(LineEnd::CrLf);
    c.document->SetPath(QString());
    c.document->Encoding = ScriptEncoding::Gbk;
    Replaced(c);
}

bool EditorDocument::LoadFile(const DocumentControls& c, const QString& path)
{
    ScriptReadResult read = ReadScriptFile(path);
    // Only bytes that no recognised encoding can decode offer a choice of encoding; other failures
    // go straight to the report below.
    if (!read.content && read.failure.reason == FileFailure::NotText) {
        QStringList names;
        for (ScriptEncoding e : kPickableEncodings) names << EncodingName(e);
        // A negative result means the user chose nothing.
        const int picked = UserPrompts().chooseItem(c.window, kOpenFailed,
                                                    QStringLiteral("%1\n\n%2\n可以选择一种编码打开它：")
                                                        .arg(QDir::toNativeSeparators(path), FailureText(read.failure)),
                                                    names);
        if (picked < 0) {
            ShowMessage(c, kOpenFailed);
            return false;
        }
        // The bytes kept from the failed read are decoded again; picked indexes the same array
        // that the names came from.
        read.content = DecodeScriptBytes(read.bytes, kPickableEncodings[picked]);
        // This detail takes the place of FailureText's default, so the report names the chosen
        // encoding.
        if (!read.content) read.failure.detail = QStringLiteral("文件不是 %1 编码的文本。").arg(names[picked]);
    }
    if (!read.content) {
        ShowMessage(c, kOpenFailed);  // text and caption stay as they were
        ReportFailure(c, kOpenFailed, path, read.failure);
        return false;
    }
    // SetText starts a new undo history, so undo cannot bring back the previous file's text.
    c.editor->SetText(read.content->text);
    c.editor->SetLineEnd(read.content->lineEnd);
    c.document->Encoding = read.content->encoding;
    return true;
}

void EditorDocument::OpenDocument(const DocumentControls& c)
{
    // Kept stops before the dialog opens. The text is replaced only after a file loads.
    if (ConfirmSave(c) == Settled::Kept) return;
    AimDialog(c);
    c.dialog->SetMode(PathMode::Open);
    if (!c.dialog->Show(c.window)) return;
    const QString path = c.dialog->FileName();
    if (!LoadFile(c, path)) return;
    // The path is set only after a successful load, so a failed open keeps the caption as it was.
    c.document->SetPath(path);
    // The opened file is the document's own: 保存 writes it.
    c.document->AskNameOnNextSave = false;
    Replaced(c);
    ShowMessage(c, kOpenDone);
}

void EditorDocument::SaveDocument(const DocumentControls& c)
{
    // The flag is used up by this save whatever its outcome; an empty path still forces the
    // question.
    bool askName = c.document->AskNameOnNextSave || c.document->Path().isEmpty();
    c.document->AskNameOnNextSave = false;
    SaveToOwnFile(c, askName);
}

void EditorDocument::SaveDocumentAs(const DocumentControls& c)
{
    // The copy is written without changing the path, the modified flag or the save point.
    const QString text = c.editor->Text();
    const QString target = ChooseSaveName(c);
    if (target.isEmpty()) return;
    ShowMessage(c, WriteReporting(c, target, text) ? kSaveAsDone : kSaveFailed);
}

// Discarded, Saved and NothingToSave all allow the program to close.
bool EditorDocument::MayClose(const DocumentControls& c) { return ConfirmSave(c) != Settled::Kept; }

std::optional<ScriptError> EditorDocument::RunScript(const DocumentControls& c, ScriptHost* host, const QString& code)
{
    // The host is reset and given the document's path before each run; a document without a file
    // passes an empty path.
    host->Reset();
    host->SetScriptPath(c.document->Path());
    if (host->Execute(code, c.window)) return std::nullopt;
    return host->Error();
}

// Undo and redo: the buttons switch whether or not there was a step to take.
struct HistoryStep {
    // Members that point to the editor's check and action, the CommandStates step for each
    // outcome, and a message that refers to one of the constants above.
    bool (CodeEditor::*possible)() const;
    void (CodeEditor::*take)();
    CommandStates::Step done;
    CommandStates::Step refused;
    const QString& message;
};

static void TakeHistoryStep(const DocumentControls& c, const HistoryStep& step)
{
    const bool possible = (c.editor->*step.possible)();
    // Button states are updated even when nothing can be taken, using the refused step.
    c.states->Take(possible ? step.done : step.refused);
    if (!possible) return;
    (c.editor->*step.take)();
    ShowMessage(c, step.message);
}

void EditorDocument::Undo(const DocumentControls& c)
{
    TakeHistoryStep(c, {&CodeEditor::CanUndo, &CodeEditor::Undo, CommandStates::Step::UndoDone,
                        CommandStates::Step::UndoRefused, kUndoDone});
}

void EditorDocument::Redo(const DocumentControls& c)
{
    TakeHistoryStep(c, {&CodeEditor::CanRedo, &CodeEditor::Redo, CommandStates::Step::RedoDone,
                        CommandStates::Step::RedoRefused, kRedoDone});
}

void EditorDocument::CutSelection(const DocumentControls& c)
{
    c.editor->Cut();
    c.states->Take(CommandStates::Step::CutOrCopied);
}

void EditorDocument::CopySelection(const DocumentControls& c)
{
    c.editor->Copy();
    c.states->Take(CommandStates::Step::CutOrCopied);
}

void EditorDocument::PasteClipboard(const DocumentControls& c)
{
    const bool canPaste = c.editor->CanPaste();
    // canPaste is read before Refresh, and the repaint is requested even when nothing is pasted.
    c.editor->Refresh();
    if (!canPaste) return;
    // The command states change before Paste runs.
    c.states->Take(CommandStates::Step::Pasted);
    c.editor->Paste();
}

void EditorDocument::SelectAllText(const DocumentControls& c)
{
    c.editor->SelectAll();
    c.states->Take(CommandStates::Step::AllSelected);
}

void EditorDocument::ClearText(const DocumentControls& c)
{
    c.editor->ClearAll();
    // hasText is measured in the editor after ClearAll has run.
    c.states->Take(CommandStates::Step::Cleared, {.hasText = c.editor->TextLength() != 0});
}
