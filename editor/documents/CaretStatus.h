#pragma once
// The status panels of the caret, attached to one editor: line count,
// current line and caret coordinates, kept current as the text changes and
// the caret or the selection moves.
#include <QObject>

class CodeEditor;
class StatusBar;

class CaretStatus : public QObject {
    Q_OBJECT
public:
    CaretStatus(CodeEditor* editor, StatusBar* statusBar);

    // Writes the panels from where the caret stands now.
    void ShowCaret();
    // Panel 2 the line count, panel 4 the line from 1, panel 6 "X line  Y
    // column" with the line from 0.
    void ShowCursorStatus(int lineCount, int caretLine, int caretColumn);

private:
    CodeEditor* editor_;
    StatusBar* statusBar_;
};
