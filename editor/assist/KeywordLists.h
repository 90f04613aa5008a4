#pragma once
// The VBScript word lists: the keyword sets of the colouring and the words
// of the completion list. Built once at start-up, unchanged after.
#include <QString>

struct KeywordLists {
    // All keyword groups joined, words in their written case, each word
    // followed by one space; duplicates kept (RGB stands twice in a row).
    QString KeywordList;
    // The member names of the file system object, each followed by one space.
    QString FileObjectMemberList;
};

KeywordLists BuildKeywordLists();
