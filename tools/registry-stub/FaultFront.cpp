// The stub's second front: a plain socket server, so that a test can script what no HTTP server
// library sends (interim answers, early closes, broken bodies) while the rest of the registry
// answers as usual.
#include "RegistryStub.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace registry_stub {
namespace {

// Gives the reason phrase for a status line. Any code not listed, such as a scripted 299 or 418,
// gets the generic word "Status", so the line still has three parts.
const char* Reason(int status)
{
    switch (status) {
    case 102:
        return "Processing";
    case 103:
        return "Early Hints";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Loops because send may write only part of the buffer. MSG_NOSIGNAL makes a peer that has gone
// away show up as a failed send instead of raising SIGPIPE in the test process. A zero or negative
// result returns false, and callers take that as the end of the exchange.
bool SendAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

// Reads one request (headers and a Content-Length body); false when the peer sends none.
bool ReadRequest(int socket, httplib::Request& req)
{
    std::string data;
    size_t headerEnd = std::string::npos;
    char buffer[4096];
    // Collects bytes until the blank line that ends the headers. Bytes read past it are already
    // the start of the body. The 1 MiB check ends the read when a peer never sends that blank
    // line; since it runs before the append, the buffer can pass 1 MiB by at most one read.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0 || data.size() > 1024 * 1024)
            return false;
        data.append(buffer, size_t(n));
    }
    const std::string head = data.substr(0, headerEnd);
    std::string body = data.substr(headerEnd + 4);

    // Splits the request line at its first two spaces. "GET /base/Sistema/1?x=2 HTTP/1.1" gives
    // method "GET", target "/base/Sistema/1?x=2", path "/base/Sistema/1" and version "HTTP/1.1".
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t space1 = requestLine.find(' ');
    const size_t space2 = requestLine.find(' ', space1 + 1);
    if (space1 == std::string::npos || space2 == std::string::npos)
        return false;
    req.method = requestLine.substr(0, space1);
    req.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    req.path = req.target.substr(0, req.target.find('?'));
    req.version = requestLine.substr(space2 + 1);
    // Walks the remaining header lines. A line with no colon is skipped, and spaces after the
    // colon are dropped from the value. Names are kept as sent, so later lookups depend on
    // httplib's header map.
    while (lineEnd != std::string::npos) {
        const size_t from = lineEnd + 2;
        lineEnd = head.find("\r\n", from);
        const std::string line =
            head.substr(from, lineEnd == std::string::npos ? std::string::npos : lineEnd - from);
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        size_t valueAt = colon + 1;
        while (valueAt < line.size() && line[valueAt] == ' ')
            ++valueAt;
        req.headers.emplace(line.substr(0, colon), line.substr(valueAt));
    }

    // The body length comes only from Content-Length; without that header the body counts as
    // empty, and a chunked request body is not read.
    const size_t length = req.has_header("Content-Length")
                              ? size_t(std::stoull(req.get_header_value("Content-Length")))
                              : 0;
    while (body.size() < length) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        body.append(buffer, size_t(n));
    }
    // Keeps exactly the declared length, so bytes after it, such as a second request on the same
    // connection, are dropped.
    req.body = body.substr(0, length);
    return true;
}

// For example, 404 gives "HTTP/1.1 404 Not Found\r\n".
std::string StatusLine(int status)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
}

// Status line and headers of an answer, ending with the blank line.
std::string Head(const httplib::Response& res, const std::string& framing)
{
    // Drops any Content-Length the response already has, because each caller supplies its own
    // framing: a true length, a deliberately wrong one, or chunked encoding. Raw scripted lines
    // come before the framing line, and "Connection: close" ends each head, matching one request
    // per connection.
    std::string head = StatusLine(res.status);
    for (const auto& [name, value] : res.headers)
        if (name != "Content-Length")
            head += name + ": " + value + "\r\n";
    return head + framing + "Connection: close\r\n\r\n";
}

