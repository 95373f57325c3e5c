// The system's trusted root certificates for servers (Windows' "ROOT" store:
// those valid now, meant for signing certificates and for server
// authentication) as an OpenSSL store, read once per process: reading them
// takes a large part of a second under Wine, far more than a handshake.
#pragma once

typedef struct x509_store_st X509_STORE;

// Never null; empty when the system's store cannot be read. Lives as long as
// the process; the store is only read from, by any thread.
X509_STORE* SystemRootStore();
