/*
 * Makes short-lived certificate authorities and server certificates with OpenSSL and writes them
 * as PEM files. MakeTestPki calls makePair twice, so the two authorities share no key and neither
 * vouches for the other's server. Within a pair the authority comes first, because the server
 * certificate takes its issuer name and key identifier from it and is signed with its key. Failed
 * checks surface as std::runtime_error.
 */
#include "tests/app/update/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace updatetest {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

Key newKey() {
  Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  check(key != nullptr, "key generation");
  return key;
}

// Builds the extension from OpenSSL's configuration text, such as "critical,CA:TRUE". Values like
// "hash" and "keyid:always" are worked out from the certificates in the context, so the subject's
// public key must be set before this is called.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  check(ext != nullptr, value);
  check(X509_add_ext(cert, ext, -1) == 1, value);
  // X509_add_ext stores a copy, so the extension is still owned here.
  X509_EXTENSION_free(ext);
}

// A certificate for `key` named `cn`, signed by the issuer (itself when
// issuer is null).
Cert makeCert(EVP_PKEY* key, const char* cn, long serial, X509* issuer, EVP_PKEY* issuerKey) {
  Cert cert(X509_new(), &X509_free);
  check(cert != nullptr, "certificate");
  X509* x = cert.get();
  // The field counts from zero: 2 means X.509 version 3, the version that may carry extensions.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
  // Starts an hour back, so a small clock difference does not make the certificate "not yet
  // valid".
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
  X509_set_pubkey(x, key);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("ostrelle tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  // For an authority the signer is the certificate itself, so its subject name must be complete by
  // now.
  X509* signer = issuer ? issuer : x;
  X509_set_issuer_name(x, X509_get_subject_name(signer));
  // Needed on the authority too: the server certificate's authority key identifier is copied from
  // it.
  addExtension(x, signer, NID_subject_key_identifier, "hash");
  if (!issuer) {
    addExtension(x, signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(x, signer, NID_authority_key_identifier, "keyid:always");
    addExtension(x, signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(x, signer, NID_key_usage, "critical,digitalSignature");
    addExtension(x, signer, NID_ext_key_usage, "serverAuth");
    addExtension(x, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // The signature covers all the fields above, so it comes last. Success returns the signature's
  // size, not 1.
  check(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
  return cert;
}

void writeCert(const std::filesystem::path& file, X509* cert) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  check(out != nullptr, "cannot write a certificate");
  const bool ok = PEM_write_X509(out, cert) == 1;
  // Closing flushes the buffer, so a late write error shows only here. It comes first in the
  // condition so that the file is closed even after a failed write.
  check(std::fclose(out) == 0 && ok, "cannot write a certificate");
}

void writeKey(const std::filesystem::path& file, EVP_PKEY* key) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  check(out != nullptr, "cannot write a key");
  const bool ok = PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  check(std::fclose(out) == 0 && ok, "cannot write a key");
}

// An authority and a server certificate it signed.
void makePair(const std::filesystem::path& folder, const std::string& prefix, const char* caName, std::filesystem::path& ca,
              ServerIdentity& server) {
  const Key caKey = newKey();
  const Cert caCert = makeCert(caKey.get(), caName, 1, nullptr, nullptr);
  const Key serverKey = newKey();
  const Cert serverCert = makeCert(serverKey.get(), "127.0.0.1", 2, caCert.get(), caKey.get());
  // The prefix keeps both pairs in one folder: "ca.pem" beside "other-ca.pem".
  ca = folder / (prefix + "ca.pem");
  server = {folder / (prefix + "server.pem"), folder / (prefix + "server.key")};
  writeCert(ca, caCert.get());
  writeCert(server.cert, serverCert.get());
  writeKey(server.key, serverKey.get());
}

}  // namespace

TestPki MakeTestPki(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  TestPki pki;
  makePair(folder, "", "ostrelle test CA", pki.ca, pki.server);
  makePair(folder, "other-", "another CA", pki.otherCa, pki.otherServer);
  return pki;
}

}  // namespace updatetest
