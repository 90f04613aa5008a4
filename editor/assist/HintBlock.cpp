#include "assist/HintBlock.h"

#include "assist/Completion.h"

QString HintBlock::CompletionRemainder(const QString& entry, int typedPrefixLength) const
{
    // Walk whole characters: a prefix that ends inside a Chinese character
    // takes that character with it rather than leaving half of it.
    int skipped = 0;
    qsizetype i = 0;
    while (i < entry.size() && skipped < typedPrefixLength) {
        qsizetype width = (entry[i].isHighSurrogate() && i + 1 < entry.size()) ? 2 : 1;
        skipped += GbkByteLength(entry.mid(i, width));
        i += width;
    }
    return entry.mid(i);
}
