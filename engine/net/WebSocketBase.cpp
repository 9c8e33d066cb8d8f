/*
 * Carries connection events from other threads to the socket's handlers through the main inbox. A
 * Poster packs an event into a closure with a weak anchor and its generation number; when the
 * inbox runs it, Deliver compares that number with the socket's current one and updates the state
 * before calling handlers. generation_ and state_ have no lock, since they belong to the main
 * thread.
 */
#include "engine/net/WebSocketBase.h"

#include "engine/Inbox.h"

namespace engine {

const char* WebSocketStateName(WebSocketState state) {
    switch (state) {
        case WebSocketState::Idle:
            return "idle";
        case WebSocketState::Connecting:
            return "connecting";
        case WebSocketState::Open:
            return "open";
        case WebSocketState::Closed:
            return "closed";
    }
    return "unknown";
}

// The socket holds the one lasting strong reference, so destroying it makes the posters' weak
// references expire. A delivery that comes later finds nothing to lock and does nothing.
struct WebSocketBase::Poster::Anchor {
    WebSocketBase* owner;
};

struct WebSocketBase::Poster::Event {
    enum class Kind { Open, Message, Close, Error } kind;
    Bytes frame;
    int code = 0;
    std::string text;
};

std::function<void()> WebSocketBase::Poster::Delivery(Event event) const {
    return [anchor = anchor_, generation = generation_, event = std::move(event)] {
        // Runs on the main thread, where the socket is destroyed, so the lock
        // cannot race with the destructor.
        if (auto alive = anchor.lock()) alive->owner->Deliver(generation, event);
    };
}

void WebSocketBase::Poster::Post(Event event) const {
    Inbox::Main().Post(Delivery(std::move(event)));
}

void WebSocketBase::Poster::Open() const {
    Post({Event::Kind::Open, {}, 0, {}});
}

bool WebSocketBase::Poster::Message(Bytes frame, std::function<void()> resume) const {
    // Taken before the call below, which moves the frame away; argument evaluation order is
    // unspecified.
    const std::size_t bytes = frame.size();
    return Inbox::Main().PostFrame(Delivery({Event::Kind::Message, std::move(frame), 0, {}}),
                                   bytes, std::move(resume));
}

void WebSocketBase::Poster::Close(int code, std::string reason) const {
    Post({Event::Kind::Close, {}, code, std::move(reason)});
}

void WebSocketBase::Poster::Error(std::string text) const {
    Post({Event::Kind::Error, {}, 0, std::move(text)});
}

void WebSocketBase::Poster::Fail(const std::string& text) const {
    // The error has to go first: delivering the close raises the generation, and an error behind
    // it would be dropped.
    Error(text);
    Close(kWebSocketAbnormalClose, text);
}

WebSocketBase::WebSocketBase() : anchor_(std::make_shared<Poster::Anchor>(Poster::Anchor{this})) {}

WebSocketBase::~WebSocketBase() = default;

WebSocketBase::Poster WebSocketBase::BeginConnection() {
    ++generation_;
    state_ = WebSocketState::Connecting;
    return Poster(anchor_, generation_);
}

void WebSocketBase::EndConnection() {
    ++generation_;
    state_ = WebSocketState::Closed;
}

void WebSocketBase::Deliver(std::uint64_t generation, const Poster::Event& event) {
    // After a second BeginConnection the socket is at generation 2, so a late event stamped 1
    // stops here.
    if (generation != generation_ || state_ == WebSocketState::Closed) return;
    // Handlers run from a copy of the handler list: a handler may destroy this
    // socket, and the loop must not walk a list that died with it.
    switch (event.kind) {
        case Poster::Event::Kind::Open: {
            if (state_ != WebSocketState::Connecting) return;
            state_ = WebSocketState::Open;
            auto handlers = open_;
            handlers.Invoke();
            return;
        }
        case Poster::Event::Kind::Message: {
            if (state_ != WebSocketState::Open) return;
            auto handlers = message_;
            handlers.Invoke(event.frame);
            return;
        }
        case Poster::Event::Kind::Error: {
            auto handlers = error_;
            handlers.Invoke(event.text);
            return;
        }
        case Poster::Event::Kind::Close: {
            // The state is settled before the handlers run, so a close handler may start a new
            // connection without it being ended here afterwards. No member is touched once they
            // return.
            EndConnection();
            ConnectionEnded();
            auto handlers = close_;
            handlers.Invoke(event.code, event.text);
            return;
        }
    }
}

}  // namespace engine
