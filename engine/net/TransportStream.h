#pragma once

// A TCP byte stream that is plain or TLS, chosen when it is made, for the
// WebSocket and HTTP code above it: that code is built once for both kinds of
// connection. Every read, write, handshake and shutdown it starts goes through
// one compiled function each (TransportStream.cpp), which hands it to the TLS
// layer or straight to the socket, so the TLS layer's templates are built once
// for the whole program, not once per operation type that uses them.
//
// Used by the client (WebSocket sessions, HTTP downloads) and by the local
// protocol peer (both sides of its connections).

#include <openssl/ssl.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/core/tcp_stream.hpp>

namespace engine {

// A completion handler of any type behind one type, called once with
// (error, bytes). The handler is moved out and its storage freed before it
// runs, so it may start the next operation on the same stream.
class AnyCompletion {
  public:
    using error_code = boost::system::error_code;

    AnyCompletion() = default;
    template <class Handler,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<Handler>, AnyCompletion>>>
    explicit AnyCompletion(Handler&& handler)
        : call_(std::make_unique<Holder<std::decay_t<Handler>>>(std::forward<Handler>(handler))) {}

    // For an operation that reports only an error (handshakes, shutdowns).
    template <class Handler>
    static AnyCompletion ErrorOnly(Handler&& handler) {
        return AnyCompletion([handler = std::forward<Handler>(handler)](
                                 error_code error, std::size_t) mutable { handler(error); });
    }

    void operator()(error_code error, std::size_t bytes) { call_.release()->Run(error, bytes); }
    void operator()(error_code error) { (*this)(error, 0); }

  private:
    struct Call {
        virtual ~Call() = default;
        virtual void Run(error_code error, std::size_t bytes) = 0;  // deletes itself
    };
    template <class Handler>
    struct Holder final : Call {
        explicit Holder(Handler&& moved) : handler(std::move(moved)) {}
        explicit Holder(const Handler& copied) : handler(copied) {}
        void Run(error_code error, std::size_t bytes) override {
            Handler local(std::move(handler));
            delete this;
            local(error, bytes);
        }
        Handler handler;
    };
    std::unique_ptr<Call> call_;
};

// Up to kMax buffers of a buffer sequence, the empty ones left out. Reads and
// writes of "some" bytes may stop after any buffer, so a longer sequence is
// simply carried on by the next call.
template <class Buffer>
class BufferList {
  public:
    static constexpr std::size_t kMax = 16;

    template <class Sequence>
    explicit BufferList(const Sequence& sequence) {
        const auto end = boost::asio::buffer_sequence_end(sequence);
        for (auto at = boost::asio::buffer_sequence_begin(sequence); at != end && count_ < kMax;
             ++at) {
            const Buffer buffer(*at);
            if (buffer.size() > 0) items_[count_++] = buffer;
        }
    }

    const Buffer* begin() const { return items_.data(); }
    const Buffer* end() const { return items_.data() + count_; }

  private:
    std::array<Buffer, kMax> items_{};
    std::size_t count_ = 0;
};

class TransportStream {
  public:
    using error_code = boost::system::error_code;
    using Tcp = boost::beast::tcp_stream;
    using Tls = boost::asio::ssl::stream<Tcp>;
    using executor_type = Tcp::executor_type;

    // Plain when `tls` is null; otherwise TLS with that context, which must
    // outlive the stream.
    TransportStream(boost::asio::io_context& context, boost::asio::ssl::context* tls);
    TransportStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls);
    TransportStream(TransportStream&&) noexcept;
    TransportStream& operator=(TransportStream&&) = delete;
    ~TransportStream();

    bool IsTls() const { return tls_.has_value(); }
    // The TLS connection's OpenSSL handle; null on a plain stream.
    SSL* NativeHandle() { return tls_ ? tls_->native_handle() : nullptr; }

    // The TCP stream underneath (its timeouts, connect and close).
    Tcp& next_layer() { return tls_ ? tls_->next_layer() : *plain_; }
    executor_type get_executor() { return next_layer().get_executor(); }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        ReadSome(BufferList<boost::asio::mutable_buffer>(buffers),
                 AnyCompletion(std::forward<Handler>(handler)));
    }
    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        WriteSome(BufferList<boost::asio::const_buffer>(buffers),
                  AnyCompletion(std::forward<Handler>(handler)));
    }
    // The TLS handshake; a plain stream has none and completes at once.
    template <class Handler>
    void async_handshake(boost::asio::ssl::stream_base::handshake_type type, Handler&& handler) {
        Handshake(type, AnyCompletion::ErrorOnly(std::forward<Handler>(handler)));
    }
    // The TLS close_notify exchange; a plain stream completes at once.
    template <class Handler>
    void async_shutdown(Handler&& handler) {
        Shutdown(AnyCompletion::ErrorOnly(std::forward<Handler>(handler)));
    }

    // How a WebSocket ends its connection: the TLS shutdown, or for a plain
    // stream the TCP send side shut and the rest read until the peer closes.
    void Teardown(boost::beast::role_type role, AnyCompletion done);

  private:
    void ReadSome(BufferList<boost::asio::mutable_buffer> buffers, AnyCompletion done);
    void WriteSome(BufferList<boost::asio::const_buffer> buffers, AnyCompletion done);
    void Handshake(boost::asio::ssl::stream_base::handshake_type type, AnyCompletion done);
    void Shutdown(AnyCompletion done);

    std::optional<Tcp> plain_;
    std::optional<Tls> tls_;
};

// Found by the WebSocket stream when it closes its connection.
template <class Handler>
void async_teardown(boost::beast::role_type role, TransportStream& stream, Handler&& handler) {
    stream.Teardown(role, AnyCompletion::ErrorOnly(std::forward<Handler>(handler)));
}

}  // namespace engine
