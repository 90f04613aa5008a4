#pragma once
// What the standard objects share about the system calls behind them: the
// error number a failed call raises, and the current folder.
#include <string>

namespace vbs::sys {

// What failed: the meaning of an errno differs between the calls.
enum class Call {
    File,          // opening, reading, writing, listing, renaming, removing
    Spawn,         // starting a command
    ChangeFolder,  // CurrentDirectory = path
};
int errnoNumber(int e, Call call);

// The current folder as the system gives it, however long; raises 76 when
// the folder was removed under us.
std::string currentFolderBytes();

}  // namespace vbs::sys
