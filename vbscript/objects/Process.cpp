/*
 * Runs "/bin/sh -c" children through posix_spawn and manages their lifetime. spawnShell gives the
 * child its own process group and default signal state, with either three non-blocking pipes or
 * /dev/null input. tryReap, waitFor, killGroup and release then share the Child record: code marks
 * a reaped child, and pid becomes -1 once a detached thread takes over the wait. waitFor sleeps on
 * the pidfd when one exists, or else backs off up to 50 ms, and checks the VM's stop request
 * between waits. writeSome feeds a child's input without letting a closed pipe deliver SIGPIPE.
 */
#include "vbscript/objects/Process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "vbscript/Errors.h"
#include "vbscript/Vm.h"
#include "vbscript/objects/SystemCalls.h"

extern char** environ;

namespace vbs::process {
namespace {

// Uses the error mapping for spawn calls.
[[noreturn]] void raiseErrno(int e) { raise(sys::errnoNumber(e, sys::Call::Spawn)); }

void closeFd(int& fd)
{
    // Safe to call twice: the fd is set to -1 after closing.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int openPidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    // Failure, or a kernel without the call, gives -1, and waitFor then falls back to timed
    // sleeps.
    long fd = ::syscall(SYS_pidfd_open, pid, 0);  // always close-on-exec
    return fd < 0 ? -1 : static_cast<int>(fd);
#else
    (void)pid;
    return -1;
#endif
}

// Owns the spawn attributes for the length of one spawn.
struct SpawnSetup {
    // Both objects are initialised in the constructor and destroyed in the destructor, including
    // when a raise unwinds through spawnShell.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

void sleepMs(int ms)
{
    // Example: 1500 ms gives 1 s and 500000000 ns.
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    ::nanosleep(&ts, nullptr);
}

}  // namespace

Child spawnShell(const std::string& command, bool pipes)
{
    // A blank or whitespace-only command raises before any pipe or process exists.
    if (command.find_first_not_of(" \t\r\n") == std::string::npos) raise(err::InvalidCall);
    SpawnSetup s;
    // The host may ignore or block signals; the command should not inherit that.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig :
         {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGTSTP, SIGTTIN, SIGTTOU})
        sigaddset(&defaults, sig);
    // Empty mask plus defaults for the listed signals. A process group of 0 makes the child's own
    // pid its group id, so killGroup can reach its descendants. The flags are what make the
    // attributes take effect.
    posix_spawnattr_setsigmask(&s.attr, &none);
    posix_spawnattr_setsigdefault(&s.attr, &defaults);
    posix_spawnattr_setpgroup(&s.attr, 0);
    posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    Child c;
    // Index 0 is the child's input, 1 its output and 2 its error stream. In each pair [0] is the
    // read end and [1] the write end.
    int fds[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    auto closeAll = [&] {
        for (auto& p : fds) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
    };
    if (pipes) {
        for (auto& p : fds)
            if (::pipe2(p, O_CLOEXEC) != 0) {
                // errno is saved before closing, because close may change it.
                int e = errno;
                closeAll();
                raiseErrno(e);
            }
        // The child's ends land on 0, 1 and 2. The originals are close-on-exec, so the child keeps
        // only these copies.
        posix_spawn_file_actions_adddup2(&s.actions, fds[0][0], 0);
        posix_spawn_file_actions_adddup2(&s.actions, fds[1][1], 1);
        posix_spawn_file_actions_adddup2(&s.actions, fds[2][1], 2);
    } else {
        // Like a window of its own: the command does not read the script's input.
        posix_spawn_file_actions_addopen(&s.actions, 0, "/dev/null", O_RDONLY, 0);
        // What the host printed so far comes before the command's output.
        std::cout.flush();
        std::cerr.flush();
        // C stdio buffers are flushed as well as the C++ streams.
        std::fflush(nullptr);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    // The host's own files (the editor's) stay out of the command.
    posix_spawn_file_actions_addclosefrom_np(&s.actions, 3);
#endif
    // argv needs non-const char*, so the command is copied into a writable string.
    std::string cmd = command;
    char sh[] = "sh", dashC[] = "-c";
    char* argv[] = {sh, dashC, cmd.data(), nullptr};
    int rc = ::posix_spawn(&c.pid, "/bin/sh", &s.actions, &s.attr, argv, environ);
    // posix_spawn returns the error number rather than setting errno.
    if (rc != 0) {
        closeAll();
        raiseErrno(rc);
    }
    if (pipes) {
        // Keeps the parent's ends and clears them in fds, so closeAll closes only the child's ends
        // in this process.
        c.in = fds[0][1];
        c.out = fds[1][0];
        c.err = fds[2][0];
        fds[0][1] = fds[1][0] = fds[2][0] = -1;
        closeAll();
        // Non-blocking, so a full or empty pipe never stalls the script.
        for (int fd : {c.in, c.out, c.err}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    // The pid cannot be reused before it is reaped, so opening the pidfd after the spawn still
    // names this child.
    c.pidfd = openPidfd(c.pid);
    return c;
}

int exitCode(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Example: a child killed by SIGTERM (15) gives 143.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    // Any other status, such as stopped, reads as 0.
    return 0;
}

std::optional<int> tryReap(Child& c)
{
    // An already reaped child returns its code. A released or never-started child (pid at most 0)
    // returns whatever code holds, which may be empty.
    if (c.code || c.pid <= 0) return c.code;
    int status = 0;
    pid_t r;
    do r = ::waitpid(c.pid, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    // The child is still running.
    if (r == 0) return std::nullopt;
    // ECHILD: the host reaps children itself (SIGCHLD ignored); nothing to report.
    c.code = r > 0 ? exitCode(status) : 0;
    closeFd(c.pidfd);
    return c.code;
}

void killGroup(const Child& c)
{
    // A negative pid signals the whole group. It is skipped once the child is reaped, because the
    // id could then belong to another process.
    if (!c.code && c.pid > 0) ::kill(-c.pid, SIGKILL);  // unreaped, so the group id is still ours
}

int waitFor(Child& c, const Vm& vm)
{
    // Without a pidfd the pause doubles 1, 2, 4 up to 32 ms, then stays at 50 ms.
    for (int pause = 1;;) {
        if (auto code = tryReap(c)) return *code;
        // On a stop request the group is killed and the child reaped with a blocking wait. The
        // code is recorded as 137 (128 + 9) before the script unwinds.
        if (vm.stopRequested()) {
            killGroup(c);
            int status;
            while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {}
            c.code = 128 + SIGKILL;
            closeFd(c.pidfd);
            throw StopScript{};
        }
        if (c.pidfd >= 0) {
            // The pidfd becomes readable when the child exits. The 50 ms timeout bounds how long a
            // stop request waits to be noticed.
            pollfd p{c.pidfd, POLLIN, 0};
            ::poll(&p, 1, 50);
        } else {
            sleepMs(pause);
            pause = std::min(pause * 2, 50);
        }
    }
}

void release(Child& c)
{
    // The pipes close first, so the child sees end of input and a broken pipe on output.
    closeFd(c.in);
    closeFd(c.out);
    closeFd(c.err);
    // A child that has already ended needs no waiter.
    if (tryReap(c)) return;
    closeFd(c.pidfd);
    // The pid passes to the thread and c.pid becomes -1, so later tryReap and killGroup calls on
    // this Child do nothing.
    pid_t pid = c.pid;
    c.pid = -1;
    try {
        // The detached thread blocks in waitpid until the child ends, so the child does not linger
        // as a zombie.
        std::thread([pid] {
            int status;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
    } catch (...) {
        // No thread to spare: the child stays a zombie until the host exits.
    }
}

long writeSome(int fd, const char* data, std::size_t size)
{
    // Blocking SIGPIPE on this thread leaves a write to a closed pipe failing with EPIPE, with the
    // signal held pending.
    sigset_t pipeSig, old;
    sigemptyset(&pipeSig);
    sigaddset(&pipeSig, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSig, &old);
    sigset_t pendingBefore;
    // Recorded before the write, so a SIGPIPE already pending for another reason is not consumed.
    sigpending(&pendingBefore);
    ssize_t n;
    do n = ::write(fd, data, size);
    while (n < 0 && errno == EINTR);
    int e = errno;
    // Takes back only the SIGPIPE this write produced, while it is still blocked, so it is never
    // delivered.
    if (n < 0 && e == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
        timespec zero{0, 0};
        ::sigtimedwait(&pipeSig, nullptr, &zero);  // drop the SIGPIPE this write raised
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (n >= 0) return static_cast<long>(n);
    // A full pipe reports 0 bytes rather than an error.
    if (e == EAGAIN || e == EWOULDBLOCK) return 0;
    return -1;
}

}  // namespace vbs::process
