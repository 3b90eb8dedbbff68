#include "RegistryStub.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace registry_stub {
namespace {

using json = Json;

// Compares ASCII text without regard to case. The unsigned char cast keeps tolower defined for
// bytes above 127.
bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Standard padded Base64: "ab" gives "YWI=" and "abc" gives "YWJj". It is used to build the
// expected Authorization value.
std::string Base64(const std::string& bytes)
{
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Decodes "%XX" only when two hex digits follow; anything else is copied as is. So "a%2Fb" becomes
// "a/b" and "%zz" stays "%zz". "+" is not turned into a space.
std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits at "/" before decoding, so an encoded slash stays inside its segment: "Medico/12%2FSP"
// gives {"Medico", "12/SP"}. An empty path gives one empty segment, and a trailing slash gives a
// trailing empty one.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> segments;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        segments.push_back(PercentDecode(path.substr(from, end - from)));
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return segments;
}

// Every record answer takes the shape {"result":[[document]]}, and a missing record becomes
// {"result":[[null]]}.
std::string Wrap(const json& document)
{
    return "{\"result\":[[" + document.dump() + "]]}";
}

// A missing or non-string field reads as empty text.
std::string TextOf(const json& record, const char* key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void NotFound(httplib::Response& res)
{
    res.status = 404;
    res.set_content("<html><head><title>404 Not Found</title></head>"
                    "<body><h1>Not Found</h1></body></html>",
                    "text/html; charset=utf-8");
}

void AnswerJson(httplib::Response& res, int status, const std::string& body)
{
    res.status = status;
    res.set_content(body, "application/json; charset=utf-8");
}

// Pseudo headers that httplib adds to what was received.
bool IsPseudoHeader(const std::string& name)
{
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

// A missing or non-integer id reads as 0.
int IdOf(const json& record)
{
    const auto it = record.find("id");
    return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
}

} // namespace

std::string RecordedRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name))
            return value;
    return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return EqualsNoCase(header.first, name); });
}

// The default system record has version "1.1.0" with the block flag off, until Seed replaces it.
RegistryStub::RegistryStub(Options options)
    : m_options(std::move(options)), m_server(std::make_unique<httplib::Server>())
{
    m_sistema = {
        {"id", 1}, {"config", "versao"}, {"valor", "1.1.0"}, {"bloqueia_versao_anterior", false}};
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Handle(req, res);
    };
    // Every route goes through one handler that works on the target as sent, so that an
    // encoded "/" stays inside its segment.
    m_server->Get("(.*)", handler);
    m_server->Put("(.*)", handler);
    m_server->Post("(.*)", handler);
    m_server->Delete("(.*)", handler);
    m_server->Patch("(.*)", handler);
    m_server->Options("(.*)", handler);
    // One request per connection: no idle connection keeps Stop() waiting, and the client never
    // races a server-side close when it reuses a connection.
    m_server->set_keep_alive_max_count(1);
    // The port is this stand-in's alone. The library's default would add SO_REUSEPORT, with
    // which a second stand-in binds the same port and the two share the connections.
    m_server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
}

RegistryStub::~RegistryStub()
{
    Stop();
}

// Replaces only the collections named in the seed, each as a whole and without merging; the others
// keep their contents.
void RegistryStub::Seed(const json& seed)
{
    std::lock_guard lock(m_mutex);
    if (seed.contains("sistema"))
        m_sistema = seed.at("sistema");
    if (seed.contains("medicos"))
        m_medicos = seed.at("medicos").get<std::vector<json>>();
    if (seed.contains("cadastros"))
        m_cadastros = seed.at("cadastros").get<std::vector<json>>();
}

// Port 0 binds any free port. A failed bind returns -1 and starts no thread. After starting, the
// function waits up to about 2 s for the server to report that it is running.
int RegistryStub::Start(const std::string& host, int port)
{
    m_host = host;
    m_port = port == 0 ? m_server->bind_to_any_port(host)
                       : (m_server->bind_to_port(host, port) ? port : -1);
    if (m_port < 0)
        return -1;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    StartFaultFront();
    // Stop() must not race the thread's start, or the accept loop would never end.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

// Serves on the calling thread and starts no fault front. bound runs after the bind succeeds and
// before serving begins, and the call returns only when the server stops.
bool RegistryStub::Listen(const std::string& host, int port, const std::function<void()>& bound)
{
    m_host = host;
    if (!m_server->bind_to_port(host, port))
        return false;
    m_port = port;
    bound();
    return m_server->listen_after_bind();
}

// Sets the flag under the lock, then wakes Wait so delayed answers and drips finish at once. It
// then stops the server and joins both threads. The fault socket is closed only after its thread
// has ended, so the thread never polls a closed descriptor.
void RegistryStub::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    if (m_faultThread.joinable())
        m_faultThread.join();
    CloseFaultFront();
}

