/*
 * Accepts connections and runs each one as a chain of asynchronous steps: read a head, read its
 * body, pass the request to the `Handler`, write the reply, then read again or close. The
 * acceptor, signals and timer share the `control` strand, while every client runs on a strand of
 * its own, so neither needs locks for its own state. Pending callbacks hold their client, and each
 * client holds the `Impl`, so both live as long as work is queued. `Listen` must succeed before
 * `Run` starts the accept loop; `Stop` winds it down, and `Run` then drains what is left.
 */
#include "server/http_server.hpp"

#include <atomic>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <fmt/core.h>

#include "server/handler.hpp"
#include "server/log.hpp"

namespace tv::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// Counted from when the stop runs on the `control` strand; after it `io` is halted even if clients
// are still busy.
constexpr std::chrono::seconds kStopGrace{5};

// Hides the stream type, so that one list can hold both plain and TLS clients.
class Connection {
public:
    virtual ~Connection() = default;
    /// Closes the connection if it waits for a request; otherwise it closes after its reply.
    virtual void Interrupt() = 0;
    /// Closes at once; only while no thread runs the server.
    virtual void Abort() = 0;
};

// Compares categories, not values: `bad_target` merely names the category that Beast's HTTP errors
// share. Socket errors and time-outs belong to other categories, and callers close on those
// without a reply.
bool IsParseError(const ErrorCode& error) {
    return error.category() == make_error_code(http::error::bad_target).category();
}

}  // namespace

// Callbacks queued in `io` hold references to this object, which itself owns `io`. `Run` therefore
// lets them all finish before it returns; left queued, they would keep the object alive through
// that cycle.
struct HttpServer::Impl : std::enable_shared_from_this<Impl> {
    Impl(Handler& handler, ServerOptions options) : handler(handler), options(std::move(options)) {}

    void Listen();
    void Accept();
    void Stop();
    void Ended();
    template <class Stream, class... Tls>
    void Begin(tcp::socket socket, Tls&... tls);

    // Held by reference: it must outlive every client, as each request calls it.
    Handler& handler;
    ServerOptions options;
    // Members are initialised in this order: `io` reads `options`, and the strand, acceptor,
    // signals and timer below are built on `io`.
    asio::io_context io{options.threads};
    asio::strand<asio::io_context::executor_type> control{io.get_executor()};
    // Empty means plain HTTP; `Accept` chooses the stream type by it.
    std::optional<asio::ssl::context> tls;
    tcp::acceptor acceptor{control};
    asio::signal_set signals{control, SIGTERM, SIGINT};
    // Serves both the pause after a failed accept and the grace period of a stop. Setting a new
    // expiry cancels the wait in progress, so a stop during the pause ends that pause early.
    asio::steady_timer timer{control};
    unsigned short port = 0;

    // Raised in `Begin` and lowered by the client's destructor, so a client counts until its last
    // callback has let go of it.
    std::atomic<int> connections{0};
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    // Guarded by `mutex`. The pointers are weak so that the list does not keep finished clients
    // alive; `Begin` clears out the expired ones.
    std::list<std::weak_ptr<Connection>> open;
};

namespace {

/// One client's connection: requests one after another, each read under a deadline.
template <class Stream>
class Client final : public Connection, public std::enable_shared_from_this<Client<Stream>> {
public:
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    // `tls` is the TLS context or nothing at all, to match the stream's constructor. The delay
    // timer takes the stream's executor, so its callback runs on the same strand as the reads and
    // writes.
    template <class... Tls>
    Client(std::shared_ptr<HttpServer::Impl> server, tcp::socket socket, Tls&... tls)
        : server_(std::move(server)), stream_(std::move(socket), tls...), delay_(stream_.get_executor()) {}
    ~Client() override { server_->Ended(); }

