// WshExec: a running command with its StdIn, StdOut and StdErr. All three
// pipes are served by one poll loop on the script's thread, so a script that
// reads only StdOut while the command floods StdErr (or writes much to StdIn
// of a command that answers on StdOut) cannot deadlock: whatever the command
// writes meanwhile is kept in memory.
#include "vbscript/objects/ShellExec.h"

#include <memory>
#include <poll.h>
#include <unistd.h>

#include "common/textcodec/TextCodec.h"
#include "vbscript/Coerce.h"
#include "vbscript/Errors.h"
#include "vbscript/Vm.h"
#include "vbscript/objects/NativeObject.h"
#include "vbscript/objects/Process.h"

namespace vbs {

namespace {

// Length of the part of b that holds only whole UTF-8 sequences, leaving out
// a sequence cut off at the end.
std::size_t wholeUtf8Prefix(std::string_view b)
{
    // Looks back at most three bytes for a lead byte. Example: a buffer ending in E4 B8 skips B8
    // and finds E4, which needs 3 bytes but has only 2, so n - 2 is returned. A final ASCII byte
    // returns n.
    std::size_t n = b.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        unsigned char c = static_cast<unsigned char>(b[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return len > back ? n - back : n;
    }
    // When the last three bytes are all continuation bytes, nothing is cut.
    return n;
}

struct OutPipe {
    explicit OutPipe(int* f) : fd(f) {}
    int* fd;
    std::string raw;      // bytes not yet decoded
    std::u16string text;  // decoded, not yet read
    bool eof = false;

    // Whole lines are decoded together, so the UTF-8/GBK choice sees them entire.
    void decodeLines()
    {
        // Only up to the last newline is decoded. A partial line, and any cut-off character, stays
        // in raw until more arrives or the pipe ends.
        std::size_t nl = raw.rfind('\n');
        if (nl == std::string::npos) return;
        text += textcodec::DecodeSystemText(std::string_view(raw).substr(0, nl + 1));
        raw.erase(0, nl + 1);
    }
    void decodeAll()
    {
        if (raw.empty()) return;
        text += textcodec::DecodeSystemText(raw);
        raw.clear();
    }
    // For Read(n) on a line not finished yet: what is surely UTF-8 already.
    void decodeUtf8Prefix()
    {
        // When even the prefix is not valid UTF-8, nothing moves, and the bytes wait for a newline
        // or end of output.
        std::size_t n = wholeUtf8Prefix(raw);
        if (auto t = textcodec::DecodeUtf8(std::string_view(raw).substr(0, n))) {
            text += *t;
            raw.erase(0, n);
        }
    }
};

class ExecState {
public:
    // out_ and err_ point into child_'s descriptors, so closing a pipe updates the child's record
    // too.
    ExecState(Vm& vm, process::Child child) : vm_(vm), child_(child), out_(&child_.out), err_(&child_.err) {}
    ~ExecState() { process::release(child_); }
    ExecState(const ExecState&) = delete;
    ExecState& operator=(const ExecState&) = delete;

    OutPipe& pipe(bool err) { return err ? err_ : out_; }
    process::Child& child() { return child_; }

    // Takes in what the pipes hold, waiting up to timeoutMs for news. With
    // wantInput, also returns early when StdIn can take more bytes.
    void pump(int timeoutMs, bool wantInput = false)
    {
        // At most three descriptors: stdout, stderr and, with wantInput, stdin. Closed ones (fd <
        // 0) are left out.
        pollfd fds[3];
        OutPipe* owners[3];
        int n = 0;
        for (OutPipe* p : {&out_, &err_})
            if (*p->fd >= 0) {
                fds[n] = {*p->fd, POLLIN, 0};
                owners[n++] = p;
            }
        if (wantInput && child_.in >= 0) {
            fds[n] = {child_.in, POLLOUT, 0};
            owners[n++] = nullptr;
        }
        if (n == 0) return;
        // A timeout or a poll error returns without reading. Callers loop and try again.
        if (::poll(fds, static_cast<nfds_t>(n), timeoutMs) <= 0) return;
        // The stdin entry has no owner: it only ends the wait. Any event on an output pipe,
        // hang-up included, drains it, and drain then finds the end.
        for (int i = 0; i < n; ++i)
            if (owners[i] && fds[i].revents) drain(*owners[i]);
    }

    // One wait for more output; a stop request ends the command and the script.
    void waitStep()
    {
        // The stop check comes before the wait. The 50 ms poll bounds how long a stop request goes
        // unnoticed.
        if (vm_.stopRequested()) {
            process::killGroup(child_);
            throw StopScript{};
        }
        pump(50);
    }

    void closeOutput(OutPipe& p)
    {
        // Buffered text is dropped too. After Close, AtEndOfStream is true, ReadLine raises
        // PastEnd and Read returns "".
        if (*p.fd >= 0) ::close(*p.fd);
        *p.fd = -1;
        p.eof = true;
        p.raw.clear();
        p.text.clear();
    }

    void write(std::u16string_view text)
    {
        // Once StdIn is closed, writing raises BadFileMode.
        if (child_.in < 0) raise(err::BadFileMode);
        std::string bytes = textcodec::EncodeSystemText(text);
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A write may take only part of the bytes. A negative result, such as the command
            // having closed its end, raises DeviceIO.
            long n = process::writeSome(child_.in, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                raise(err::DeviceIO, u"命令已不再读取标准输入");
            }
            done += static_cast<std::size_t>(n);
            if (done < bytes.size()) {
                if (vm_.stopRequested()) {
                    process::killGroup(child_);
                    throw StopScript{};
                }
                // While stdin has no room, output is drained. A command blocked on writing its
                // stdout can then go on reading the rest.
                pump(50, true);
            }
        }
    }

    void closeInput()
    {
        if (child_.in >= 0) ::close(child_.in);
        child_.in = -1;
    }

    int terminate()
    {
        process::killGroup(child_);
        // The process group is killed and then reaped. Terminate discards the exit status.
        return process::waitFor(child_, vm_);
    }

private:
    void drain(OutPipe& p)
    {
        // Reads until the pipe reports no more data for now, end of output, or an error. EINTR
        // retries.
        char buf[65536];
        for (;;) {
            ssize_t got = ::read(*p.fd, buf, sizeof buf);
            if (got > 0) {
                // The limit applies to the undecoded bytes of this pipe alone. Exceeding it raises
                // OutOfString, and nothing more is appended.
                if (p.raw.size() + static_cast<std::size_t>(got) > kMaxStringLength) raise(err::OutOfString);
                p.raw.append(buf, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            ::close(*p.fd);  // end of output, or an error that ends it
            *p.fd = -1;
            p.eof = true;
            return;
        }
    }

    Vm& vm_;
    process::Child child_;
    OutPipe out_, err_;
};

enum class Which { In, Out, Err };

enum StreamMember {
    sWrite,
    sWriteLine,
    sWriteBlankLines,
    sReadLine,
    sReadAll,
    sRead,
    sSkip,
    sSkipLine,
    sAtEndOfStream,
    sClose,
};
const char16_t* const kStreamNames[] = {u"write", u"writeline", u"writeblanklines", u"readline",      u"readall",
                                        u"read",  u"skip",      u"skipline",        u"atendofstream", u"close"};

class ExecStream : public NativeObject {
public:
    ExecStream(std::shared_ptr<ExecState> state, Which which) : state_(std::move(state)), which_(which) {}
    std::u16string typeName() const override { return u"TextStream"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (kind == Invoke::Let || kind == Invoke::Set) raise(err::NoSuchAction);
        bool writing = id == sWrite || id == sWriteLine || id == sWriteBlankLines;
        // Write members work only on StdIn, and read members only on StdOut and StdErr. Close is
        // allowed on all three, and a negative id falls through to NoSuchMember.
        if (id != sClose && id >= 0 && writing != (which_ == Which::In)) raise(err::BadFileMode);
        switch (id) {
        case sWrite:
            arity(args, 1, 1);
            state_->write(toStr(args[0]));
            return;
        case sWriteLine:
            arity(args, 0, 1);
            // Without an argument, WriteLine writes just the newline.
            state_->write((args.count ? toStr(args[0]) : u"") + u"\n");
            return;
        case sWriteBlankLines: {
            arity(args, 1, 1);
            std::int32_t n = toLong(args[0]);
            if (n < 0) raise(err::InvalidCall);
            // n is at least 0, so WriteBlankLines(0) writes nothing.
            state_->write(std::u16string(static_cast<std::size_t>(n), u'\n'));
            return;
        }
        case sReadLine:
            arity(args, 0, 0);
            result = Value::str(readLine());
            return;
        case sReadAll:
            arity(args, 0, 0);
            result = Value::str(readAll());
            return;
        case sRead:
            arity(args, 1, 1);
            result = Value::str(read(count(args[0])));
            return;
        case sSkip:
            arity(args, 1, 1);
            read(count(args[0]));
            return;
        case sSkipLine:
            arity(args, 0, 0);
            readLine();
            return;
        case sAtEndOfStream:
            arity(args, 0, 0);
            result = Value::boolean(atEnd());
            return;
        case sClose:
            arity(args, 0, 0);
            if (which_ == Which::In)
                state_->closeInput();
            else
                state_->closeOutput(pipe());
            return;
        default: raise(err::NoSuchMember);
        }
    }

protected:
    std::span<const char16_t* const> memberNames() const override { return kStreamNames; }

private:
    std::shared_ptr<ExecState> state_;
    Which which_;

    OutPipe& pipe() { return state_->pipe(which_ == Which::Err); }

    static std::size_t count(const Value& v)
    {
        std::int32_t n = toLong(v);
        if (n < 0) raise(err::InvalidCall);
        return static_cast<std::size_t>(n);
    }

    static std::u16string take(OutPipe& p, std::size_t n)
    {
        // Never takes more than is decoded, so callers get fewer characters only when the text
        // holds fewer.
        n = std::min(n, p.text.size());
        std::u16string s = p.text.substr(0, n);
        p.text.erase(0, n);
        return s;
    }

    std::u16string readLine()
    {
        OutPipe& p = pipe();
        for (;;) {
            std::size_t nl = p.text.find(u'\n');
            // Whole lines are decoded lazily, only when the decoded text has no newline yet.
            if (nl == std::u16string::npos && p.raw.find('\n') != std::string::npos) {
                p.decodeLines();
                continue;
            }
            // At end of output, the last line without a newline is returned whole. When nothing is
            // left at all, ReadLine raises PastEnd.
            if (nl == std::u16string::npos && p.eof) {
                p.decodeAll();
                if (p.text.empty()) raise(err::PastEnd);
                nl = p.text.size();
            }
            if (nl != std::u16string::npos) {
                std::u16string line = take(p, nl);
                // Drops the "\n" itself. For the final unterminated line, the text is already
                // empty.
                if (!p.text.empty()) p.text.erase(0, 1);
                // One trailing carriage return is removed, so CRLF output reads the same as LF
                // output.
                if (!line.empty() && line.back() == u'\r') line.pop_back();
                return line;
            }
            state_->waitStep();
        }
    }

    std::u16string readAll()
    {
        OutPipe& p = pipe();
        while (!p.eof) state_->waitStep();
        p.decodeAll();
        return std::move(p.text);
    }

    std::u16string read(std::size_t n)
    {
        OutPipe& p = pipe();
        for (;;) {
            // Bytes are decoded in order of preference: whole lines, then everything once the pipe
            // has ended, and otherwise only what is surely UTF-8. Example: Read(3) with raw "ab"
            // and no end decodes "ab" and then waits for the third character.
            if (p.text.size() < n) p.decodeLines();
            if (p.text.size() < n && p.eof) p.decodeAll();
            if (p.text.size() < n && !p.eof) p.decodeUtf8Prefix();
            // Fewer than n characters are returned only once the pipe has ended.
            if (p.text.size() >= n || p.eof) return take(p, n);
            state_->waitStep();
        }
    }

    bool atEnd()
    {
        OutPipe& p = pipe();
        for (;;) {
            // Undecoded bytes count as data, so a partial line without a newline still means not
            // at end.
            if (!p.text.empty() || !p.raw.empty()) return false;
            if (p.eof) return true;
            state_->waitStep();
        }
    }
};

enum ExecMember { eStatus, eExitCode, eProcessId, eStdIn, eStdOut, eStdErr, eTerminate };
const char16_t* const kExecNames[] = {u"status", u"exitcode", u"processid", u"stdin",
                                      u"stdout", u"stderr",   u"terminate"};

class ExecObject : public NativeObject {
public:
    explicit ExecObject(std::shared_ptr<ExecState> state)
        : state_(std::move(state)),
          stdIn_(Value::object(new ExecStream(state_, Which::In))),
          stdOut_(Value::object(new ExecStream(state_, Which::Out))),
          stdErr_(Value::object(new ExecStream(state_, Which::Err)))
    {
    }
    std::u16string typeName() const override { return u"WshExec"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        if (kind == Invoke::Let || kind == Invoke::Set) raise(err::NoSuchAction);
        // No member of WshExec takes arguments.
        arity(args, 0, 0);
        switch (id) {
        case eStatus:
            // pump(0) polls without waiting. A script that only loops on Status still drains the
            // pipes, and the command does not stall on a full pipe.
            state_->pump(0);  // a Status loop keeps the pipes flowing
            // Status is 1 once tryReap reports an exit status for the child, and 0 otherwise.
            result = Value::lng(process::tryReap(state_->child()) ? 1 : 0);
            return;
        // ExitCode reads 0 while no exit status is available yet.
        case eExitCode: result = Value::lng(process::tryReap(state_->child()).value_or(0)); return;
        case eProcessId: result = Value::lng(static_cast<std::int32_t>(state_->child().pid)); return;
        case eStdIn: result = stdIn_; return;
        case eStdOut: result = stdOut_; return;
        case eStdErr: result = stdErr_; return;
        case eTerminate: state_->terminate(); return;
        default: raise(err::NoSuchMember);
        }
    }

protected:
    std::span<const char16_t* const> memberNames() const override { return kExecNames; }

private:
    // Whichever of these objects goes last destroys the state, and the state's destructor releases
    // the child.
    std::shared_ptr<ExecState> state_;  // shared with the streams, which outlive us in a.Exec(c).StdOut
    Value stdIn_, stdOut_, stdErr_;
};

}  // namespace

Value makeExec(Vm& vm, std::u16string_view command)
{
    // The shared state owns the spawned child from here on. All three streams and the WshExec
    // object work on this one instance.
    auto state = std::make_shared<ExecState>(vm, process::spawnShell(textcodec::EncodeSystemText(command), true));
    return Value::object(new ExecObject(std::move(state)));
}

}  // namespace vbs
