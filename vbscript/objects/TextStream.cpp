/*
 * Implements the TextStream object, which reads text from a Source and writes it through a Sink,
 * each backed either by a file or by the host. FileSource reads large chunks, chooses an encoding
 * from the first bytes and the format argument, and decodes into UTF-16, carrying any split
 * character over to the next chunk. FileSink encodes to UTF-16LE or GBK and buffers the bytes. On
 * commit it closes the file in place or renames a temporary file over the target. TextStream keeps
 * a decoded buffer with a read position and counts Line and Column over everything read, skipped
 * or written. openTextFile, createTextFile and standardStream choose the source, the sink and the
 * line end each stream writes.
 */
#include "vbscript/objects/TextStream.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/textcodec/TextCodec.h"
#include "vbscript/Coerce.h"
#include "vbscript/Errors.h"
#include "vbscript/Vm.h"
#include "vbscript/objects/FsPaths.h"
#include "vbscript/objects/NativeObject.h"

namespace vbs::fsys {
namespace {

constexpr std::size_t kChunk = 1 << 20;    // bytes read per system call
constexpr std::size_t kFlushAt = 1 << 18;  // bytes buffered before a write

// Gbk is what a FileSource falls back to when no mark is found and the format is not TristateTrue.
enum class Enc { Gbk, Utf16, Utf8 };

// Where read text comes from.
class Source {
public:
    virtual ~Source() = default;
    // Appends decoded text; false once nothing is left.
    virtual bool pull(std::u16string& out) = 0;
};

// Where written text goes.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void put(std::u16string_view text) = 0;
    // Makes everything written final; raises on failure.
    virtual void commit() = 0;
};

class FileSource : public Source {
public:
    FileSource(int fd, int format) : fd_(fd), format_(format) {}
    ~FileSource() override { ::close(fd_); }

    // Prepends bytes left over from the previous call to a fresh chunk. A read of 0 bytes marks
    // the last call, where any leftover becomes a replacement character. Returns true while more
    // may follow, even if nothing was appended.
    bool pull(std::u16string& out) override
    {
        std::string bytes = std::move(carry_);
        carry_.clear();
        std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        ssize_t n;
        do n = ::read(fd_, bytes.data() + had, kChunk);
        while (n < 0 && errno == EINTR);
        if (n < 0) raise(err::DeviceIO);
        bytes.resize(had + static_cast<std::size_t>(n));
        bool last = n == 0;
        if (!started_) {
            // Choosing the encoding waits for at least 3 bytes, the length of the UTF-8 mark,
            // unless the file is shorter. Until then the bytes wait in carry_ and nothing is
            // appended.
            if (bytes.size() < 3 && !last) {
                carry_ = std::move(bytes);
                return true;
            }
            start(bytes);
        }
        // Bytes can be empty after a mark was stripped. In that case true asks for another pull,
        // unless the file has ended.
        if (bytes.empty()) return !last;
        decode(bytes, last, out);
        return true;
    }

private:
    // A UTF-16LE or UTF-8 mark is followed unless the format is TristateTrue, which always decodes
    // UTF-16LE. Without a mark, any other format decodes GBK. The mark is erased from the bytes so
    // it never reaches the text.
    void start(std::string& bytes)
    {
        started_ = true;
        std::string_view b = bytes;
        if (b.starts_with("\xFF\xFE") && format_ != TristateTrue)
            enc_ = Enc::Utf16;
        else if (b.starts_with("\xEF\xBB\xBF") && format_ != TristateTrue)
            enc_ = Enc::Utf8;
        else
            enc_ = format_ == TristateTrue ? Enc::Utf16 : Enc::Gbk;
        if (enc_ == Enc::Utf16 && b.starts_with("\xFF\xFE")) bytes.erase(0, 2);
        if (enc_ == Enc::Utf8) bytes.erase(0, 3);
    }

