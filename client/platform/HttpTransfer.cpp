#include "platform/HttpTransfer.h"

#include <curl/curl.h>

#include <locale.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

struct Transfer
{
    explicit Transfer(const HttpTransferRequest& r) : request(r) {}

    const HttpTransferRequest& request;
    HttpTransferResult result;
    bool tooLarge = false;
    // The next header line opens a block: it is the block's status line.
    bool atBlockStart = true;
    // The final answer's header block has ended; lines after it are trailers.
    bool finalHeadersDone = false;

    // The time by which the whole answer must be in, once there is one.
    std::optional<Clock::time_point> Deadline() const
    {
        if (request.answerDeadline)
            return request.answerDeadline;
        if (result.sentAt)
            return *result.sentAt + std::chrono::milliseconds(request.answerTimeoutMs);
        return std::nullopt;
    }
};

std::string Trimmed(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto begin = std::find_if_not(text.begin(), text.end(), blank);
    const auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

void ReadStatusLine(const std::string& line, HttpTransferResult& result)
{
    result.headers.clear();
    result.status = 0;
    result.reason.clear();
    const size_t codeAt = line.find(' ');
    if (codeAt == std::string::npos)
        return;
    result.status = std::atoi(line.c_str() + codeAt + 1);
    const size_t reasonAt = line.find(' ', codeAt + 1);
    if (reasonAt != std::string::npos)
        result.reason = Trimmed(line.substr(reasonAt + 1));
}

// Every header block on the connection, interim ones included, and the trailers of a chunked
// body. Only the first line of a block is a status line: a header line that merely looks like
// one ("HTTP/1.1 201 Created: x", a folded line, a trailer) never changes the status. An
// interim block is followed by another; the final one keeps its headers.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (transfer.finalHeadersDone)
        return length;
    const std::string raw(data, length);
    const std::string line = Trimmed(raw);
    HttpTransferResult& result = transfer.result;
    if (transfer.atBlockStart) {
        transfer.atBlockStart = false;
        ReadStatusLine(line, result);
    } else if (line.empty()) {
        if (result.status >= 100 && result.status < 200)
            transfer.atBlockStart = true;
        else
            transfer.finalHeadersDone = true;
    } else if (raw.front() == ' ' || raw.front() == '\t') {
        // An obsolete folded line continues the previous header's value.
        if (!result.headers.empty())
            result.headers.back().second += ' ' + line;
    } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
        result.headers.emplace_back(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
    }
    return length;
}

