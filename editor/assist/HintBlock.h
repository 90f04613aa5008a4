#pragma once
// What a choice from the completion list inserts.
#include <QString>

class HintBlock {
public:
    // What choosing entry from the completion list inserts: the entry
    // without its first typedPrefixLength GBK bytes, which the user typed.
    QString CompletionRemainder(const QString& entry, int typedPrefixLength) const;
};
