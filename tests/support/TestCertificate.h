#pragma once
// A self-signed certificate for 127.0.0.1, valid for a day, made when the
// object is built: the stand-in servers of the tests serve it, and a client
// trusts it only when the test gives it the PEM.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace testsupport {

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Deleter {
    void operator()(X509* cert) const { X509_free(cert); }
};

struct SelfSignedCertificate {
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key;
    std::unique_ptr<X509, X509Deleter> cert;
    std::string pem;

    SelfSignedCertificate();
};

} // namespace testsupport
