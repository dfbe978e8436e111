/*
 * Runs HTTP requests on one curl multi handle without blocking. `send` either finishes a request
 * at once with an error or builds a `Transfer`, which copies the settings into a curl easy handle
 * and joins it to the shared one, so headers and body have to be set before. `advanceAll` lets
 * curl work, during which `take` appends arriving bytes to the request's body; it then reads
 * curl's completion messages and turns them into results through `finish`.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cstdlib>

#include <curl/curl.h>
#include <fmt/format.h>

namespace cb {

namespace {

constexpr const char* spokenSchemes = "http,https";
const std::string noBody;

/// The one handle that carries every request in flight, made on first use.
CURLM* sharedHandle() {
    // The initialiser runs once, on first use. Nothing here cleans the handle up, so requests
    // destroyed late can still leave it.
    static CURLM* const handle = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return curl_multi_init();
    }();
    return handle;
}

// Transfers now joined to the shared handle. `advanceAll` returns early at 0, so an idle frame
// doesn't even create the handle.
int activeCount = 0;

/// A line break would let a caller write further headers of their own; a NUL would cut the header short.
bool holdsLineBreak(std::string_view text) {
    // The length of 3 keeps the NUL in the set; a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The first colon ends a name: "A:B" with the value "1" would go out as header A with the value
// "B: 1".
bool isBadHeaderName(std::string_view name) {
    return name.empty() || holdsLineBreak(name) || name.find_first_of(": \t") != std::string_view::npos;
}

}  // namespace

// Owns the curl side of one request. Curl holds the addresses of `errorText` and of the request,
// so neither may move while this lives.
class HttpRequest::Transfer {
public:
    explicit Transfer(HttpRequest& request) : easy(curl_easy_init()) {
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_URL, request._url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, spokenSchemes);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, spokenSchemes);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long{largestRedirectCount});
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (const char* authorities = std::getenv("SSL_CERT_FILE")) curl_easy_setopt(easy, CURLOPT_CAINFO, authorities);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request._timeoutMs));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::take);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);

        // A post without a body of its own sends an empty one, rather than whatever the read callback would give.
        if (request._requestBody || request._method == "POST") {
            // Curl doesn't copy these bytes, so they must stay unchanged until the transfer ends;
            // hence the request's own body or the static empty one, not a temporary. The explicit
            // size lets a body hold NULs.
            const std::string& body = request._requestBody ? *request._requestBody : noBody;
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        }
        // A plain GET and a POST are what curl does by itself here. A PUT, or a GET with a body,
        // must be named, since setting post fields turns the request into a POST.
        if (request._method != "POST" && (request._method != "GET" || request._requestBody)) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request._method.c_str());
        }

        headers = curl_slist_append(headers, "Expect:");  // a body goes at once, without waiting to be asked for
        for (const auto& [name, value] : request._headers) {
            headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

        curl_multi_add_handle(sharedHandle(), easy);
        ++activeCount;
        isActive = true;
    }

    Transfer(const Transfer&) = delete;

    ~Transfer() {
        // The easy handle leaves the shared one before it is freed, and the header list goes last
        // because the easy handle refers to it.
        stop();
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // May be called repeatedly: the exchange lets the count drop once per transfer. The easy
    // handle survives, so `downloadProgress` can still query it.
    void stop() {
        if (!std::exchange(isActive, false)) return;
        curl_multi_remove_handle(sharedHandle(), easy);
        --activeCount;
    }

    static size_t take(char* bytes, size_t size, size_t count, void* target) {
        std::string& body = static_cast<HttpRequest*>(target)->_body;
        const size_t length = size * count;
        // A body of exactly `largestBody` passes. Returning fewer bytes than were given makes curl
        // report CURLE_WRITE_ERROR, which `advanceAll` maps to `DataProcessingError`.
        if (body.size() + length > largestBody) return 0;  // which ends the transfer
        body.append(bytes, length);
        return length;
    }

    CURL* easy;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool isActive = false;
};

HttpRequest::HttpRequest(std::string url, std::string method) : _url(std::move(url)), _method(std::move(method)) {}

// Defined here because `Transfer` is complete only in this file, and the `unique_ptr` needs that
// to delete it.
HttpRequest::~HttpRequest() = default;

void HttpRequest::setHeader(std::string_view name, std::string_view value) {
    if (isBadHeaderName(name) || holdsLineBreak(value)) {
        // The caller learns of this only when `send` fails with the name kept here.
        _refusedHeader = name;
        _hasRefusedHeader = true;
        return;
    }
    for (auto& [oldName, oldValue] : _headers) {
        if (oldName == name) {
            oldValue = value;
            return;
        }
    }
    _headers.emplace_back(name, value);
}

void HttpRequest::setBody(std::string bytes) {
    _requestBody = std::move(bytes);
}

void HttpRequest::send() {
    if (std::exchange(_isSent, true)) return;
    if (_hasRefusedHeader) {
        return finish(Result::ConnectionError, fmt::format("the header \"{}\" is not well formed", _refusedHeader));
    }
    // Curl takes the address as a C string and would stop at the NUL, asking for a shorter one.
    if (_url.find('\0') != std::string::npos) return finish(Result::ConnectionError, "the address holds a NUL");
    _transfer = std::make_unique<Transfer>(*this);
}

void HttpRequest::abort() {
    if (_transfer) _transfer->stop();
}

double HttpRequest::downloadProgress() const {
    if (_result == Result::Success) return 1;
    // Stays -1 while the length is unknown, which gives 0 below; 250 bytes of 1000 give 0.25.
    curl_off_t length = -1;
    if (_transfer) curl_easy_getinfo(_transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length > 0 ? std::min(1.0, static_cast<double>(_body.size()) / static_cast<double>(length)) : 0;
}

void HttpRequest::finish(Result result, std::string error) {
    _result = result;
    _error = std::move(error);
}

void HttpRequest::advanceAll() {
    if (activeCount == 0) return;
    CURLM* const multi = sharedHandle();
    int running = 0;
    curl_multi_perform(multi, &running);

    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Copied out now, because `stop` removes the handle, after which `message` is no longer
        // valid.
        const CURLcode code = message->data.result;
        Transfer& transfer = *request->_transfer;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        request->_responseCode = static_cast<int>(status);
        request->_hasBody = status != 204 && status != 304;
        transfer.stop();

        if (code == CURLE_WRITE_ERROR) {
            request->finish(Result::DataProcessingError, fmt::format("the body is over {} bytes", largestBody));
        } else if (code != CURLE_OK) {
            // Curl doesn't fill the buffer for every failure, so the general text for the code
            // stands in.
            const std::string detail = transfer.errorText;
            request->finish(Result::ConnectionError, detail.empty() ? curl_easy_strerror(code) : detail);
        } else if (status >= 400) {
            request->finish(Result::ProtocolError, fmt::format("HTTP {}", status));
        } else {
            request->finish(Result::Success, "");
        }
    }
}

}  // namespace cb