std::string RegistryStub::BaseAddress() const
{
    return "http://" + m_host + ":" + std::to_string(m_port) + m_options.basePath;
}

std::string RegistryStub::FaultBaseAddress() const
{
    return "http://" + m_host + ":" + std::to_string(m_faultPort) + m_options.basePath;
}

// Scripted answers are used first in, first out, one per request on either front.
void RegistryStub::Enqueue(ScriptedAnswer answer)
{
    std::lock_guard lock(m_mutex);
    m_script.push_back(std::move(answer));
}

std::vector<RecordedRequest> RegistryStub::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void RegistryStub::ClearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

Json RegistryStub::Sistema() const
{
    std::lock_guard lock(m_mutex);
    return m_sistema;
}

std::vector<Json> RegistryStub::Cadastros() const
{
    std::lock_guard lock(m_mutex);
    return m_cadastros;
}

std::vector<Json> RegistryStub::Logs() const
{
    std::lock_guard lock(m_mutex);
    return m_logs;
}

// Sleeps up to delay but returns as soon as Stop sets m_stopped. The predicate keeps a spurious
// wakeup from ending the wait early.
void RegistryStub::Wait(std::chrono::milliseconds delay)
{
    std::unique_lock lock(m_mutex);
    m_stopping.wait_for(lock, delay, [this] { return m_stopped; });
}

bool RegistryStub::Authorised(const httplib::Request& req) const
{
    // The expected value is rebuilt from the options on each request; anything other than an exact
    // match fails.
    const std::string expected = "Basic " + Base64(m_options.user + ":" + m_options.password);
    return req.has_header("Authorization") && req.get_header_value("Authorization") == expected;
}

// Records the method, the target as sent, the body and the headers without httplib's pseudo ones.
// Recording and dequeuing share one lock, so the order of recorded requests matches the order in
// which scripts are used.
std::optional<ScriptedAnswer> RegistryStub::Take(const httplib::Request& req)
{
    RecordedRequest recorded{req.method, req.target, {}, req.body};
    for (const auto& [name, value] : req.headers)
        if (!IsPseudoHeader(name))
            recorded.headers.emplace_back(name, value);

    std::optional<ScriptedAnswer> scripted;
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(recorded));
    if (!m_script.empty()) {
        scripted = std::move(m_script.front());
        m_script.pop_front();
    }
    return scripted;
}

void RegistryStub::Handle(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<ScriptedAnswer> scripted = Take(req);
    // Fault scripts are served only by the fault front. Here the script is still used up, and the
    // answer is a plain 500.
    if (scripted && scripted->fault != Fault::None) {
        res.status = 500;
        res.set_content("Scripted faults are served at FaultBaseAddress()", "text/plain");
        return;
    }
    Respond(req, scripted, res);
}

// A scripted answer skips the credential check. Any redirect forces 302 unless the status is
// already 3xx, and without a content type the body is sent with no Content-Type. Otherwise the
// query string is dropped, and the path must be the base path followed by "/". With base "/api",
// "/api/Sistema/1" gives {"Sistema","1"}, while "/api" and "/apix/Sistema/1" get 404.
void RegistryStub::Respond(const httplib::Request& req,
                           const std::optional<ScriptedAnswer>& scripted, httplib::Response& res)
{
    if (scripted) {
        if (scripted->delay.count() > 0)
            Wait(scripted->delay);
        res.status = scripted->status;
        for (const auto& [name, value] : scripted->headers)
            res.set_header(name, value);
        if (!scripted->redirectTo.empty()) {
            if (res.status < 300 || res.status > 399)
                res.status = 302;
            res.set_header("Location", scripted->redirectTo);
        }
        if (scripted->contentType.empty())
            res.body = scripted->body;
        else
            res.set_content(scripted->body, scripted->contentType);
        return;
    }

    if (!Authorised(req)) {
        res.status = 401;
        res.set_header("WWW-Authenticate", "Basic realm=\"registry\"");
        res.set_content("<html><body><h1>401 Unauthorized</h1></body></html>",
                        "text/html; charset=utf-8");
        return;
    }

    std::string path = req.target.substr(0, req.target.find('?'));
    const std::string& base = m_options.basePath;
    if (path.compare(0, base.size(), base) != 0 || path.size() <= base.size() ||
        path[base.size()] != '/') {
        NotFound(res);
        return;
    }
    Serve(req.method, SplitPath(path.substr(base.size() + 1)), req.body, res);
}

