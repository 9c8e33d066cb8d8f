// The WebSocket side of one game connection, plain or TLS; what the
// connection says is the Conversation's business.

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include "engine/Log.h"
#include "engine/net/WsStream.h"
#include "tools/peer/Conversation.h"
#include "tools/peer/Streams.h"

namespace peer {
namespace {

using engine::AnyCompletion;

// Kept alive by its own pending operations: each handler holds a shared pointer to the connection,
// which is freed once no read, write, close or wait is left. Frames, drops and closes pass through
// one queue with at most one write under way, so they take effect in the order they were asked
// for.
class GameConnection final : public Link, public std::enable_shared_from_this<GameConnection> {
  public:
    GameConnection(engine::TransportStream&& stream, Peer::Core* core)
        : ws_(std::move(stream)), core_(core), conversation_(core->responder, *this) {}

    void Accept(const UpgradeRequest& request) {
        ws_.SetHandshakeTimeout(std::chrono::seconds(10));
        ws_.SetReadMessageMax(1024 * 1024);
        ws_.AsyncAccept(request, AnyCompletion::ErrorOnly(
                                     [self = shared_from_this()](boost::beast::error_code error) {
                                         self->OnAccepted(error);
                                     }));
    }

    void SendFrame(Bytes frame, std::size_t times) override {
        // Zero sends must not enter the queue: OnWritten counts down before it compares with 0,
        // and an unsigned 0 would wrap round to a huge count.
        if (times > 0) Queue({Item::Kind::Frame, std::move(frame), 0, {}, times});
    }
    void Drop() override { Queue({Item::Kind::Drop, {}, 0, {}, 1}); }
    void Close(int code, std::string reason) override {
        Queue({Item::Kind::Close, {}, code, std::move(reason), 1});
    }
    // Turns true when a drop or close leaves the queue, not when it is asked for. Behind a running
    // write a sequence can therefore still queue frames after its Close; Pump throws them away
    // when it reaches the close.
    bool Ended() const override { return finished_; }

