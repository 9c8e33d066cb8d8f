#pragma once

// What the client reports about itself to the server. The server knows this
// client as an Android build: it reports the platform "android", and the
// build tag, application id and version the server expects for it, even on
// the desktop. The deployment settings may replace any of these values.

#include <string>

namespace engine {

struct PlatformInfo {
    // The platform name sent to the server.
    std::string platform_name = "android";
    // The platform the client really runs on, for log lines.
    std::string runtime_platform = "Linux";
    // Apple builds use other file names and the restore of purchases.
    bool is_iphone = false;
    // The installed application's package identifier and version.
    std::string app_identifier = "com.velkora.client";
    std::string app_version = "2.0.2";
    // The build tag sent at login: brand word, platform suffix and version.
    std::string build_tag = "z730android-2.0.2";
};

}  // namespace engine
