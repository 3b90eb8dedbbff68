#pragma once

#include <cstddef>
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
    long connectTimeoutMs = 30000;
    // For the whole answer, counted from the moment the request goes out.
    long answerTimeoutMs = 30000;
    std::size_t maxBodyBytes = 16u * 1024u * 1024u;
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
        Other,
    };

    Failure failure = Failure::None;
    // libcurl's own words for the failure.
    std::string detail;

    // The final answer: interim 1xx answers never end up here.
    int status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request);

// libcurl's process-wide set-up; must run on the main thread before the first transfer.
void EnsureHttpTransferReady();
