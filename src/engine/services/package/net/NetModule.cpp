// The network module: libcurl's and OpenSSL's functions for the program,
// which loads this module with its first transfer or hash.
#include "engine/core/Module.h"
#include "engine/services/package/NetLibrary.h"

TARNEL_MODULE_VERSION_MARK(tarnel_net);

extern "C" const engine::CurlLibrary* tarnel_curl_library() {
    static const engine::CurlLibrary library{
        &curl_global_init,   &curl_easy_init,        &curl_easy_setopt,
        &curl_easy_perform,  &curl_easy_getinfo,     &curl_easy_strerror,
        &curl_easy_cleanup,  &curl_slist_append,     &curl_slist_free_all,
        &curl_multi_init,    &curl_multi_add_handle, &curl_multi_remove_handle,
        &curl_multi_perform, &curl_multi_info_read,  &curl_multi_poll,
        &curl_multi_cleanup,
    };
    return &library;
}

extern "C" const engine::DigestLibrary* tarnel_digest_library() {
    static const engine::DigestLibrary library{
        &EVP_MD_CTX_new,    &EVP_MD_CTX_free,  &EVP_sha256,
        &EVP_DigestInit_ex, &EVP_DigestUpdate, &EVP_DigestFinal_ex,
    };
    return &library;
}
