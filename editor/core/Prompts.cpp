/*
 * Keeps one program-wide table of user prompts, filled by default with Qt dialog versions:
 * choosing a file, yes/no questions, warnings, errors, information, choosing an item and opening a
 * document. Callers go through UserPrompts, so entries can be replaced and later put back with
 * RestoreDefaultPrompts.
 */
#include "core/Prompts.h"

#include "core/DocumentOpener.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QString ChoosePathWithDialog(QWidget* parent, PathMode mode, const QString& filter, const QString& suffix,
                             const QString& folder)
{
    QFileDialog dialog(parent);
    // An empty folder leaves the dialog at its own starting directory.
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setAcceptMode(mode == PathMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Opening accepts only an existing file; saving accepts any name and adds suffix when none is
    // typed.
    dialog.setFileMode(mode == PathMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Cancelling, or no selection, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

Answer AskWithBox(QWidget* parent, const QString& title, const QString& text, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    // Yes is the default button. Any other result, such as closing the box, becomes Cancel when
    // Cancel was offered and No otherwise.
    switch (QMessageBox::question(parent, title, text, buttons, QMessageBox::Yes)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return withCancel ? Answer::Cancel : Answer::No;
    }
}

void WarnWithBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

void ErrorBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text);
}

void InformWithBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

int ChooseItemWithDialog(QWidget* parent, const QString& title, const QString& label, const QStringList& items)
{
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, title, label, items, 0, false, &ok);
    // The list is not editable, so the chosen text is one of items; a repeated caption gives its
    // first index. -1 when cancelled.
    return ok ? int(items.indexOf(chosen)) : -1;
}

void OpenWithDesktop(const QString& path)
{
    // The error prompt is looked up through UserPrompts when a failure happens, so a replaced
    // error entry receives it.
    OpenDocumentWithDesktop(
        path, [](const QString& message) { UserPrompts().error(nullptr, QStringLiteral("帮助文档"), message); });
}

Prompts Defaults()
{
    // Listed in the member order of Prompts.
    return {ChoosePathWithDialog, AskWithBox,           WarnWithBox,    ErrorBox,
            InformWithBox,        ChooseItemWithDialog, OpenWithDesktop};
}

}  // namespace

Prompts& UserPrompts()
{
    // Filled on first call; assignments to the returned reference last until
    // RestoreDefaultPrompts.
    static Prompts prompts = Defaults();
    return prompts;
}

void RestoreDefaultPrompts() { UserPrompts() = Defaults(); }
