#!/usr/bin/env bash
# Makes the throw-away certificates of the TLS tests (valid for 100 years):
#   test-ca.pem             a certificate authority nobody else trusts
#   localhost.pem/.key      a server certificate for localhost and 127.0.0.1, issued by it
#   other-host.pem/.key     a server certificate for other-host.invalid, issued by it
# The authority's key is thrown away: run this again to replace them all.
set -euo pipefail
cd "$(dirname "$0")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
days=36500
openssl ecparam -name prime256v1 -genkey -noout -out "$work/ca.key"
openssl req -x509 -new -key "$work/ca.key" -sha256 -days "$days" -subj "/O=Orvane tests/CN=Orvane test authority" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" -out test-ca.pem
leaf() {
  local name="$1" cn="$2" san="$3"
  openssl ecparam -name prime256v1 -genkey -noout -out "$work/$name.ec"
  openssl pkcs8 -topk8 -nocrypt -in "$work/$name.ec" -out "$name.key"
  openssl req -new -key "$name.key" -subj "/O=Orvane tests/CN=$cn" -out "$work/$name.csr"
  printf 'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' "$san" >"$work/$name.ext"
  openssl x509 -req -in "$work/$name.csr" -CA test-ca.pem -CAkey "$work/ca.key" -CAcreateserial -CAserial "$work/ca.srl" \
    -sha256 -days "$days" -extfile "$work/$name.ext" -out "$name.pem"
}
leaf localhost localhost "DNS:localhost,IP:127.0.0.1"
leaf other-host other-host.invalid "DNS:other-host.invalid"