    // Decodes bytes before cut now and keeps the tail in carry_ for the next chunk.
    void decode(std::string& bytes, bool last, std::u16string& out)
    {
        std::size_t cut = bytes.size();
        switch (enc_) {
        // UTF-16 needs whole two-byte units, so an odd trailing byte waits; for example, 7 bytes
        // decode 3 units and carry 1.
        case Enc::Utf16: cut &= ~std::size_t{1}; break;
        case Enc::Utf8:
            if (!last) {  // stop before a sequence the next chunk completes
                std::size_t k = cut;
                while (k > 0 && cut - k < 4 && (static_cast<unsigned char>(bytes[k - 1]) & 0xC0) == 0x80) --k;
                if (k > 0 && static_cast<unsigned char>(bytes[k - 1]) >= 0xC0) cut = k - 1;
            }
            break;
        case Enc::Gbk:
            // Scans from the start, because a GBK trail byte can look like a lead byte. A byte
            // from 0x81 to 0xFE opens a two-byte pair, so a lead byte alone at the end is carried
            // to the next chunk.
            if (!last) {
                std::size_t i = 0;
                while (i < bytes.size()) {
                    unsigned char c = static_cast<unsigned char>(bytes[i]);
                    if (c < 0x81 || c == 0xFF)
                        ++i;
                    else if (i + 1 < bytes.size())
                        i += 2;
                    else
                        break;
                }
                cut = i;
            }
            break;
        }
        std::string_view piece(bytes.data(), cut);
        carry_.assign(bytes, cut, std::string::npos);
        if (enc_ == Enc::Utf16) {
            std::size_t base = out.size();
            out.resize(base + piece.size() / 2);
            // Little-endian, low byte first: the bytes 2D 4E give U+4E2D.
            for (std::size_t i = 0; i < piece.size() / 2; ++i)
                out[base + i] = static_cast<char16_t>(static_cast<unsigned char>(piece[2 * i]) |
                                                      static_cast<unsigned char>(piece[2 * i + 1]) << 8);
            // An odd byte left at the end of the file becomes one U+FFFD.
            if (last && !carry_.empty()) {
                out += u'\uFFFD';
                carry_.clear();
            }
            return;
        }
        // The leading ASCII run is appended directly. Only the rest goes to the strict decoder,
        // with the lenient one used when the strict decoder yields nothing.
        std::size_t ascii = 0;
        while (ascii < piece.size() && static_cast<unsigned char>(piece[ascii]) < 0x80) ++ascii;
        textcodec::AppendBytes(out, piece.substr(0, ascii));
        piece.remove_prefix(ascii);
        if (piece.empty()) return;
        if (enc_ == Enc::Utf8) {
            if (auto text = textcodec::DecodeUtf8(piece))
                out += *text;
            else
                textcodec::AppendUtf8Lenient(out, piece);
        } else if (auto text = textcodec::DecodeGbk(piece)) {
            out += *text;
        } else {
            textcodec::AppendGbkLenient(out, piece);
        }
        if (last && !carry_.empty()) {  // an unfinished character at the very end
            out += u'\uFFFD';
            carry_.clear();
        }
    }

    int fd_;
    int format_;
    Enc enc_ = Enc::Gbk;
    bool started_ = false;
    std::string carry_;  // bytes of a character the next chunk completes
};

// Buffers encoded bytes in out_ and writes them once kFlushAt bytes pile up, or on commit. A write
// error sets failed_, so commit reports it instead of renaming.
class FileSink : public Sink {
public:
    // temp: written instead of target and renamed over it on commit.
    FileSink(int fd, std::u16string target, std::string temp, bool unicode, bool mark)
        : fd_(fd), target_(std::move(target)), temp_(std::move(temp)), unicode_(unicode)
    {
        // mark starts the output with the UTF-16LE byte-order mark.
        if (mark) out_ = "\xFF\xFE";
    }
    ~FileSink() override
    {
        try {
            commit();
        } catch (...) {  // released without Close: a failure here has no one to report to
        }
    }

