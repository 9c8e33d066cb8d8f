#!/usr/bin/env bash
# Makes the certificates of the local protocol peer and the network tests:
#   ca.pem                 test CA that the tests trust
#   server.pem/.key        localhost, 127.0.0.1 and ::1, signed by the test CA
#   untrusted-ca.pem       a second CA that nobody trusts
#   untrusted-server.*     the same names, signed by the second CA
#   wrong-host.*           "wrong-host.example" only, signed by the test CA
# Usage: make-test-certs.sh OPENSSL OUTPUT_DIR
# Files are made in a scratch folder and moved into place at the end, so an
# interrupted run never leaves a half-made set behind.
set -euo pipefail

openssl="$1"
out="$2"
work="$(mktemp -d "${out%/}.tmp.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

new_key() {
    "$openssl" genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null
}

new_ca() {  # name common-name
    new_key "$1.key"
    "$openssl" req -x509 -new -key "$1.key" -sha256 -days 3650 -subj "/CN=$2" \
        -addext "basicConstraints=critical,CA:TRUE" \
        -addext "keyUsage=critical,keyCertSign,cRLSign" \
        -out "$1.pem" 2>/dev/null
}

new_server() {  # name signing-ca common-name subject-alt-names
    new_key "$1.key"
    "$openssl" req -new -key "$1.key" -subj "/CN=$3" -out "$1.csr" 2>/dev/null
    printf '%s\n' \
        "basicConstraints=critical,CA:FALSE" \
        "keyUsage=critical,digitalSignature" \
        "extendedKeyUsage=serverAuth" \
        "subjectAltName=$4" > "$1.ext"
    "$openssl" x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" \
        -set_serial "0x$("$openssl" rand -hex 8)" -days 3650 -sha256 \
        -extfile "$1.ext" -out "$1.pem" 2>/dev/null
    rm -f "$1.csr" "$1.ext"
}

new_ca ca "Velkora Test CA"
new_ca untrusted-ca "Velkora Untrusted Test CA"
new_server server ca localhost "DNS:localhost,IP:127.0.0.1,IP:::1"
new_server untrusted-server untrusted-ca localhost "DNS:localhost,IP:127.0.0.1,IP:::1"
new_server wrong-host ca wrong-host.example "DNS:wrong-host.example"
chmod 600 ./*.key

mkdir -p "$out"
mv -f ./*.pem ./*.key "$out"/
