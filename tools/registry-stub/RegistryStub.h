#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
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
    // Runs on the calling thread until Stop() (for the executable).
    bool Listen(const std::string& host, int port);
    void Stop();

    int Port() const { return m_port; }
    // http://127.0.0.1:<port><basePath>
    std::string BaseAddress() const;

    void Enqueue(ScriptedAnswer answer);
    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();

    Json Sistema() const;
    std::vector<Json> Cadastros() const;
    std::vector<Json> Logs() const;

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    bool Authorised(const httplib::Request& req) const;
    void Serve(const std::string& method, const std::vector<std::string>& segments,
               const std::string& body, httplib::Response& res);
    void Wait(std::chrono::milliseconds delay);

    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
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