    void put(std::u16string_view text) override
    {
        // Each code unit becomes two bytes, low byte first; U+4E2D becomes 2D 4E.
        if (unicode_) {
            std::size_t base = out_.size();
            out_.resize(base + text.size() * 2);
            for (std::size_t i = 0; i < text.size(); ++i) {
                out_[base + 2 * i] = static_cast<char>(text[i] & 0xFF);
                out_[base + 2 * i + 1] = static_cast<char>(text[i] >> 8);
            }
        } else {
            // The ASCII prefix is copied byte for byte. putGbk gets base so it can undo this whole
            // Write if a character cannot be encoded.
            std::size_t ascii = 0;
            while (ascii < text.size() && text[ascii] < 0x80) ++ascii;
            std::size_t base = out_.size();
            out_.resize(base + ascii);
            for (std::size_t i = 0; i < ascii; ++i) out_[base + i] = static_cast<char>(text[i]);
            if (ascii < text.size()) putGbk(text, ascii, base);
        }
        if (out_.size() >= kFlushAt) flush();
    }

    // Runs at most once: fd_ becomes -1 before anything can raise, so a Close followed by
    // destruction does nothing the second time. Failures are checked in order: an earlier write,
    // the final flush, close, then the rename. A failed temporary file is unlinked so the target
    // keeps its old content.
    void commit() override
    {
        if (fd_ < 0) return;
        int fd = fd_;
        bool ok = !failed_;
        int e = 0;
        if (ok) {
            try {
                flush();
            } catch (...) {
                ok = false;
            }
        }
        e = errno_;
        fd_ = -1;
        if (::close(fd) != 0 && ok) {
            ok = false;
            e = errno;
        }
        if (!temp_.empty()) {
            if (ok && ::rename(temp_.c_str(), native(target_).c_str()) != 0) {
                ok = false;
                e = errno;
            }
            if (!ok) ::unlink(temp_.c_str());  // the old file stays as it was
        }
        // Falls back to EIO when no errno was recorded.
        if (!ok) raiseErrno(e ? e : EIO, target_);
    }

private:
    // The rest of text from i; base is where this Write began, dropped again
    // when a character does not fit.
    void putGbk(std::u16string_view text, std::size_t i, std::size_t base)
    {
        for (; i < text.size(); ++i) {
            char16_t c = text[i];
            if (c < 0x80) {
                out_ += static_cast<char>(c);
            } else if (std::uint16_t code = textcodec::GbkPairOf(c)) {
                out_ += static_cast<char>(code >> 8);
                out_ += static_cast<char>(code & 0xFF);
            } else {
                // A high surrogate followed by another unit is encoded together with it as one
                // character. i then steps past the low surrogate.
                std::size_t len = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() ? 2 : 1;
                auto r = textcodec::EncodeGbk(text.substr(i, len));
                // Drops this Write's bytes before raising, so no part of it reaches the file.
                if (!r.ok()) {
                    out_.resize(base);
                    unencodable(text, i);
                }
                out_ += r.bytes;
                i += len - 1;
            }
        }
    }

    [[noreturn]] void unencodable(std::u16string_view text, std::size_t at)
    {
        // Quotes the whole surrogate pair when the character starts one, followed by the target
        // path.
        std::size_t len = at + 1 < text.size() && text[at] >= 0xD800 && text[at] < 0xDC00 ? 2 : 1;
        raise(err::InvalidCall,
              u"GBK 无法表示字符 '" + std::u16string(text.substr(at, len)) + u"'（" + target_ + u"）");
    }

    // Loops over short writes and retries on EINTR. On failure it marks failed_, keeps errno_ for
    // commit and discards the buffer before raising.
    void flush()
    {
        std::size_t done = 0;
        while (done < out_.size()) {
            ssize_t n = ::write(fd_, out_.data() + done, out_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed_ = true;
                errno_ = errno;
                out_.clear();
                raiseErrno(errno_, target_);
            }
            done += static_cast<std::size_t>(n);
        }
        out_.clear();
    }

