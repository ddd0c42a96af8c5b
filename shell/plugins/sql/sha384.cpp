#include "sha384.hpp"

#include <openssl/evp.h>

#include <cstdlib>

namespace shell::sql {

Blob sha384(std::string_view text) {
  Blob digest(48);
  unsigned int size = 0;
  // EVP_Digest only fails when memory runs out, which nothing here could recover from.
  if (!EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha384(), nullptr))
    std::abort();
  digest.resize(size);
  return digest;
}

}  // namespace shell::sql
