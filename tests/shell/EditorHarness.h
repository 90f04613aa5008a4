/*
 * Gives each test a ready main window plus one-call helpers to type keys, run commands, open files
 * and read back toolbar, menu and status-bar state. Dialog answers and file paths are queued on
 * prompts before the step that asks for them. editor and input are initialised from window, so C++
 * member order requires them to stay declared after it.
 */
#pragma once
// A shown main window after start-up, with scripted dialogs and a temporary
// folder for files.
#include "ScriptedPrompts.h"

#include "assist/Completion.h"
#include "shell/EditorEvents.h"
#include "core/StatusBar.h"
#include "core/Toolbar.h"
#include "documents/CodeEditor.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The toolbar's buttons by position, as users and the tests find them.
namespace ToolbarButton {
// These values are passed to Toolbar::IsButtonEnabled and must match the toolbar's actual button
// order.
inline constexpr int Cut = 5;
inline constexpr int Copy = 6;
inline constexpr int Paste = 7;
inline constexpr int Redo = 8;
inline constexpr int Undo = 9;
inline constexpr int Clear = 10;
}  // namespace ToolbarButton

struct EditorHarness {
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    MainWindow window;
    // Valid only because window is declared and therefore constructed first.
    CodeEditor* editor = window.CodeEditor1();
    // The editor's focus proxy is the widget that receives key events, so Type and QTest key
    // clicks target it.
    QWidget* input = editor->focusProxy();

    EditorHarness()
    {
        // OnCreated is called before show, so the start-up work is done by the time the window
        // appears.
        window.OnCreated();
        window.show();
        // A window that is not exposed only produces a warning. The tests that need an active
        // window wait for it themselves.
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
        input->setFocus();
    }
    void Type(const QString& keys) { QTest::keyClicks(input, keys); }
    Document& Doc() { return window.CurrentDocument(); }
    // The completion is reached through the window's EditorEvents child, which is found by type.
    Completion& Typing() { return window.findChild<EditorEvents*>()->TypingCompletion(); }
    void Run(Command command) { window.Commands().Run(command); }
    QString Message() const { return window.StatusBar1()->PanelText(kMessagePanel); }
    QString Panel(int i) const { return window.StatusBar1()->PanelText(i); }
    bool Button(int index) const { return window.Toolbar1()->IsButtonEnabled(index); }
    bool MenuItem(Command c) const { return window.Commands().Action(c)->isEnabled(); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    // The path is queued first because the file dialog takes it from prompts while OpenDocument
    // runs.
    void Open(const QString& path)
    {
        prompts.paths.enqueue(path);
        Run(Command::OpenDocument);
    }
};