    int fd_;
    std::u16string target_;
    std::string temp_;
    bool unicode_;
    bool failed_ = false;
    int errno_ = 0;
    std::string out_;
};

class HostSource : public Source {
public:
    explicit HostSource(Vm& vm) : vm_(vm) {}
    bool pull(std::u16string& out) override
    {
        // Each pull appends whatever readText returns; an empty result ends the stream.
        auto text = vm_.host().readText();
        if (!text) return false;
        out += *text;
        return true;
    }

private:
    Vm& vm_;
};

class HostSink : public Sink {
public:
    // err selects the host's error output instead of its standard output.
    HostSink(Vm& vm, bool err) : vm_(vm), err_(err) {}
    void put(std::u16string_view text) override
    {
        if (err_)
            vm_.host().writeErr(text);
        else
            vm_.host().writeOut(text);
    }
    // Host output is written as it comes, so there is nothing to finalise.
    void commit() override {}

private:
    Vm& vm_;
    bool err_;
};

class TextStream : public NativeObject {
public:
    TextStream(std::unique_ptr<Source> in, std::unique_ptr<Sink> out, std::u16string newline)
        : in_(std::move(in)), out_(std::move(out)), newline_(std::move(newline))
    {
    }
    std::u16string typeName() const override { return u"TextStream"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        // No member can be assigned to.
        if (kind == Invoke::Let || kind == Invoke::Set) raise(err::NoSuchAction);
        switch (id) {
        // Line, Column and Close work on any stream, even a closed one.
        case kLine:
            arity(args, 0, 0);
            result = Value::lng(line_);
            return;
        case kColumn:
            arity(args, 0, 0);
            result = Value::lng(column_);
            return;
        case kClose:
            arity(args, 0, 0);
            close();
            return;
        default: break;
        }
        // Relies on the id order: ids up to kAtEndOfLine need a source, later ones a sink.
        bool reading = id <= kAtEndOfLine;
        if (id < 0 || id > kWriteBlankLines) raise(err::NoSuchMember);
        // A closed stream, or one lacking the needed direction, raises BadFileMode; ReadLine on a
        // stream opened for writing is one such case.
        if (closed_ || (reading ? !in_ : !out_)) raise(err::BadFileMode);
        switch (id) {
        case kRead: {
            arity(args, 1, 1);
            std::int32_t n = toLong(args[0]);
            if (n < 0) raise(err::InvalidCall);
            result = Value::str(take(static_cast<std::size_t>(n)));
            return;
        }
        case kReadLine:
            arity(args, 0, 0);
            result = Value::str(readLine());
            return;
        case kReadAll: {
            arity(args, 0, 0);
            // An empty stream raises PastEnd. Otherwise the source is drained and all unread text
            // is returned.
            if (atEnd()) raise(err::PastEnd);
            while (more()) {}
            result = Value::str(take(buf_.size() - pos_));
            return;
        }
        case kSkip: {
            arity(args, 1, 1);
            std::int32_t n = toLong(args[0]);
            if (n < 0) raise(err::InvalidCall);
            if (atEnd()) raise(err::PastEnd);
            for (std::size_t left = static_cast<std::size_t>(n); left > 0 && !atEnd();) {  // without keeping it all
                // Consumes at most what is buffered in each step. atEnd pulls more, and more drops
                // consumed text, so memory stays bounded.
                std::size_t k = std::min(left, buf_.size() - pos_);
                advance(std::u16string_view(buf_).substr(pos_, k));
                pos_ += k;
                left -= k;
            }
            return;
        }
        case kSkipLine:
            arity(args, 0, 0);
            readLine();
            return;
        case kAtEndOfStream:
            arity(args, 0, 0);
            result = Value::boolean(atEnd());
            return;
        case kAtEndOfLine:
            arity(args, 0, 0);
            // atEnd runs first, so buf_[pos_] exists when it is read.
            result = Value::boolean(atEnd() || buf_[pos_] == u'\r' || buf_[pos_] == u'\n');
            return;
        case kWrite:
            arity(args, 1, 1);
            write(toStr(args[0]));
            return;
        case kWriteLine: {
            arity(args, 0, 1);
            // Without an argument, WriteLine writes only the line end.
            std::u16string text = args.count ? toStr(args[0]) : std::u16string();
            write(text += newline_);
            return;
        }
        case kWriteBlankLines: {
            arity(args, 1, 1);
            std::int32_t n = toLong(args[0]);
            if (n < 0) raise(err::InvalidCall);
            std::u16string block;
            // Builds at most 4096 line ends once and writes slices of them. For n = 10000 that is
            // 4096, 4096 and 1808 lines.
            for (std::int32_t i = 0; i < std::min(n, 4096); ++i) block += newline_;
            for (std::int32_t left = n; left > 0; left -= 4096)  // in blocks: n may be huge
                write(std::u16string_view(block).substr(
                    0, static_cast<std::size_t>(std::min(left, 4096)) * newline_.size()));
            return;
        }
        }
    }

protected:
    std::span<const char16_t* const> memberNames() const override
    {
        // Listed in the same order as the ids in the enum below.
        static const char16_t* const names[] = {
            u"read",  u"readline",  u"readall",         u"skip",  u"skipline", u"atendofstream", u"atendofline",
            u"write", u"writeline", u"writeblanklines", u"close", u"line",     u"column"};
        return names;
    }

private:
    enum {
        kRead,
        kReadLine,
        kReadAll,
        kSkip,
        kSkipLine,
        kAtEndOfStream,
        kAtEndOfLine,
        kWrite,
        kWriteLine,
        kWriteBlankLines,
        kClose,
        kLine,
        kColumn,
    };

