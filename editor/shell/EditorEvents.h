#pragma once
// The handlers of the code editor's events. The editor's behaviours (the
// completion list, the caret's status panels) are small objects of their
// own; this class runs the typing steps in their order and reports to the
// button states.
#include "assist/Completion.h"

#include <QObject>

class CaretStatus;
class MainWindow;

class EditorEvents : public QObject {
    Q_OBJECT
public:
    // Connects to the window's code editor; lives as long as the window.
    explicit EditorEvents(MainWindow* window);

    void OnCharTyped(const QString& character);
    void OnTextChanged();
    void OnEditorMouseUp(int x, int y, int shift);
    void OnEditorKeyDown(int keyCode, int shift);
    void OnListChoice(int listType, const QString& entry);

    // The completion list's state for this window's editor.
    Completion& TypingCompletion() { return completion_; }

private:
    void FollowSelection();

    MainWindow* window_;
    CaretStatus* caretStatus_;
    Completion completion_;
};
