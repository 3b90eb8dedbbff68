#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One HTTP request and its final answer over libcurl, on a fresh connection that is closed
// afterwards, so nothing is ever sent twice. Runs on the calling thread and touches no Qt object:
// the REST request runs it on a worker thread.

struct HttpTransferRequest
{
    std::string method; // "GET", "PUT" or "POST"
    std::string url;    // already encoded
    // Complete header lines ("Name: value"); nothing else is added but Host, Content-Length and
    // User-Agent.
    std::vector<std::string> headers;
    bool hasBody = false;
    std::string body;
    // The limits are TRESTRequest's; it sets every one of them.
    long connectTimeoutMs = 0;
    // For the whole answer, counted from the moment the request goes out.
    long answerTimeoutMs = 0;
    // When set, the answer limit of an exchange already under way (after a redirect): this
    // transfer must end by then, whatever answerTimeoutMs says.
    std::optional<std::chrono::steady_clock::time_point> answerDeadline;
    std::size_t maxBodyBytes = 0;
};

struct HttpTransferResult
{
    enum class Failure {
        None,
        CouldNotConnect,
        ConnectTimeout,
        AnswerTimeout,
        TooLarge,
        ClosedWithoutAnswer,
        ClosedBeforeEnd,
        HeaderTooLong,
        Other,
    };

    Failure failure = Failure::None;
    // libcurl's own words for the failure, in English whatever the locale.
    std::string detail;
    // When the request went out; unset when it never did.
    std::optional<std::chrono::steady_clock::time_point> sentAt;

    // The final answer: interim 1xx answers never end up here. The status is the first line of
    // the final header block; no later header line or trailer changes it.
    int status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request);

// libcurl's process-wide set-up; must run on the main thread before the first transfer.
void EnsureHttpTransferReady();