    // Repeat calls do nothing. The sink is moved out before commit, so a commit error still leaves
    // the stream closed. The sink's destructor then finds fd_ already -1.
    void close()
    {
        if (closed_) return;
        closed_ = true;
        in_.reset();
        if (out_) {
            std::unique_ptr<Sink> sink = std::move(out_);
            sink->commit();
        }
    }

    // Reads more text into buf_, dropping what was consumed; false at the end.
    bool more()
    {
        if (done_) return false;
        // Compacts once at least half the buffer is consumed (pos_ 600 of 1000, for example), so
        // the buffer does not grow forever and small erases are avoided.
        if (pos_ > 0 && pos_ * 2 >= buf_.size()) {
            buf_.erase(0, pos_);
            pos_ = 0;
        }
        std::size_t before = buf_.size();
        // A pull may append nothing, such as when only a partial character arrived, so pulls
        // repeat until text arrives or the source ends.
        while (buf_.size() == before) {
            if (!in_->pull(buf_)) {
                done_ = true;
                // At the end, true still reports text the final pull appended.
                return buf_.size() != before;
            }
        }
        // Unread text longer than the script string limit raises OutOfString.
        if (buf_.size() - pos_ > kMaxStringLength) raise(err::OutOfString);
        return true;
    }

    bool atEnd()
    {
        while (pos_ >= buf_.size())
            if (!more()) return true;
        return false;
    }

    // A CR ends a line. An LF ends one only when it does not directly follow a CR, so CR LF counts
    // once. afterCr_ carries this across calls, for example when a Read stops right after a CR.
    void advance(std::u16string_view text)
    {
        for (char16_t c : text) {
            if (c == u'\n') {
                if (!afterCr_) ++line_;
                column_ = 1;
                afterCr_ = false;
            } else if (c == u'\r') {
                ++line_;
                column_ = 1;
                afterCr_ = true;
            } else {
                ++column_;
                afterCr_ = false;
            }
        }
    }

