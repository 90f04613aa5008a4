/*
 * Keeps three status panels in step with one editor. It listens for text changes and caret moves
 * and rewrites the line count, current line and caret coordinates each time. Being the editor's
 * child, it is deleted with it.
 */
#include "documents/CaretStatus.h"

#include "core/StatusBar.h"
#include "documents/CodeEditor.h"

CaretStatus::CaretStatus(CodeEditor* editor, StatusBar* statusBar)
    : QObject(editor), editor_(editor), statusBar_(statusBar)
{
    connect(editor, &CodeEditor::TextModified, this, &CaretStatus::ShowCaret);
    connect(editor, &CodeEditor::CaretMoved, this, [this](bool selectionChanged) {
        // Content-only updates are skipped here; the queued TextModified after a change rewrites
        // the panels.
        if (selectionChanged) ShowCaret();
    });
}

void CaretStatus::ShowCaret()
{
    const int caret = editor_->CaretPosition();
    ShowCursorStatus(editor_->LineCount(), editor_->LineFromPosition(caret), editor_->ColumnFromPosition(caret));
}

void CaretStatus::ShowCursorStatus(int lineCount, int caretLine, int caretColumn)
{
    statusBar_->SetPanelText(2, QString::number(lineCount));
    // Example: on the third line, panel 4 shows 3 while panel 6 starts with X 2.
    statusBar_->SetPanelText(4, QString::number(caretLine + 1));
    statusBar_->SetPanelText(
        6, QStringLiteral("X ") + QString::number(caretLine) + QStringLiteral("  Y ") + QString::number(caretColumn));
}
