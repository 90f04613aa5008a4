#pragma once
// The one document being edited: its own file, whether it changed since it
// was last stored, and how that file is stored. The window owns it; the
// text itself lives in the code editor.
#include "textcodec/TextCodec.h"

#include <QString>

#include <functional>

class Document {
public:
    // The user changed the text since it was last known to be stored or new.
    bool DocumentModified() const { return modified_; }
    void SetDocumentModified(bool modified);
    // The document's own file; empty while it has none (at start-up, after 新建).
    const QString& Path() const { return path_; }
    void SetPath(const QString& path);

    // The next 保存 asks for a file name (armed by 新建).
    bool AskNameOnNextSave = false;
    // How that file was stored; saving keeps it.
    textcodec::ScriptEncoding Encoding = textcodec::ScriptEncoding::Gbk;
    // Called when the flag or the path changed: the window's caption follows.
    std::function<void()> Changed;

private:
    bool modified_ = false;
    QString path_;
};

// The window's caption for the document: its file, or the program's title
// while it has none, with "*" in front while it is modified.
QString DocumentCaption(const Document& document);