    std::u16string take(std::size_t n)
    {
        if (atEnd()) raise(err::PastEnd);
        while (buf_.size() - pos_ < n && more()) {}
        n = std::min(n, buf_.size() - pos_);
        std::u16string text = buf_.substr(pos_, n);
        pos_ += n;
        advance(text);
        return text;
    }

    // Returns the text up to a CR, LF or CR LF and consumes that line end. scan resumes where the
    // last search stopped. Offsets are kept relative to pos_, because more() may erase consumed
    // text.
    std::u16string readLine()
    {
        if (atEnd()) raise(err::PastEnd);
        std::size_t scan = pos_;
        for (;;) {
            const char16_t* b = buf_.data();
            std::size_t n = buf_.size(), i = scan;
            while (i < n && b[i] != u'\n' && b[i] != u'\r') ++i;
            // More text is needed when no line end was found. It is also needed when a CR is the
            // last buffered character, since the next chunk may begin with its LF.
            if (i == n || (b[i] == u'\r' && i + 1 == n && !done_)) {
                std::size_t offset = i - pos_;
                if (more()) {
                    scan = pos_ + offset;
                    continue;
                }
                if (i == n) {  // the last line has no line end
                    std::u16string text = buf_.substr(pos_);
                    pos_ = buf_.size();
                    column_ += static_cast<std::int32_t>(text.size());
                    afterCr_ = false;
                    return text;
                }
                // The source ended right after a trailing CR, and more() may have compacted buf_,
                // so the pointer and index are recomputed.
                b = buf_.data();
                n = buf_.size();
                i = pos_ + offset;
            }
            std::u16string text = buf_.substr(pos_, i - pos_);
            std::size_t end = i + 1;
            if (b[i] == u'\n' && afterCr_ && i == pos_) {  // the LF of a CR a Read took
                pos_ = end;
                afterCr_ = false;
                scan = pos_;
                if (atEnd()) return std::u16string();  // AtEndOfStream said there was more
                continue;
            }
            // CR LF is consumed as one line end.
            if (b[i] == u'\r' && end < n && b[end] == u'\n') ++end;
            pos_ = end;
            ++line_;
            column_ = 1;
            afterCr_ = false;
            return text;
        }
    }

    void write(std::u16string_view text)
    {
        out_->put(text);
        // Written text advances Line and Column as well.
        advance(text);
    }

    std::unique_ptr<Source> in_;
    std::unique_ptr<Sink> out_;
    std::u16string newline_;
    std::u16string buf_;
    // pos_ is the index of the first unread character in buf_.
    std::size_t pos_ = 0;
    // done_ is set once the source has ended; no pull follows.
    bool done_ = false;
    bool closed_ = false;
    bool afterCr_ = false;
    std::int32_t line_ = 1;
    std::int32_t column_ = 1;
};

Value wrap(TextStream* ts) { return Value::object(ts); }

// Opens with close-on-exec and retries on EINTR. A failure raises the script error of its errno
// for that path.
int openOrRaise(const std::u16string& path, int flags, mode_t mode = 0666)
{
    int fd;
    do fd = ::open(native(path).c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) raiseErrno(errno, path);
    return fd;
}

// A new file with the content still to come: a temporary one beside an
// existing target (renamed over it on commit), else the target itself.
std::unique_ptr<Sink> newFileSink(const std::u16string& path, bool exists, bool unicode)
{
    // O_EXCL creates the new file; a Unicode file starts with the mark.
    if (!exists) {
        int fd = openOrRaise(path, O_WRONLY | O_CREAT | O_EXCL);
        return std::make_unique<FileSink>(fd, path, std::string(), unicode, unicode);
    }
    struct stat st;
    std::u16string target = realPath(path);  // replace what a link points at, not the link
    if (::stat(native(target).c_str(), &st) != 0) raiseErrno(errno, path);
    std::string temp = tempBeside(target);
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) raiseErrno(errno, path);
    ::fchmod(fd, st.st_mode & 07777);
    return std::make_unique<FileSink>(fd, target, std::move(temp), unicode, unicode);
}

