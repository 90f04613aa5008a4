/*
 * Maps the errno of a failed system call to the script error number it raises, with the meaning
 * depending on which call failed. It also reads the current folder into a buffer that grows until
 * the path fits.
 */
#include "vbscript/objects/SystemCalls.h"

#include <cerrno>
#include <unistd.h>

#include "vbscript/Errors.h"

namespace vbs::sys {

int errnoNumber(int e, Call call)
{
    // A failed folder change is reported as a missing path unless access was denied or memory ran
    // out, and the shared table below is never consulted for it.
    if (call == Call::ChangeFolder) {
        if (e == EACCES) return err::PermissionDenied;
        return e == ENOMEM ? err::OutOfMemory : err::PathNotFound;
    }
    switch (e) {
    case ENOENT: return err::FileNotFound;  // starting a command: no /bin/sh
    case EACCES:
    case EPERM: return err::PermissionDenied;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    default: break;
    }
    // Starting a command stops here, so the file-only codes below never apply to it, and EAGAIN
    // counts as a memory shortage.
    if (call == Call::Spawn) return e == ENOMEM || e == EAGAIN ? err::OutOfMemory : err::InvalidCall;
    switch (e) {
    case ENOTDIR: return err::PathNotFound;
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return err::PermissionDenied;
    case EEXIST:
    case ENOTEMPTY: return err::FileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return err::BadFileName;
    case EXDEV: return err::CrossDevice;
    default: return err::DeviceIO;
    }
}

std::string currentFolderBytes()
{
    std::string buf(4096, '\0');
    // getcwd fails with ERANGE when the buffer is too short, so doubling it (4096, 8192, …)
    // retries until the path fits. Any other errno means the folder cannot be named.
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) raise(err::PathNotFound);
        buf.resize(buf.size() * 2);
    }
    // Drops the zero padding after the terminator, so the size equals the path length.
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

}  // namespace vbs::sys
