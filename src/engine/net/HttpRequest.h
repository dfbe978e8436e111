#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace cb {

/// One HTTP or HTTPS request. Nothing here blocks: every request in flight makes progress inside `advanceAll`, which
/// the engine calls once a frame. No other scheme is spoken, not even in a redirect. Over TLS the server's
/// certificate and host name are checked against the system's trusted authorities, or those of the file that
/// SSL_CERT_FILE names.
class HttpRequest : public Object {
public:
    enum class Result {
        InProgress,
        Success,
        /// No answer came: no connection, a refused certificate, a time-out, a body cut short, a refused header.
        ConnectionError,
        /// The server answered with a status of 400 or more.
        ProtocolError,
        /// The answer could not be taken in, such as a body over `largestBody`.
        DataProcessingError,
    };

    static constexpr size_t largestBody = size_t{512} << 20;
    static constexpr int largestRedirectCount = 10;

    /// `method` is sent as it stands: "GET", "POST".
    HttpRequest(std::string url, std::string method);
    HttpRequest(const HttpRequest&) = delete;
    /// Cuts the request short.
    ~HttpRequest() override;

    /// Replaces an earlier value of the same header. A name that is empty or holds a colon or white space, and a name
    /// or value that holds a line break or NUL, make `send` fail.
    void setHeader(std::string_view name, std::string_view value);
    void setBody(std::string bytes);
    /// For the whole request, redirects included; 0, the default, waits for ever.
    void setTimeoutMs(int64_t milliseconds) { _timeoutMs = milliseconds; }

    /// Once only. A request that cannot be sent is done at once, with a `ConnectionError`.
    void send();
    /// Stops it where it is; it stays as it was, but never becomes done.
    void abort();

    bool isDone() const { return _result != Result::InProgress; }
    Result result() const { return _result; }
    /// Empty on success.
    const std::string& error() const { return _error; }
    /// The last status of the last answer; 0 before one came.
    int responseCode() const { return _responseCode; }

    /// What has come so far.
    const std::string& body() const { return _body; }
    /// False for an answer that carries no body at all, such as 204 and 304, which is not the same as an empty one.
    bool hasBody() const { return _hasBody; }
    uint64_t downloadedBytes() const { return _body.size(); }
    /// From 0 to 1, when the server gave the length; 0 until then, and 1 once it is done.
    double downloadProgress() const;

    /// Moves every request in flight on, as far as it can go without waiting.
    static void advanceAll();

private:
    class Transfer;
    friend class Transfer;

    void finish(Result result, std::string error);

    std::string _url;
    std::string _method;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::optional<std::string> _requestBody;
    int64_t _timeoutMs = 0;
    bool _hasRefusedHeader = false;
    std::string _refusedHeader;

    bool _isSent = false;
    Result _result = Result::InProgress;
    std::string _error;
    int _responseCode = 0;
    std::string _body;
    bool _hasBody = true;
    std::unique_ptr<Transfer> _transfer;
};

}  // namespace cb
