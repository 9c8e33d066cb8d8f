/*
 * Names the peer's certificate files within one folder and builds client settings that trust the
 * test CA from the build tree.
 */
#include "tools/peer/Certificates.h"

namespace peer {

// Only joins paths; whether the files exist is not checked here.
TestCertificates TestCertificates::In(const std::filesystem::path& dir) {
    TestCertificates files;
    files.dir = dir;
    files.ca_file = dir / "ca.pem";
    files.server_cert = dir / "server.pem";
    files.server_key = dir / "server.key";
    files.untrusted_ca_file = dir / "untrusted-ca.pem";
    files.untrusted_cert = dir / "untrusted-server.pem";
    files.untrusted_key = dir / "untrusted-server.key";
    files.wrong_host_cert = dir / "wrong-host.pem";
    files.wrong_host_key = dir / "wrong-host.key";
    return files;
}

TestCertificates TestCertificates::Built() {
    // The folder is a macro, fixed when this file is compiled.
    return In(VELKORA_PEER_CERT_DIR);
}

engine::NetSettings TrustTestCa(double connect_timeout_seconds) {
    engine::NetSettings settings;
    settings.ca_file = TestCertificates::Built().ca_file.string();
    settings.connect_timeout_seconds = connect_timeout_seconds;
    return settings;
}

}  // namespace peer
