/*
 * Subscribes to a socket's four events on construction and logs each by name, together with its
 * frame, close details or error text, so that a test can check order, content and raising thread
 * afterwards.
 */
#pragma once

// Records what a WebSocket raises, and on which thread, for tests.

#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebSocket.h"

namespace peer {

class SocketRecorder {
  public:
    // The constructing thread counts as the main one. The handlers capture this, so the recorder
    // has to stay at its address for as long as the socket can raise events.
    explicit SocketRecorder(engine::WebSocket& socket) : main_(std::this_thread::get_id()) {
        socket.OnOpen().Add([this] { Note("open"); });
        socket.OnMessage().Add([this](const engine::Bytes& frame) {
            Note("message");
            messages.push_back(frame);
        });
        socket.OnClose().Add([this](int code, const std::string& reason) {
            Note("close");
            close_code = code;
            close_reason = reason;
        });
        socket.OnError().Add([this](const std::string& text) {
            Note("error");
            errors.push_back(text);
        });
    }

    bool Saw(const std::string& event) const {
        for (const auto& seen : events) {
            if (seen == event) return true;
        }
        return false;
    }

    std::vector<std::string> events;  // "open", "message", "close", "error" in order
    std::vector<engine::Bytes> messages;
    std::vector<std::string> errors;
    // Stays 0 until a close arrives; a later close overwrites it.
    int close_code = 0;
    std::string close_reason;
    bool off_main_thread = false;  // an event was raised on another thread

  private:
    void Note(const char* event) {
        events.emplace_back(event);
        if (std::this_thread::get_id() != main_) off_main_thread = true;
    }

    std::thread::id main_;
};

}  // namespace peer