size_t OnBodyBytes(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (transfer.result.body.size() + length > transfer.request.maxBodyBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    std::string& body = transfer.result.body;
    // Grown by doubling, but never past the limit: memory stays within it.
    if (body.size() + length > body.capacity())
        body.reserve(std::min(transfer.request.maxBodyBytes,
                              std::max(body.size() + length, 2 * body.capacity())));
    body.append(data, length);
    return length;
}

// Called once the connection stands, just before the request is written.
int OnRequestGoingOut(void* user, char*, char*, int, int)
{
    auto& transfer = *static_cast<Transfer*>(user);
    transfer.result.sentAt = Clock::now();
    return CURL_PREREQFUNC_OK;
}

// The C library, and libcurl through it, word system errors in the thread's locale; the
// exchange's errors keep one language, so the transfer runs under the C locale.
class CLocaleScope
{
public:
    CLocaleScope()
        : m_c(newlocale(LC_ALL_MASK, "C", locale_t(nullptr))),
          m_previous(m_c ? uselocale(m_c) : locale_t(nullptr))
    {}
    ~CLocaleScope()
    {
        if (!m_c)
            return;
        uselocale(m_previous);
        freelocale(m_c);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

    std::string SystemError(int number) const
    {
        return m_c ? strerror_l(number, m_c) : "system error " + std::to_string(number);
    }

private:
    locale_t m_c;
    locale_t m_previous;
};

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using MultiHandle = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void Configure(CURL* easy, Transfer& transfer, curl_slist* headers, char* errorText)
{
    const HttpTransferRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Straight to the server: no proxy from the environment either.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // A connection of our own, closed afterwards: libcurl resends a request only on a connection
    // it reused, and none is ever reused here.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // HTTP/1.1 keeps the reason phrase that errors and notices show.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Redirects are followed by the caller, which decides where the credentials may go.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Vodav19");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, OnRequestGoingOut);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);

    if (request.method == "GET" && !request.hasBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    if (request.method != "POST")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

// Drives the transfer and enforces the limit on the whole answer, which libcurl only knows as a
// limit on the whole exchange. Returns libcurl's result, or nothing when the answer ran late.
bool Drive(CURLM* multi, Transfer& transfer, CURLcode& code)
{
    for (;;) {
        const std::optional<Clock::time_point> deadline = transfer.Deadline();
        if (deadline && Clock::now() >= *deadline)
            return false;
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            return true;
        }
        if (running == 0)
            break;
        long waitMs = 1000;
        if (const auto until = transfer.Deadline()) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
            waitMs = std::clamp<long>(long(left), 0, waitMs);
        }
        curl_multi_poll(multi, nullptr, 0, int(waitMs), nullptr);
    }
    code = CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE)
            code = message->data.result;
    return true;
}

HttpTransferResult::Failure Classify(CURLcode code, const Transfer& transfer)
{
    using Failure = HttpTransferResult::Failure;
    // Only interim answers (or none) arrived before the connection ended.
    const bool noFinalAnswer = transfer.result.status < 200;
    const bool requestSent = transfer.result.sentAt.has_value();
    switch (code) {
    case CURLE_OK:
        return noFinalAnswer ? Failure::ClosedWithoutAnswer : Failure::None;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        return transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED ? Failure::TooLarge
                                                                    : Failure::Other;
    case CURLE_OPERATION_TIMEDOUT:
        return requestSent ? Failure::AnswerTimeout : Failure::ConnectTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return Failure::CouldNotConnect;
    case CURLE_GOT_NOTHING:
        return Failure::ClosedWithoutAnswer;
    case CURLE_PARTIAL_FILE:
        return noFinalAnswer ? Failure::ClosedWithoutAnswer : Failure::ClosedBeforeEnd;
    case CURLE_RECV_ERROR:
        // Once an answer has begun, libcurl's own words say what was wrong with it.
        return requestSent && noFinalAnswer ? Failure::ClosedWithoutAnswer : Failure::Other;
    case CURLE_OUT_OF_MEMORY:
        return requestSent && !transfer.finalHeadersDone ? Failure::HeaderTooLong : Failure::Other;
    default:
        return Failure::Other;
    }
}

} // namespace

void EnsureHttpTransferReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request)
{
    const CLocaleScope cLocale;
    Transfer transfer(request);
    EasyHandle easy(curl_easy_init(), &curl_easy_cleanup);
    MultiHandle multi(curl_multi_init(), &curl_multi_cleanup);
    if (!easy || !multi) {
        transfer.result.failure = HttpTransferResult::Failure::Other;
        transfer.result.detail = "libcurl could not be started";
        return transfer.result;
    }

    // libcurl would add "Expect: 100-continue" to a larger body and wait for a go-ahead.
    HeaderList headers(curl_slist_append(nullptr, "Expect:"), &curl_slist_free_all);
    for (const std::string& line : request.headers)
        headers.reset(curl_slist_append(headers.release(), line.c_str()));

    char errorText[CURL_ERROR_SIZE] = {};
    Configure(easy.get(), transfer, headers.get(), errorText);
    curl_multi_add_handle(multi.get(), easy.get());
    CURLcode code = CURLE_OK;
    const bool ended = Drive(multi.get(), transfer, code);
    curl_multi_remove_handle(multi.get(), easy.get());

    HttpTransferResult& result = transfer.result;
    if (!ended) {
        result.failure = HttpTransferResult::Failure::AnswerTimeout;
        result.detail = "the answer did not arrive in full within the time limit";
    } else {
        result.failure = Classify(code, transfer);
        long osError = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_OS_ERRNO, &osError);
        if (result.failure == HttpTransferResult::Failure::CouldNotConnect && osError != 0)
            result.detail = cLocale.SystemError(int(osError));
        else if (result.failure == HttpTransferResult::Failure::HeaderTooLong)
            // libcurl calls the line it refuses a lack of memory.
            result.detail = "an answer header line is longer than libcurl accepts";
        else
            result.detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    }
    if (result.failure != HttpTransferResult::Failure::None) {
        // Nothing of a failed answer is handed on.
        result.body.clear();
        result.body.shrink_to_fit();
    }
    return result;
}