    void After(double seconds, std::function<void()> then) override {
        // On the followed clock no timer runs: the wait stays in core_->followed until that clock
        // is moved on. The new wait may be the nearest one, so the next due time is published
        // again.
        if (core_->options.clock == PeerOptions::Clock::Followed) {
            core_->followed.After(seconds,
                                  [self = shared_from_this(), then = std::move(then)] { then(); });
            if (core_->shared.IsOpen()) core_->shared.PublishNextDue(core_->followed.NextDue());
            return;
        }
        // The handler holds the timer as well as the connection, because destroying a steady_timer
        // cancels its wait.
        auto timer = std::make_shared<boost::asio::steady_timer>(ws_.Transport().get_executor());
        // The timer counts in whole clock ticks, so fractional seconds need the cast; 0.25 becomes
        // 250 milliseconds.
        timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds)));
        timer->async_wait([self = shared_from_this(), timer,
                           then = std::move(then)](boost::beast::error_code error) {
            if (!error) then();
        });
    }

  private:
    struct Item {
        enum class Kind { Frame, Drop, Close } kind;
        Bytes frame;
        int code;
        std::string reason;
        std::size_t times;  // Frame: sends left
    };

    void OnAccepted(boost::beast::error_code error) {
        if (error) {
            engine::Log::Debug("peer: WebSocket handshake failed: " + error.message());
            return;
        }
        ws_.SetBinary(true);
        // Registered by weak pointer, so the core's list does not keep an ended connection alive.
        // The index must be set before the first read, since RecordFrame files the frames under
        // it.
        index_ = core_->AddConnection(weak_from_this());
        engine::Log::Debug("peer: game connection " + std::to_string(index_) + " open");
        // Runs before the first Read, so the on_connect actions up to their first wait are queued
        // ahead of any answer to the client.
        conversation_.Opened();
        Read();
    }

    void Read() {
        ws_.AsyncRead(buffer_, AnyCompletion([self = shared_from_this()](
                                                 boost::beast::error_code error, std::size_t) {
                          self->OnRead(error);
                      }));
    }

    void OnRead(boost::beast::error_code error) {
        if (error) {
            // No new Read is started, Queue now refuses items and Ended stops the waiting
            // sequences at their next step, so the connection runs out of owners.
            finished_ = true;
            engine::Log::Debug("peer: game connection " + std::to_string(index_) +
                               " ended: " + error.message());
            return;
        }
        if (!ws_.GotBinary()) {
            engine::Log::Debug("peer: a text message was ignored");
        } else {
            const auto data = buffer_.cdata();
            const auto* begin = static_cast<const std::uint8_t*>(data.data());
            Bytes frame(begin, begin + data.size());
            core_->journal.RecordFrame(index_, frame);
            conversation_.Received(frame);
        }
        core_->FrameHandled();
        // Without this the next message would be appended to the one just handled. The frame was
        // copied out above, so nothing still points into the buffer.
        buffer_.consume(buffer_.size());
        Read();
    }

    void Queue(Item item) {
        if (finished_) return;
        outgoing_.push_back(std::move(item));
        Pump();
    }

    void Pump() {
        // Called after each new item and each finished write; a write under way makes it a no-op,
        // and OnWritten calls it again.
        if (writing_ || outgoing_.empty() || finished_) return;
        Item& item = outgoing_.front();
        switch (item.kind) {
            case Item::Kind::Frame:
                writing_ = true;
                // The write reads straight from the queued item. That holds because push_back on a
                // deque leaves references to its elements valid and the item is popped only in
                // OnWritten.
                ws_.AsyncWrite(boost::asio::buffer(item.frame),
                               AnyCompletion([self = shared_from_this()](
                                                 boost::beast::error_code error, std::size_t) {
                                   self->OnWritten(error);
                               }));
                return;
            case Item::Kind::Drop:
                // No close frame and no TLS close_notify: the client sees the
                // connection vanish, as when a network goes away.
                finished_ = true;
                outgoing_.clear();
                // The error goes to ignored_, since the overload without it throws when the client
                // is already gone.
                ws_.Lowest().socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both,
                                               ignored_);
                ws_.Lowest().close();
                return;
            case Item::Kind::Close: {
                finished_ = true;
                writing_ = true;
                const auto code = static_cast<std::uint16_t>(item.code);
                // Taken out before clear() destroys the item it belongs to.
                const std::string reason = std::move(item.reason);
                outgoing_.clear();
                ws_.AsyncClose(
                    code, reason,
                    AnyCompletion::ErrorOnly([self = shared_from_this()](boost::beast::error_code) {
                        self->writing_ = false;
                    }));
                return;
            }
        }
    }

    void OnWritten(boost::beast::error_code error) {
        writing_ = false;
        if (error) {
            finished_ = true;
            return;
        }
        if (!outgoing_.empty()) {
            core_->journal.RecordFrameSent();
            // A repeated frame stays at the front until its count is used up: times 3 is written,
            // drops to 2, is written again, and is popped after the third write. Items behind it
            // wait for that.
            if (--outgoing_.front().times == 0) outgoing_.pop_front();
        }
        Pump();
    }

    engine::WsStream ws_;
    Peer::Core* core_;
    Conversation conversation_;
    boost::beast::flat_buffer buffer_;
    std::deque<Item> outgoing_;
    boost::beast::error_code ignored_;
    int index_ = 0;
    bool writing_ = false;
    bool finished_ = false;
};

}  // namespace

void StartGame(engine::TransportStream&& stream, UpgradeRequest request, Peer::Core* core) {
    // The local shared pointer ends with this statement; the handler set in Accept takes over
    // ownership.
    std::make_shared<GameConnection>(std::move(stream), core)->Accept(request);
}

}  // namespace peer
