#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace registry_stub {

// One request as it arrived: the target exactly as sent (still percent-encoded), the headers
// with their names as sent, the body bytes.
struct RecordedRequest
{
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First value of a header (name compared without regard to case); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// Misbehaviour of real servers and networks. Performed only by the fault front
// (FaultBaseAddress()), which writes to the socket itself; the answer's other fields give what
// the fault sends where it sends an answer.
enum class Fault {
    None,
    // Reads the request, then closes the connection without a byte.
    CloseAfterRequest,
    // Answers bytes that are not HTTP, then closes.
    NotHttp,
    // An interim answer (interimStatus: 102 or 103), then the answer.
    InterimThenAnswer,
    // An interim answer, then closes.
    InterimThenClose,
    // The answer's body one byte every dripInterval.
    Drip,
    // A Content-Length larger than the body sent, then closes.
    ShortBody,
    // A chunked body whose last chunk never comes: the body as one chunk, then closes.
    TruncatedChunked,
    // A chunk size that is not hexadecimal.
    BadChunkSize,
    // A body of oversizeBytes blanks, with a Content-Length or chunked.
    Oversize,
    // The head and half the body, then the connection is reset.
    ResetDuringAnswer,
};

// An answer a test sets up for the next request, whatever it asks for.
struct ScriptedAnswer
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
    // When set, answers with `status` (302 unless given otherwise) and this Location.
    std::string redirectTo;

    // Fault front only. Header lines written as they stand, after the others: what no server
    // library writes (a folded line, a line that reads like a status line, an overlong line).
    std::vector<std::string> rawHeaderLines;
    // Fault front only. When set, the body goes chunked and these trailer lines follow it.
    std::vector<std::string> trailers;

    Fault fault = Fault::None;
    int interimStatus = 102;
    std::chrono::milliseconds dripInterval{0};
    std::size_t oversizeBytes = 0;
    bool oversizeChunked = false;
};

struct Options
{
    std::string basePath = "/datasnap/rest/ZuravOrevaror";
    // Basic authentication is always checked; empty credentials are credentials too.
    std::string user;
    std::string password;
};

// Records keep their keys in the order they arrived.
using Json = nlohmann::ordered_json;

// Stand-in for the registry server: the resources the application uses, records in memory,
// answers wrapped as {"result":[[ ... ]]}. Unknown CRM or CPF: 200 {"result":[[null]]}.
class RegistryStub
{
public:
    explicit RegistryStub(Options options = {});
    ~RegistryStub();
    RegistryStub(const RegistryStub&) = delete;
    RegistryStub& operator=(const RegistryStub&) = delete;

    // Seed document: {"sistema": {...}, "medicos": [...], "cadastros": [...]}, each part optional.
    void Seed(const Json& seed);

    // Listens on a thread; port 0 picks a free one. Returns the port, or -1 when binding fails.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    // Runs on the calling thread until Stop() (for the executable). `bound` is called once the
    // port is bound, before the first connection; false when binding fails.
    bool Listen(const std::string& host, int port, const std::function<void()>& bound);
    void Stop();

    int Port() const { return m_port; }
    // http://127.0.0.1:<port><basePath>
    std::string BaseAddress() const;
    // The same registry behind a front of its own that also performs scripted faults; started by
    // Start().
    std::string FaultBaseAddress() const;

    void Enqueue(ScriptedAnswer answer);
    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();

    Json Sistema() const;
    std::vector<Json> Cadastros() const;
    std::vector<Json> Logs() const;

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    // Records the request and takes the next scripted answer, if any.
    std::optional<ScriptedAnswer> Take(const httplib::Request& req);
    void Respond(const httplib::Request& req, const std::optional<ScriptedAnswer>& scripted,
                 httplib::Response& res);
    // The fault front: one connection at a time, until Stop().
    void StartFaultFront();
    void CloseFaultFront();
    void RunFaultFront();
    // False when the connection is to be reset rather than closed.
    bool ServeFaultConnection(int socket);
    bool Authorised(const httplib::Request& req) const;
    void Serve(const std::string& method, const std::vector<std::string>& segments,
               const std::string& body, httplib::Response& res);
    void Wait(std::chrono::milliseconds delay);

    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
    int m_faultSocket = -1;
    int m_faultPort = -1;
    std::thread m_faultThread;
    std::string m_host = "127.0.0.1";

    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::deque<ScriptedAnswer> m_script;
    std::vector<RecordedRequest> m_requests;
    Json m_sistema;
    std::vector<Json> m_medicos;
    std::vector<Json> m_cadastros;
    std::vector<Json> m_logs;
};

} // namespace registry_stub
