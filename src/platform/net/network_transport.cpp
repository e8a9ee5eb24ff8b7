/*
 * Runs HTTP requests side by side on one curl multi handle, moved on by the caller's Poll. Send
 * either starts a Transfer, whose body curl delivers through Write, or queues a failure in ready.
 * Poll lets curl work, turns ended transfers into replies with Finish, frees them with Release and
 * runs the callbacks last. Impl holds the handles and both lists without a lock, so one thread at
 * a time may use a transport.
 */
#include "platform/net/network_transport.hpp"

#include <list>
#include <mutex>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/core.h>

namespace tv {
namespace {

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host.starts_with("127.") || host == "[::1]";
}

/// Why the address cannot be asked, or nothing.
std::string CheckAddress(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string problem;
    // Both strings stay null when parsing stops early, which curl_free accepts.
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        problem = "not a web address";
    } else if (std::string_view(scheme) == "http" && !IsLoopbackHost(host)) {
        problem = "plain http reaches loopback addresses only";
    } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
        problem = "only http and https are spoken";
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

struct NetworkTransport::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::size_t limit = 0;
        bool tooLarge = false;
        std::string body;
        Done done;
        char error[CURL_ERROR_SIZE] = {};
    };

    NetworkOptions options;
    CURLM* multi = nullptr;
    // A list, because curl keeps pointers to a Transfer and to its error buffer: elements must not
    // move while others come and go.
    std::list<Transfer> transfers;
    // Replies to requests that failed before curl saw them. They wait here for the next Poll, so
    // that no callback runs inside Send.
    std::vector<std::pair<Done, HttpReply>> ready;

    // Returning fewer bytes than were given makes curl end the transfer. With a limit of 100, 90
    // bytes held and 20 arriving, nothing is appended and 0 goes back; tooLarge then tells Finish
    // why.
    static std::size_t Write(char* data, std::size_t, std::size_t size, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        if (transfer.body.size() + size > transfer.limit) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.body.append(data, size);
        return size;
    }

    void Fail(Done done, std::string error) {
        ready.emplace_back(std::move(done), HttpReply{.error = std::move(error)});
    }

    void Start(HttpRequest request, Done done) {
        const bool toServer = request.url.starts_with('/');
        if (toServer && options.server.empty()) return Fail(std::move(done), "no game server is set");
        const std::string url = toServer ? options.server + request.url : request.url;
        if (std::string problem = CheckAddress(url); !problem.empty()) return Fail(std::move(done), problem);

        Transfer& transfer = transfers.emplace_back();
        transfer.easy = curl_easy_init();
        transfer.limit = options.maxReplyBytes;
        transfer.done = std::move(done);
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
        // Lets curl refuse a reply whose announced length is over the limit; Write counts the
        // bytes that really arrive.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tarkvale");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // The token is for the game server alone.
        if (toServer && !request.token.empty()) {
            transfer.headers = curl_slist_append(transfer.headers, ("Authorization: Bearer " + request.token).c_str());
        }
        if (request.method == HttpRequest::Method::Post) {
            transfer.headers = curl_slist_append(transfer.headers, "Content-Type: application/x-www-form-urlencoded");
            // The size must be set before the body, since curl copies that many bytes in the next
            // call. The copy is needed because request ends with this function while the transfer
            // goes on.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        // curl does not copy this list, so the Transfer keeps it until Release.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        curl_multi_add_handle(multi, easy);
    }

    // The easy handle leaves the multi handle before it is cleaned up, and the headers are freed
    // once nothing uses them. The Transfer itself stays in the list for the caller to remove.
    void Release(Transfer& transfer) {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
    }

    HttpReply Finish(Transfer& transfer, CURLcode result) {
        HttpReply reply;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        reply.status = static_cast<int>(status);
        // Size is tested first, because a stop from Write reaches here as a general write error.
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            reply.error = "the reply is too large";
        } else if (result != CURLE_OK) {
            // curl may leave the error buffer empty, and then the code's standard text serves.
            reply.error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
        } else if (status < 200 || status > 299) {
            reply.error = fmt::format("HTTP {}", status);
        }
        // The body is passed on even with an error, so a caller can read what came with an HTTP
        // 401.
        reply.body = std::move(transfer.body);
        return reply;
    }
};

NetworkTransport::NetworkTransport(NetworkOptions options) : impl_(std::make_unique<Impl>()) {
    InitialiseCurl();
    if (options.server.ends_with('/')) options.server.pop_back();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
}

// Requests still under way end here without their callbacks being run.
NetworkTransport::~NetworkTransport() {
    for (Impl::Transfer& transfer : impl_->transfers) impl_->Release(transfer);
    curl_multi_cleanup(impl_->multi);
}

void NetworkTransport::Send(HttpRequest request, Done done) {
    impl_->Start(std::move(request), std::move(done));
}

void NetworkTransport::Poll() {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    // Takes the early failures out, so one queued by a callback below waits for the next Poll.
    std::vector<std::pair<Done, HttpReply>> ended = std::exchange(impl_->ready, {});
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Impl::Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is copied now because the message is no longer valid once Release removes its
        // handle.
        const CURLcode result = message->data.result;
        HttpReply reply = impl_->Finish(*transfer, result);
        ended.emplace_back(std::move(transfer->done), std::move(reply));
        impl_->Release(*transfer);
        impl_->transfers.remove_if([&](const Impl::Transfer& t) { return &t == transfer; });
    }
    // Callbacks may send again; the lists are whole by now.
    for (auto& [done, reply] : ended) {
        if (done) done(std::move(reply));
    }
}

int NetworkTransport::Pending() const {
    return static_cast<int>(impl_->transfers.size() + impl_->ready.size());
}

}  // namespace tv