    // Moves from the `control` strand, where `Begin` runs, to the client's own. It cannot be part
    // of the constructor, because `shared_from_this` works only once a `shared_ptr` owns the
    // object. A failed handshake starts nothing more, so the client is destroyed with the
    // callback.
    void Start() {
        asio::dispatch(stream_.get_executor(), [self = this->shared_from_this()] {
            if constexpr (kTls) {
                self->Lowest().expires_after(self->Options().headerTimeout);
                self->stream_.async_handshake(asio::ssl::stream_base::server, [self](ErrorCode error) {
                    if (!error) self->Read();
                });
            } else {
                self->Read();
            }
        });
    }

    // Posted because `waiting_` belongs to the client's strand. The cancelled read reaches
    // `OnHead` as an error and closes. A client busy with a request is left alone: `Write` and
    // `Read` look at `stopping` themselves.
    void Interrupt() override {
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            if (self->waiting_) self->Lowest().cancel();
        });
    }

    // Touches the timer and socket without going through the strand, hence the condition that no
    // thread runs `io`.
    void Abort() override {
        delay_.cancel();
        Lowest().close();
    }

private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }
    const ServerOptions& Options() const { return server_->options; }

    void Read() {
        if (server_->stopping) return Close();
        // A Beast parser handles a single message, so each request gets a new one. `buffer_` is
        // kept, since it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(Options().maxHeaderBytes));
        parser_->body_limit(Options().maxBodyBytes);
        waiting_ = true;
        Lowest().expires_after(Options().headerTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](ErrorCode error, std::size_t) { self->OnHead(error); });
    }

    void OnHead(ErrorCode error) {
        waiting_ = false;
        // Both limit errors are in the category `IsParseError` accepts, so they must be tested
        // first or they would be answered with 400.
        if (error == http::error::header_limit) return Refuse(431, "the request's head is too large");
        if (error == http::error::body_limit) return Refuse(413, "the body is too large");
        if (error) return IsParseError(error) ? Refuse(400, "malformed request") : Close();
        const auto length = parser_->content_length();
        // Refuses on the declared length, before the client is told to go on. With the default
        // limit of 1048576, a Content-Length of 1048576 passes and 1048577 gets 413.
        if (length && *length > Options().maxBodyBytes) return Refuse(413, "the body is too large");
        // Such a client holds its body back until it gets the interim 100 reply. `continue_` is a
        // member because the message must outlive the asynchronous write.
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            continue_.emplace(http::status::continue_, parser_->get().version());
            Lowest().expires_after(Options().bodyTimeout);
            return http::async_write(stream_, *continue_,
                                     [self = this->shared_from_this()](ErrorCode error, std::size_t) {
                                         error ? self->Close() : self->ReadBody();
                                     });
        }
        ReadBody();
    }

    void ReadBody() {
        Lowest().expires_after(Options().bodyTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](ErrorCode error, std::size_t) { self->OnBody(error); });
    }

    void OnBody(ErrorCode error) {
        // A chunked body declares no length, so its excess shows up here, while it is being read.
        if (error == http::error::body_limit) return Refuse(413, "the body is too large");
        if (error) return IsParseError(error) ? Refuse(400, "malformed request") : Close();
        auto& message = parser_->get();
        const Request request{
            .method = std::string(message.method_string()),
            .target = std::string(message.target()),
            .authorization = std::string(message[http::field::authorization]),
            .body = std::move(message.body()),
        };
        keepAlive_ = message.keep_alive();
        // Runs on an `io` thread and occupies it until it returns. The delay it asks for is spent
        // on a timer instead, which leaves the thread free for other clients.
        Response response = server_->handler.Handle(request);
        if (response.delay.count() <= 0) return Write(std::move(response));
        delay_.expires_after(response.delay);
        // The error is ignored: after `Abort` cancels the wait, the write fails on the closed
        // stream and the client ends that way.
        delay_.async_wait([self = this->shared_from_this(), response = std::move(response)](ErrorCode) mutable {
            self->Write(std::move(response));
        });
    }

    // Ends the connection after the reply, since the unread rest of a refused request could
    // otherwise be taken for the next one.
    void Refuse(int status, std::string text) {
        keepAlive_ = false;
        Write(Text(status, std::move(text)));
    }

    void Write(Response response) {
        // The reply is a member so that it lasts until the write completes.
        reply_ = {};
        reply_.version(11);
        reply_.result(static_cast<http::status>(response.status));
        reply_.set(http::field::server, "Tarkvale");
        reply_.set(http::field::content_type, response.contentType);
        reply_.set(http::field::cache_control, "no-store");
        if (response.status == 401) reply_.set(http::field::www_authenticate, "Bearer");
        if (response.retryAfter > 0) reply_.set(http::field::retry_after, std::to_string(response.retryAfter));
        reply_.body() = std::move(response.body);
        // Clients are told of the close in the reply itself when a stop has begun. The version
        // must be set before this, as it decides how keep-alive is expressed, and the body before
        // `prepare_payload`, which derives Content-Length from it.
        reply_.keep_alive(keepAlive_ && !server_->stopping);
        reply_.prepare_payload();
        Lowest().expires_after(Options().bodyTimeout);
        http::async_write(stream_, reply_, [self = this->shared_from_this()](ErrorCode error, std::size_t) {
            if (error || !self->reply_.keep_alive()) return self->Close();
            self->Read();
        });
    }

    // TLS says goodbye with its own shutdown exchange, cut off after two seconds if the peer does
    // not answer. Plain HTTP ends the sending side, and the socket closes when the client is
    // destroyed.
    void Close() {
        if constexpr (kTls) {
            Lowest().expires_after(std::chrono::seconds(2));
            stream_.async_shutdown([self = this->shared_from_this()](ErrorCode) { self->Lowest().close(); });
        } else {
            ErrorCode ignored;
            Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        }
    }

    std::shared_ptr<HttpServer::Impl> server_;
    Stream stream_;
    asio::steady_timer delay_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::empty_body>> continue_;
    http::response<http::string_body> reply_;
    bool waiting_ = false, keepAlive_ = false;
};

