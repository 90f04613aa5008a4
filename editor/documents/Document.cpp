/*
 * Stores the document's modified flag and path, calls Changed only when either one really changes,
 * and builds the window caption from both.
 */
#include "documents/Document.h"

#include "core/ProgramVersion.h"

void Document::SetDocumentModified(bool modified)
{
    if (modified == modified_) return;
    modified_ = modified;
    if (Changed) Changed();
}

void Document::SetPath(const QString& path)
{
    if (path == path_) return;
    path_ = path;
    if (Changed) Changed();
}

QString DocumentCaption(const Document& document)
{
    const QString name = document.Path().isEmpty() ? VersionedTitle() : document.Path();
    return document.DocumentModified() ? QStringLiteral("*") + name : name;
}