// Runs wholly under m_mutex, so a read, or a write together with the id it assigns, is never split
// by another request.
void RegistryStub::Serve(const std::string& method, const std::vector<std::string>& segments,
                         const std::string& body, httplib::Response& res)
{
    std::lock_guard lock(m_mutex);
    const std::string resource = segments.empty() ? std::string() : segments.front();
    const bool oneKey = segments.size() == 2;

    const auto findBy = [](const std::vector<json>& records, const char* key,
                           const std::string& value) -> const json* {
        for (const json& record : records)
            if (TextOf(record, key) == value)
                return &record;
        return nullptr;
    };

    // Only GET Sistema/1 reaches the system record; any other key gets 404.
    if (method == "GET" && resource == "Sistema" && oneKey && segments[1] == "1") {
        AnswerJson(res, 200, Wrap(m_sistema));
    } else if (method == "GET" && resource == "Medico" && oneKey) {
        // Searches doctors first, then registrations, by the decoded "crmuf" segment. A miss still
        // answers 200, with null wrapped.
        const json* found = findBy(m_medicos, "crmuf", segments[1]);
        if (!found)
            found = findBy(m_cadastros, "crmuf", segments[1]);
        AnswerJson(res, 200, Wrap(found ? *found : json(nullptr)));
    } else if (method == "GET" && resource == "Cadastro" && oneKey) {
        const json* found = findBy(m_cadastros, "paciente_cpf", segments[1]);
        AnswerJson(res, 200, Wrap(found ? *found : json(nullptr)));
    } else if ((method == "PUT" && segments.size() == 1 &&
                (resource == "JsonString" || resource == "Cadastro")) ||
               (method == "POST" && resource == "Cadastro" && oneKey)) {
        // Parses without throwing. A parse failure yields a non-object value, so it gets the same
        // 400 as a JSON array or string.
        const json document = json::parse(body, nullptr, false);
        if (!document.is_object()) {
            res.status = 400;
            res.set_content("The body is not a JSON object", "text/plain; charset=utf-8");
            return;
        }
        // The log is appended as received, and the answer carries an empty result.
        if (resource == "JsonString") {
            m_logs.push_back(document);
            AnswerJson(res, 200, "{\"result\":[]}");
        } else if (method == "PUT") {
            // A new registration takes the highest existing id plus one: ids 1 and 4 give 5, and
            // an empty list gives 1.
            int id = 0;
            for (const json& record : m_cadastros)
                id = std::max(id, IdOf(record));
            json stored = document;
            stored["id"] = id + 1;
            m_cadastros.push_back(stored);
            AnswerJson(res, 201, Wrap(stored));
        } else {
            const std::string& key = segments[1];
            // The key must be 1 to 9 digits so that stoi cannot overflow; any other key becomes
            // -1.
            const bool digits =
                !key.empty() && key.size() < 10 &&
                std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
            const int id = digits ? std::stoi(key) : -1;
            const auto it = std::find_if(m_cadastros.begin(), m_cadastros.end(),
                                         [&](const json& r) { return IdOf(r) == id; });
            // A matching record is replaced whole by the body, and its id is then reset from the
            // key.
            if (it == m_cadastros.end()) {
                NotFound(res);
                return;
            }
            *it = document;
            (*it)["id"] = id;
            AnswerJson(res, 200, Wrap(*it));
        }
    } else {
        // Every other method and path, including DELETE, PATCH and OPTIONS, gets the HTML 404.
        NotFound(res);
    }
}

} // namespace registry_stub