asio::ip::address ParseAddress(const std::string& host) {
    if (host == "localhost") return asio::ip::address_v4::loopback();
    ErrorCode error;
    const auto address = asio::ip::make_address(host, error);
    if (error) throw std::runtime_error(fmt::format("{} is not an IP address", host));
    return address;
}

}  // namespace

void HttpServer::Impl::Listen() {
    const auto address = ParseAddress(options.host);
    // True when exactly one of the two is given.
    if (options.certificate.empty() != options.key.empty()) {
        throw std::runtime_error("give both a certificate and its key, or neither");
    }
    if (options.certificate.empty() && !address.is_loopback()) {
        throw std::runtime_error(
            fmt::format("plain HTTP is served on loopback addresses only; give a certificate and a key to listen on {}",
                        options.host));
    }
    if (!options.certificate.empty()) {
        tls.emplace(asio::ssl::context::tls_server);
        try {
            tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
            tls->use_certificate_chain_file(options.certificate.string());
            tls->use_private_key_file(options.key.string(), asio::ssl::context::pem);
        } catch (const boost::system::system_error& error) {
            throw std::runtime_error(fmt::format("cannot load the certificate {} with its key {}: {}",
                                                 options.certificate.string(), options.key.string(),
                                                 error.code().message()));
        }
    }
    const tcp::endpoint endpoint(address, options.port);
    ErrorCode error;
    // Each step runs only if those before it succeeded, so `error` keeps the first failure.
    // Address reuse has to be set before the bind to have an effect on it.
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        throw std::runtime_error(
            fmt::format("cannot listen on {}:{}: {}", options.host, options.port, error.message()));
    }
    // Read back from the socket, because with port 0 the system picks the number.
    port = acceptor.local_endpoint().port();
}

