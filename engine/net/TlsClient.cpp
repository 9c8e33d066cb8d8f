/*
 * Sets up certificate checking for TLS clients and words its failures. A context from
 * MakeTlsContext carries the trust anchors, RequireHostName then ties a connection to its host
 * before the handshake, and CertificateRefusalText explains a refusal afterwards.
 */
#include "engine/net/TlsClient.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <filesystem>

#include <boost/asio/ip/address.hpp>

namespace engine {

namespace ssl = boost::asio::ssl;

std::unique_ptr<ssl::context> MakeTlsContext(const NetSettings& settings, std::string& error_text) {
    auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    // OpenSSL clients do not verify the peer by default, so without this a bad certificate would
    // not stop the handshake.
    context->set_verify_mode(ssl::verify_peer);
    boost::system::error_code error;
    if (settings.ca_file.empty()) {
        context->set_default_verify_paths(error);
        if (error) {
            error_text = "the system's certificate store could not be loaded (" + error.message() +
                         "); install ca-certificates or name a CA file in the settings";
            return nullptr;
        }
    } else {
        std::error_code missing;
        // The error_code overload does not throw; a directory is turned away here too.
        if (!std::filesystem::is_regular_file(settings.ca_file, missing)) {
            error_text =
                "the CA file " + settings.ca_file + " does not exist; check the CA file setting";
            return nullptr;
        }
        context->load_verify_file(settings.ca_file, error);
        if (error) {
            error_text = "the CA file " + settings.ca_file + " holds no usable certificate (" +
                         error.message() +
                         "); check that it is a PEM file of certificate authorities";
            return nullptr;
        }
    }
    return context;
}

bool RequireHostName(SSL* ssl, const std::string& host) {
    boost::system::error_code not_an_address;
    boost::asio::ip::make_address(host, not_an_address);
    if (!not_an_address) {
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1;
    }
    // "*.example.com" can still match a host, but "w*.example.com" cannot.
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
           SSL_set1_host(ssl, host.c_str()) == 1;
}

std::string CertificateRefusalText(SSL* ssl, const std::string& address) {
    if (!ssl) return {};
    const long verdict = SSL_get_verify_result(ssl);
    // The handshake can fail with a good verdict, for instance on a lost connection; the empty
    // text leaves that to the caller.
    if (verdict == X509_V_OK) return {};
    return "the certificate of " + address + " was refused (" +
           X509_verify_cert_error_string(verdict) +
           "); check that the address names the right server and that the CA file setting "
           "names the authority that signed its certificate";
}

}  // namespace engine