// A folder raises PermissionDenied. A missing file is accepted only when its parent is a folder.
// exists reports which case held, and st stays zeroed when the file is missing.
struct stat statOf(const std::u16string& path, bool& exists)
{
    struct stat st {};
    exists = ::stat(native(path).c_str(), &st) == 0;
    if (!exists && errno != ENOENT) raiseErrno(errno, path);
    if (exists && S_ISDIR(st.st_mode)) raiseNaming(err::PermissionDenied, path);
    if (!exists && kindOf(parentPart(path)) != Kind::Folder) raiseNaming(err::PathNotFound, path);
    return st;
}

bool startsWithMark(const std::u16string& path)
{
    int fd = openOrRaise(path, O_RDONLY);
    char b[2] = {};
    // Only the first two bytes are read, so a shorter file never counts as Unicode.
    ssize_t n = ::read(fd, b, 2);
    ::close(fd);
    return n == 2 && b[0] == '\xFF' && b[1] == '\xFE';
}

}  // namespace

Value openTextFile(std::u16string_view pathView, int ioMode, bool create, int format)
{
    std::u16string path(pathView);
    if (ioMode != ForReading && ioMode != ForWriting && ioMode != ForAppending) raise(err::InvalidCall);
    if (format != TristateFalse && format != TristateTrue && format != TristateUseDefault) raise(err::InvalidCall);
    bool exists;
    struct stat st = statOf(path, exists);
    if (!exists && !create) raiseNaming(err::FileNotFound, path);
    if (ioMode == ForReading) {
        // ForReading with create makes an empty file first, so the stream opens and is at its end.
        if (!exists) ::close(openOrRaise(path, O_WRONLY | O_CREAT));
        int fd = openOrRaise(path, O_RDONLY);
        return wrap(new TextStream(std::make_unique<FileSource>(fd, format), nullptr, u"\r\n"));
    }
    if (exists && isReadOnlyMode(st.st_mode)) raiseNaming(err::PermissionDenied, path);
    // ForWriting replaces the content through newFileSink, and only TristateTrue writes Unicode.
    if (ioMode == ForWriting)
        return wrap(new TextStream(nullptr, newFileSink(path, exists, format == TristateTrue), u"\r\n"));
    // With the default format, appending follows the file: Unicode when it starts with the mark.
    bool unicode = format == TristateTrue || (format == TristateUseDefault && exists && startsWithMark(path));
    int fd = openOrRaise(path, O_WRONLY | O_APPEND | O_CREAT);
    // The mark is written only into a new or empty file, so appended text never puts one in the
    // middle.
    bool mark = unicode && (!exists || st.st_size == 0);
    return wrap(new TextStream(nullptr, std::make_unique<FileSink>(fd, path, std::string(), unicode, mark), u"\r\n"));
}

Value createTextFile(std::u16string_view pathView, bool overwrite, bool unicode)
{
    std::u16string path(pathView);
    bool exists;
    struct stat st = statOf(path, exists);
    // Overwriting still refuses a read-only file below.
    if (exists && !overwrite) raiseNaming(err::FileExists, path);
    if (exists && isReadOnlyMode(st.st_mode)) raiseNaming(err::PermissionDenied, path);
    return wrap(new TextStream(nullptr, newFileSink(path, exists, unicode), u"\r\n"));
}

Value standardStream(Vm& vm, int which)
{
    // 0 is input, 1 output and 2 error; host streams write a bare LF as their line end.
    switch (which) {
    case 0: return wrap(new TextStream(std::make_unique<HostSource>(vm), nullptr, u"\n"));
    case 1: return wrap(new TextStream(nullptr, std::make_unique<HostSink>(vm, false), u"\n"));
    case 2: return wrap(new TextStream(nullptr, std::make_unique<HostSink>(vm, true), u"\n"));
    default: raise(err::InvalidCall);
    }
}

}  // namespace vbs::fsys