// Keeps one accept pending and starts the next from its callback. Each socket gets a new strand,
// so the callbacks of one client do not overlap although several threads run `io`.
void HttpServer::Impl::Accept() {
    acceptor.async_accept(asio::make_strand(io), [self = shared_from_this()](ErrorCode error, tcp::socket socket) {
        // `Stop` closes the acceptor; returning here ends the loop.
        if (!self->acceptor.is_open()) return;
        if (error) {
            // Out of descriptors, most likely: let some connections end first.
            Log::Write(fmt::format("Cannot accept: {}", error.message()));
            self->timer.expires_after(std::chrono::milliseconds(100));
            return self->timer.async_wait([self](ErrorCode) {
                // `Stop` reuses this timer, so a wait it cut short arrives here with `stopping`
                // set and must not accept again.
                if (!self->stopping) self->Accept();
            });
        }
        // The test and the increment in `Begin` both happen on the `control` strand, so the limit
        // is not overrun. With 2000 open, the next client is closed without a reply.
        if (self->connections >= self->options.maxConnections) {
            socket.close(error);
        } else if (self->tls) {
            self->Begin<beast::ssl_stream<beast::tcp_stream>>(std::move(socket), *self->tls);
        } else {
            self->Begin<beast::tcp_stream>(std::move(socket));
        }
        self->Accept();
    });
}

template <class Stream, class... Tls>
void HttpServer::Impl::Begin(tcp::socket socket, Tls&... tls) {
    ++connections;
    auto client = std::make_shared<Client<Stream>>(shared_from_this(), std::move(socket), tls...);
    {
        const std::lock_guard lock(mutex);
        std::erase_if(open, [](const auto& entry) { return entry.expired(); });
        open.push_back(client);
    }
    client->Start();
}

// Posts the work to `control`, since the acceptor and timer may not be used from several threads
// at once. Repeated calls do nothing more.
void HttpServer::Impl::Stop() {
    asio::post(control, [self = shared_from_this()] {
        if (self->stopping.exchange(true)) return;
        Log::Write("Stopping");
        ErrorCode ignored;
        self->acceptor.close(ignored);
        // A pending signal wait counts as work and would keep `io.run()` from returning.
        self->signals.cancel(ignored);
        {
            const std::lock_guard lock(self->mutex);
            for (const auto& entry : self->open) {
                if (const auto connection = entry.lock()) connection->Interrupt();
            }
        }
        self->timer.expires_after(kStopGrace);
        self->timer.async_wait([self](ErrorCode error) {
            // An error means the wait was cancelled because the last client went; `io` then runs
            // out of work by itself.
            if (!error) self->io.stop();
        });
        // With no clients left, no further `Ended` call would cancel the timer. One that drops the
        // count after `stopping` is set posts its cancel behind this callback, so it finds the
        // timer already running.
        if (self->connections == 0) self->timer.cancel();
    });
}

/// Called as each connection goes; the last one during a stop ends the wait.
void HttpServer::Impl::Ended() {
    if (--connections == 0 && stopping) {
        asio::post(control, [self = shared_from_this()] { self->timer.cancel(); });
    }
}

HttpServer::HttpServer(Handler& handler, ServerOptions options)
    : impl_(std::make_shared<Impl>(handler, std::move(options))) {
    impl_->Listen();
}

HttpServer::~HttpServer() = default;

unsigned short HttpServer::Port() const {
    return impl_->port;
}

void HttpServer::Run() {
    impl_->signals.async_wait([impl = impl_](ErrorCode error, int) {
        if (!error) impl->Stop();
    });
    impl_->Accept();
    std::vector<std::thread> threads;
    // The calling thread is one of the workers, so the default of 4 threads starts 3 here.
    for (int i = 1; i < impl_->options.threads; ++i) threads.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (std::thread& thread : threads) thread.join();
    // The grace ran out: close what is left, so that the handlers still waiting end and let go of the server.
    impl_->io.restart();
    {
        const std::lock_guard lock(impl_->mutex);
        for (const auto& entry : impl_->open) {
            if (const auto connection = entry.lock()) connection->Abort();
        }
    }
    // Delivers the aborted callbacks on this thread alone, which destroys the clients they hold.
    impl_->io.run();
}

void HttpServer::Stop() {
    impl_->Stop();
}

}  // namespace tv::server