std::string LengthHeader(size_t length)
{
    return "Content-Length: " + std::to_string(length) + "\r\n";
}

// Lines as they go on the wire, each ended by CRLF.
std::string CrlfLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Chunk sizes are lowercase hex. For example, 300 bytes gives "12c\r\n".
std::string ChunkSize(size_t size)
{
    char text[32];
    std::snprintf(text, sizeof text, "%zx\r\n", size);
    return text;
}

} // namespace

// Listens on the same host as the main front, on port 0 so the kernel picks a free port.
// getsockname reads that port back into m_faultPort, which FaultBaseAddress uses. If bind, listen
// or getsockname fails, the socket is closed and no thread starts.
void RegistryStub::StartFaultFront()
{
    m_faultSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(m_faultSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    ::inet_pton(AF_INET, m_host.c_str(), &address.sin_addr);
    socklen_t size = sizeof address;
    if (::bind(m_faultSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_faultSocket, 16) != 0 ||
        ::getsockname(m_faultSocket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        CloseFaultFront();
        return;
    }
    m_faultPort = ntohs(address.sin_port);
    m_faultThread = std::thread([this] { RunFaultFront(); });
}

// Closes only a valid descriptor and then marks it -1, so a repeated call does nothing. Stop calls
// it only after the fault thread has been joined.
void RegistryStub::CloseFaultFront()
{
    if (m_faultSocket >= 0)
        ::close(m_faultSocket);
    m_faultSocket = -1;
}

// Serves one connection at a time on its own thread. The 50 ms poll timeout lets the loop see
// m_stopped within about 50 ms of Stop; a blocking accept would never return once no client
// connects.
void RegistryStub::RunFaultFront()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped)
                return;
        }
        pollfd waiting{m_faultSocket, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept(m_faultSocket, nullptr, nullptr);
        if (connection < 0)
            continue;
        // A client that connects and sends nothing must not keep Stop() waiting.
        const timeval limit{5, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        // A true result ends the stream normally. A false result sets a zero linger time, so the
        // close sends a reset; only ResetDuringAnswer returns false.
        if (ServeFaultConnection(connection)) {
            ::shutdown(connection, SHUT_RDWR);
        } else {
            // Closing with a zero linger time sends a reset instead of the end of the stream.
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        ::close(connection);
    }
}

// Returns whether the connection should end normally. Take records the request and removes the
// next scripted answer from the queue shared with the main front. With no script the fault is
// None, and the registry answers as on the main front. An unreadable request is closed without an
// answer.
bool RegistryStub::ServeFaultConnection(int socket)
{
    httplib::Request req;
    if (!ReadRequest(socket, req))
        return true;
    const std::optional<ScriptedAnswer> scripted = Take(req);
    const Fault fault = scripted ? scripted->fault : Fault::None;

    // The request is recorded and its script used up, but nothing is sent before the close.
    if (fault == Fault::CloseAfterRequest)
        return true;
    if (fault == Fault::NotHttp) {
        SendAll(socket, "SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\r\n");
        return true;
    }
    // Sends a bare 1xx status line, then waits 50 ms before the final answer, so the interim
    // answer reaches the client on its own. Stop cuts the wait short. InterimThenClose ends right
    // after it.
    if (fault == Fault::InterimThenAnswer || fault == Fault::InterimThenClose) {
        std::string interim = StatusLine(scripted->interimStatus);
        if (scripted->interimStatus == 103)
            interim += "Link: </datasnap/rest/ZuravOrevaror/Sistema/1>; rel=preload\r\n";
        if (!SendAll(socket, interim + "\r\n"))
            return true;
        Wait(std::chrono::milliseconds(50));
        if (fault == Fault::InterimThenClose)
            return true;
    }

    // Scripted raw header lines go into every head built below, verbatim and just before the
    // framing header.
    const std::string rawLines = scripted ? CrlfLines(scripted->rawHeaderLines) : std::string();
    const auto head = [&rawLines](const httplib::Response& res, const std::string& framing) {
        return Head(res, rawLines + framing);
    };

    httplib::Response res;
    // In both branches, Respond applies the scripted delay, status, headers and body. With no
    // script it serves the registry behind its credential check.
    if (scripted && scripted->fault == Fault::InterimThenAnswer) {
        // The answer after the interim one is the scripted answer itself.
        ScriptedAnswer plain = *scripted;
        plain.fault = Fault::None;
        Respond(req, plain, res);
    } else {
        Respond(req, scripted, res);
    }

    switch (fault) {
    // Sends a correct head, then the body one byte at a time, each byte after dripInterval. The
    // stop check between bytes keeps Stop from waiting for the whole body: 100 bytes at 100 ms
    // would otherwise take 10 s.
    case Fault::Drip: {
        if (!SendAll(socket, head(res, LengthHeader(res.body.size()))))
            return true;
        for (const char byte : res.body) {
            Wait(scripted->dripInterval);
            {
                std::lock_guard lock(m_mutex);
                if (m_stopped)
                    return true;
            }
            if (!SendAll(socket, std::string(1, byte)))
                return true;
        }
        return true;
    }
    // Declares the full length but sends only the first half, for example 5 bytes of an 11-byte
    // body. The false result then makes the close a reset.
    case Fault::ResetDuringAnswer:
        SendAll(socket,
                head(res, LengthHeader(res.body.size())) + res.body.substr(0, res.body.size() / 2));
        // The client has read what was sent before the reset comes.
        Wait(std::chrono::milliseconds(100));
        return false;
    // Declares 10 bytes more than it sends, then closes, so the stream ends before the declared
    // length.
    case Fault::ShortBody:
        SendAll(socket, head(res, LengthHeader(res.body.size() + 10)) + res.body);
        return true;
    // Sends one chunk but no final zero-length chunk.
    case Fault::TruncatedChunked:
        SendAll(socket, head(res, "Transfer-Encoding: chunked\r\n") + ChunkSize(res.body.size()) +
                            res.body + "\r\n");
        return true;
    // "zz" is not hex, so the first chunk size line cannot be read.
    case Fault::BadChunkSize:
        SendAll(socket, head(res, "Transfer-Encoding: chunked\r\n") + "zz\r\n" + res.body +
                            "\r\n0\r\n\r\n");
        return true;
    // Sends oversizeBytes spaces instead of the real body, in 64 KiB pieces. With a total of
    // 100000, the pieces are 65536 and 34464 bytes. The framing is either Content-Length equal to
    // the total or chunked, ending with the zero-length chunk.
    case Fault::Oversize: {
        const size_t total = scripted->oversizeBytes;
        const std::string piece(64 * 1024, ' ');
        if (!SendAll(socket, head(res, scripted->oversizeChunked ? "Transfer-Encoding: chunked\r\n"
                                                                 : LengthHeader(total))))
            return true;
        for (size_t sent = 0; sent < total; sent += piece.size()) {
            const std::string part = piece.substr(0, std::min(piece.size(), total - sent));
            const std::string framed =
                scripted->oversizeChunked ? ChunkSize(part.size()) + part + "\r\n" : part;
            if (!SendAll(socket, framed))
                return true;
        }
        if (scripted->oversizeChunked)
            SendAll(socket, "0\r\n\r\n");
        return true;
    }
    default:
        // Answers with trailers go chunked: the body as one chunk, the zero-length chunk, the
        // trailer lines and a closing blank line. All other answers go with their true length.
        if (scripted && !scripted->trailers.empty()) {
            SendAll(socket, head(res, "Transfer-Encoding: chunked\r\n") +
                                ChunkSize(res.body.size()) + res.body + "\r\n0\r\n" +
                                CrlfLines(scripted->trailers) + "\r\n");
            return true;
        }
        SendAll(socket, head(res, LengthHeader(res.body.size())) + res.body);
        return true;
    }
}

} // namespace registry_stub
