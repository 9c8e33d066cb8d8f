/*
 * Forwards stream operations to whichever of two optional streams the constructor filled: tls_
 * when it was given a TLS context, plain_ otherwise. The choice is never changed afterwards, so
 * the methods test tls_ and then dereference plain_ without a check of its own. Completion
 * handlers arrive already wrapped as AnyCompletion and are moved on to Asio or Beast.
 */
#include "engine/net/TransportStream.h"

#include <boost/asio/post.hpp>
#include <boost/beast/websocket/teardown.hpp>

namespace engine {

TransportStream::TransportStream(boost::asio::io_context& context, boost::asio::ssl::context* tls) {
    if (tls) {
        tls_.emplace(context, *tls);
    } else {
        plain_.emplace(context);
    }
}

TransportStream::TransportStream(boost::asio::ip::tcp::socket socket,
                                 boost::asio::ssl::context* tls) {
    if (tls) {
        tls_.emplace(std::move(socket), *tls);
    } else {
        plain_.emplace(std::move(socket));
    }
}

TransportStream::TransportStream(TransportStream&&) noexcept = default;
TransportStream::~TransportStream() = default;

void TransportStream::ReadSome(BufferList<boost::asio::mutable_buffer> buffers,
                               AnyCompletion done) {
    if (tls_) {
        tls_->async_read_some(buffers, std::move(done));
    } else {
        plain_->async_read_some(buffers, std::move(done));
    }
}

void TransportStream::WriteSome(BufferList<boost::asio::const_buffer> buffers, AnyCompletion done) {
    if (tls_) {
        tls_->async_write_some(buffers, std::move(done));
    } else {
        plain_->async_write_some(buffers, std::move(done));
    }
}

void TransportStream::Handshake(boost::asio::ssl::stream_base::handshake_type type,
                                AnyCompletion done) {
    if (tls_) {
        tls_->async_handshake(type, std::move(done));
    } else {
        // Posted instead of called here, so the handler never runs inside the call that started
        // the operation. The lambda is mutable because calling done gives up the handler it holds.
        boost::asio::post(get_executor(), [done = std::move(done)]() mutable { done({}); });
    }
}

void TransportStream::Shutdown(AnyCompletion done) {
    if (tls_) {
        tls_->async_shutdown(std::move(done));
    } else {
        boost::asio::post(get_executor(), [done = std::move(done)]() mutable { done({}); });
    }
}

void TransportStream::Teardown(boost::beast::role_type role, AnyCompletion done) {
    if (tls_) {
        tls_->async_shutdown(std::move(done));
    } else {
        using boost::beast::websocket::async_teardown;
        // Unqualified, so that argument-dependent lookup can pick Beast's own overload for
        // tcp_stream.
        async_teardown(role, *plain_, std::move(done));
    }
}

}  // namespace engine
