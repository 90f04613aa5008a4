/*
 * Runs one file transfer at a time with libcurl on a worker thread and hands log lines and events
 * back to the thread that owns the Downloader. Start copies the request into a Job and starts a
 * thread running Work, which checks the target and address and then calls Job::Attempt up to the
 * requested number of times. Each attempt configures a fresh easy handle whose write, header and
 * progress callbacks feed OnData and OnTick. Byte counts and the rate are published through
 * atomics read by Status and Rate. Every caller callback goes through Deliver, which drops news
 * from a generation that Cancel has closed.
 */
#include "upgrader/Downloader.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QUrl>

#include <curl/curl.h>

#include <deque>

namespace {

// Upper limit on redirects, used only when the request allows following them.
constexpr long kMostRedirects = 5;
// The two log kinds handed to the log callback.
constexpr int kInformation = 0;
constexpr int kFailure = 1;

QString TimeText() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// Case-insensitive match of the file's last suffix, with its dot, against the '|'-separated list.
// For example, "editor.EXE" passes ".exe", "a.tar.gz" is judged by ".gz" alone, and a name with no
// suffix passes.
bool AllowedFileType(const QString& file, const QString& types)
{
    const QString suffix = QFileInfo(file).suffix();
    if (suffix.isEmpty()) return true;
    for (const QString& type : types.split(u'|', Qt::SkipEmptyParts)) {
        if (type.compare(u'.' + suffix, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool IsFtp(const QString& url) { return url.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive); }

QString Bytes(qint64 n) { return QString::number(n) + QStringLiteral(" 字节"); }

}  // namespace

// One transfer, as the worker thread sees it. Nothing here is touched by the
// owner's thread; what the owner needs goes through the atomics or Deliver.
struct Downloader::Job {
    Downloader* owner = nullptr;
    DownloadRequest request;
    quint64 generation = 0;

    // The easy handle of the running attempt, set only while curl_easy_perform runs, so OnData can
    // ask it for the content length.
    CURL* curl = nullptr;
    QFile file;
    // Received bytes not yet written; Flush empties them into file.
    QByteArray pending;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    // stalled and writeFailed record why a callback aborted the transfer, so Attempt can name the
    // cause.
    bool begun = false;
    bool stalled = false;
    bool writeFailed = false;
    qint64 total = 0;
    qint64 received = 0;
    // The received counts at the last progress event and at the last log line; the step tests
    // measure from them.
    qint64 reportedBytes = 0;
    qint64 loggedBytes = 0;
    QElapsedTimer clock;
    // Time on clock of the last data or header, the baseline of the stall test in OnTick.
    qint64 lastActivityMs = 0;
    qint64 lastReportMs = 0;
    std::deque<std::pair<qint64, qint64>> samples;  // (ms, bytes) within the report interval

    // Takes the time and byte count now, on the worker thread, so the line shows when it was made
    // even though the callback runs later on the owner's thread.
    void Log(int kind, const QString& message, int result = 0)
    {
        auto log = request.log;
        const QString time = TimeText();
        const qint64 bytes = received;
        owner->Deliver(
            generation,
            [log, kind, time, message, result, bytes] {
                if (log) log(kind, time, message, result, bytes);
            },
            false);
    }

    void Event(int code, int result = 0)
    {
        auto event = request.event;
        const qint64 t = total, r = received, rate = qint64(owner->rate_.load());
        // Only complete and failed end a transfer; marking them last lets Deliver clear running_
        // before the callback runs.
        const bool last = code == kDownloadComplete || code == kDownloadFailed;
        owner->Deliver(
            generation,
            [event, code, t, r, rate, result] {
                if (event) event(code, t, r, rate, result);
            },
            last);
    }

    // Called at the start of every attempt, so a retry counts, hashes and reports from zero. The
    // clock restarts too, so waiting for the first header counts toward the stall limit.
    void Reset()
    {
        pending.clear();
        hash.reset();
        begun = stalled = writeFailed = false;
        total = received = reportedBytes = loggedBytes = 0;
        samples.clear();
        owner->total_ = 0;
        owner->received_ = 0;
        owner->rate_ = 0;
        clock.start();
        lastActivityMs = lastReportMs = 0;
    }

    bool Flush()
    {
        if (pending.isEmpty()) return true;
        // A short write counts as failure; the buffer is dropped either way.
        const bool ok = file.write(pending) == pending.size();
        pending.clear();
        return ok;
    }

    void MeasureRate(qint64 now)
    {
        samples.emplace_back(now, received);
        // Keeps at least two samples and drops the oldest while the second is already a full
        // window old, so the front is the newest sample at or before the window's start. With a
        // 1000 ms window and samples at 0, 400, 900 and 1500, the one at 0 goes and the rate spans
        // 400 to 1500 ms.
        const qint64 window = qMax(1, request.reportIntervalMs);
        while (samples.size() > 2 && now - samples[1].first >= window) samples.pop_front();
        const auto& [since, bytes] = samples.front();
        // On the first piece the only sample is this very moment, so the division is skipped.
        if (now > since) owner->rate_ = double(received - bytes) * 1000.0 / double(now - since);
    }

    void ReportProgress(qint64 now, bool force)
    {
        // No event goes out without new bytes, even when forced.
        if (received == reportedBytes) return;
        const bool stepReached = received - reportedBytes >= qMax(1, request.progressStep);
        // An event is sent when forced, after progressStep new bytes, or once reportIntervalMs has
        // passed. A step of 0 acts as 1, so every piece reports. With a step of 20480, 8192 new
        // bytes only 300 ms after the last event still wait.
        if (!force && !stepReached && now - lastReportMs < request.reportIntervalMs) return;
        reportedBytes = received;
        lastReportMs = now;
        Event(kDownloadProgress);
    }

    size_t OnData(const char* data, size_t n)
    {
        // Returning fewer bytes than were handed over makes libcurl abort the transfer; Attempt
        // then finds the reason in cancel_ or writeFailed.
        if (owner->cancel_) return 0;
        const qint64 now = clock.elapsed();
        lastActivityMs = now;
        if (!begun) {
            begun = true;
            curl_off_t length = -1;
            // libcurl gives -1 when the server sent no length; both that and 0 are stored as 0,
            // meaning unknown.
            curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            total = length > 0 ? qint64(length) : 0;
            owner->total_ = total;
            Log(kInformation,
                QStringLiteral("开始接收，文件大小 ") + (total > 0 ? Bytes(total) : QStringLiteral("未知")));
            Event(kDownloadBegun);
        }
        pending.append(data, qsizetype(n));
        // The digest is built as the stream arrives, so the file is never read back to check it.
        hash.addData(QByteArrayView(data, qsizetype(n)));
        received += qint64(n);
        owner->received_ = received;
        // Writes go out in chunks of at least writeChunk bytes; Attempt flushes the remainder
        // after the transfer.
        if (pending.size() >= request.writeChunk && !Flush()) {
            writeFailed = true;
            return 0;
        }
        MeasureRate(now);
        // A logStepKb below 1 acts as 1 KiB.
        const qint64 logStep = qint64(qMax(1, request.logStepKb)) * 1024;
        if (received - loggedBytes >= logStep) {
            loggedBytes = received;
            Log(kInformation, QStringLiteral("已接收 ") + Bytes(received));
        }
        ReportProgress(now, false);
        return n;
    }

    // Why this attempt failed, for the log; empty when it succeeded.
    QString Attempt(int& result);

    static size_t DataArrived(char* data, size_t size, size_t count, void* user)
    {
        // libcurl hands over size*count bytes; the transfer goes on only if the same number comes
        // back.
        return static_cast<Job*>(user)->OnData(data, size * count);
    }
    // Headers and FTP replies show that the server is alive.
    static size_t HeaderArrived(char*, size_t size, size_t count, void* user)
    {
        auto* job = static_cast<Job*>(user);
        job->lastActivityMs = job->clock.elapsed();
        // Accepting every header byte keeps libcurl going; the headers are not otherwise used.
        return size * count;
    }
    static int Tick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<Job*>(user)->OnTick();
    }

    int OnTick()
    {
        // A non-zero return aborts the transfer. libcurl calls this even while no data flows,
        // which is what lets a stall or a cancel be noticed.
        if (owner->cancel_) return 1;
        const qint64 now = clock.elapsed();
        if (now - lastActivityMs > request.stallTimeoutMs) {
            stalled = true;
            return 1;
        }
        // Idle ticks still let out bytes that arrived unreported once the interval has passed.
        ReportProgress(now, false);
        return 0;
    }
};

Downloader::Downloader() { curl_global_init(CURL_GLOBAL_DEFAULT); }

// Stops and joins the worker, so no thread outlives the object it calls back into.
Downloader::~Downloader() { Cancel(); }

void Downloader::Join()
{
    if (worker_.joinable()) worker_.join();
}

bool Downloader::Start(const DownloadRequest& request)
{
    // running_ is cleared only by Cancel or by delivering a last event, so Start stays refused
    // until the owner's thread has seen the end.
    if (running_) return false;
    // A finished worker still has to be joined before its std::thread can be replaced.
    Join();
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->request = request;
    // A fresh generation marks every callback of this transfer; Cancel bumps it again.
    job->generation = ++generation_;
    // After a Cancel, cancel_ stays true until it is cleared here, before the new worker exists.
    cancel_ = false;
    total_ = 0;
    received_ = 0;
    rate_ = 0;
    running_ = true;
    // The thread holds a share of the Job, which only the worker uses.
    worker_ = std::thread([this, job] { Work(job); });
    return true;
}

void Downloader::Cancel()
{
    // The worker sees the flag in its next data or progress callback and aborts. Joining waits for
    // Work to return, by which time the partial file has been removed.
    cancel_ = true;
    Join();
    // Callbacks already queued by the cancelled worker now carry an old generation and are
    // dropped.
    ++generation_;
    running_ = false;
}

DownloadStatus Downloader::Status() const { return {total_.load(), received_.load()}; }

double Downloader::Rate() const { return rate_.load(); }

void Downloader::Deliver(quint64 generation, std::function<void()> call, bool last)
{
    // One queue to the owner's thread keeps the order; a generation that has
    // moved on means the transfer was cancelled and its news is stale.
    QMetaObject::invokeMethod(
        this,
        [this, generation, call = std::move(call), last] {
            if (generation != generation_) return;
            // running_ is cleared before the call, so a complete or failed handler can start the
            // next transfer.
            if (last) running_ = false;
            call();
        },
        Qt::QueuedConnection);
}

void Downloader::Work(const std::shared_ptr<Job>& job)
{
    Job& j = *job;
    const DownloadRequest& r = j.request;
    QString why;
    int result = 0;
    // A target we refuse to write is not ours to delete either.
    const bool ownTarget = !r.targetFile.isEmpty() && AllowedFileType(r.targetFile, r.fileTypes);
    if (!ownTarget) {
        why = QStringLiteral("不允许的目标文件：") + r.targetFile;
    } else if (r.sourceUrl.trimmed().isEmpty()) {
        why = QStringLiteral("下载地址为空");
    } else {
        // An attempts value below 1 still tries once.
        const int attempts = qMax(1, r.attempts);
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            j.Log(kInformation, QStringLiteral("连接 ") + r.sourceUrl);
            why = j.Attempt(result);
            // A cancel ends the loop at once; every failure except the last is logged as a retry.
            if (why.isEmpty() || cancel_) break;
            if (attempt < attempts) j.Log(kFailure, why + QStringLiteral("，重试"), result);
        }
    }
    if (!why.isEmpty() || cancel_) {
        // Nothing half-downloaded is left for anyone to take as the new program.
        if (ownTarget) QFile::remove(r.targetFile);
        // A cancelled transfer ends quietly, with no log line and no event.
        if (cancel_) return;
        j.Log(kFailure, QStringLiteral("下载失败：") + why, result);
        j.Event(kDownloadFailed, result);
        return;
    }
    j.Log(kInformation, QStringLiteral("下载完成，共 ") + Bytes(j.received));
    j.Event(kDownloadComplete);
}

// Runs one whole transfer from byte zero on a fresh easy handle: reset, truncate the file,
// configure, perform, then judge. Cancel, stall and write failure are checked first, because each
// of them aborts libcurl with a code of its own. Then come the libcurl code, the length, emptiness
// and the digest.
QString Downloader::Job::Attempt(int& result)
{
    Job& job = *this;
    const DownloadRequest& r = request;
    Reset();
    job.file.setFileName(r.targetFile);
    // Truncation means a retry never appends to bytes from an earlier attempt.
    if (!job.file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("无法写入文件 ") + r.targetFile;

    // The handle is cleaned up on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) return QStringLiteral("无法初始化下载");
    CURL* c = handle.get();
    // curl is visible to OnData only during the transfer and is cleared right after it.
    curl = c;
    void* user = this;
    // Publishers write addresses with Chinese names; on the wire they are percent-encoded.
    const QByteArray url = QUrl(r.sourceUrl.trimmed(), QUrl::TolerantMode).toEncoded();
    const QByteArray agent = r.userAgent.isEmpty() ? QByteArray("Vantrel/" QUILLON_VERSION) : r.userAgent.toUtf8();
    const QByteArray referer = r.referer.toUtf8();
    const QByteArray proxy = r.proxy.toUtf8();
    const QByteArray user8 = r.userName.toUtf8();
    const QByteArray password = r.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // The first request and every redirect are held to these three protocols.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMostRedirects);
    // An HTTP status of 400 or above ends in CURLE_HTTP_RETURNED_ERROR, and no body is written to
    // the file.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // libcurl must not use signals when it runs on a worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(1, r.connectTimeoutMs)));
    // Rounded up to whole seconds, at least 1: 20000 ms gives 20 s, 1500 gives 2 and 0 gives 1.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(qMax(1, (r.responseTimeoutMs + 999) / 1000)));
    // The request default of 1 becomes 1024.
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, long(qMax(1024, r.bufferSize)));
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    if (!referer.isEmpty()) curl_easy_setopt(c, CURLOPT_REFERER, referer.constData());
    // An empty proxy text switches off the environment's proxy settings too.
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
    if (IsFtp(r.sourceUrl.trimmed())) {
        // Credentials go only to FTP addresses.
        curl_easy_setopt(c, CURLOPT_USERNAME, user8.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, DataArrived);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, user);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, HeaderArrived);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, user);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Tick);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, user);
    // Without this the progress callback never runs, and the stall and cancel checks in OnTick
    // never run with it.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(c);
    curl = nullptr;
    result = int(code);
    // The remainder below writeChunk is written here, and the file is closed before any verdict.
    const bool flushed = job.Flush();
    job.file.close();
    const bool closed = job.file.error() == QFileDevice::NoError;
    if (owner->cancel_) return QStringLiteral("已取消");
    if (job.stalled) return QStringLiteral("超过 %1 毫秒没有收到数据").arg(r.stallTimeoutMs);
    // Flush and close faults count only when the transfer itself went well; writeFailed covers a
    // chunk write that failed during it.
    if (job.writeFailed || (code == CURLE_OK && !(flushed && closed)))
        return QStringLiteral("无法写入文件 ") + r.targetFile;
    switch (code) {
    case CURLE_OK: break;
    case CURLE_HTTP_RETURNED_ERROR: {
        long status = 0;
        // The status is read from the handle, which is still alive here.
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        return QStringLiteral("服务器返回 %1").arg(status);
    }
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("连接超时");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("文件不完整，收到 %1，应为 %2").arg(Bytes(job.received), Bytes(job.total));
    case CURLE_REMOTE_FILE_NOT_FOUND: return QStringLiteral("服务器上没有这个文件");
    case CURLE_LOGIN_DENIED: return QStringLiteral("服务器拒绝了匿名登录");
    default: return QString::fromUtf8(curl_easy_strerror(code));
    }
    // When the length was announced, this catches a short body that libcurl did not flag.
    if (job.total > 0 && job.received != job.total)
        return QStringLiteral("文件不完整，收到 %1，应为 %2").arg(Bytes(job.received), Bytes(job.total));
    // An empty file would leave the editor with nothing to run.
    if (job.received == 0) return QStringLiteral("文件是空的");
    // Compares lowercase hex; the request's digest is trimmed and lowered first, so either case
    // matches.
    if (!r.sha256.isEmpty() && job.hash.result().toHex() != r.sha256.trimmed().toLower().toLatin1())
        return QStringLiteral("文件校验值不符");
    // Forces one last progress event, so the final bytes are reported before completion.
    job.ReportProgress(job.clock.elapsed(), true);
    return {};
}
