#pragma once

// The test certificates made by openssl when the peer is built (see
// make-test-certs.sh): a test CA that clients trust through their CA-file
// setting, a server certificate it signed for localhost and 127.0.0.1, and
// two that a client must refuse: one for the same names signed by a CA it
// does not trust, and one signed by the trusted CA for another host name.

#include <filesystem>

#include "engine/net/NetSettings.h"

namespace peer {

struct TestCertificates {
    std::filesystem::path dir;
    std::filesystem::path ca_file;      // the trusted test CA
    std::filesystem::path server_cert;  // localhost and 127.0.0.1, by the test CA
    std::filesystem::path server_key;
    std::filesystem::path untrusted_ca_file;  // a second CA, trusted by nobody
    std::filesystem::path untrusted_cert;     // localhost and 127.0.0.1, by the second CA
    std::filesystem::path untrusted_key;
    std::filesystem::path wrong_host_cert;  // "wrong-host.example", by the test CA
    std::filesystem::path wrong_host_key;

    // The files in a folder of that layout.
    static TestCertificates In(const std::filesystem::path& dir);
    // The ones made in the build tree.
    static TestCertificates Built();
};

// Client network settings that trust the built test CA (and so accept the
// peer's own certificate) and give up connecting after the given time; every
// other setting keeps its default.
engine::NetSettings TrustTestCa(
    double connect_timeout_seconds = engine::NetSettings{}.connect_timeout_seconds);

}  // namespace peer
