#include "PasswordHash.h"

#include <crypt.h>
#include <string.h>

#include <cstdlib>
#include <memory>

namespace winlogon {

namespace {

constexpr const char* sha512Prefix = "$6$";

// unique_ptr does not call its deleter on null, so a failed allocation is never wiped. The memory
// comes from calloc and must go back through free.
struct WipeAndFree {
    void operator()(crypt_data* data) const {
        // Unlike a plain memset before free, this call is not optimized away.
        explicit_bzero(data, sizeof *data);
        std::free(data);
    }
};
using CryptData = std::unique_ptr<crypt_data, WipeAndFree>;

// crypt_data is large; it lives on the heap, zeroed as crypt_rn expects.
CryptData newCryptData() { return CryptData(static_cast<crypt_data*>(std::calloc(1, sizeof(crypt_data)))); }

// Gathers differences with OR instead of returning at the first one; unequal lengths start it at
// 1, so a mere prefix cannot match.
bool sameInConstantTime(const std::string& left, const char* right) {
    const std::size_t rightLength = strlen(right);
    unsigned char difference = left.size() == rightLength ? 0 : 1;
    for (std::size_t i = 0; i < left.size() && i < rightLength; ++i) {
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    }
    return difference == 0;
}

}  // namespace

std::string PasswordHash::make(const char* password) {
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // With null random bytes the library draws its own, and a count of 0 selects its default cost.
    if (crypt_gensalt_rn(sha512Prefix, 0, nullptr, 0, salt, sizeof salt) == nullptr) {
        return "";
    }
    CryptData data = newCryptData();
    if (!data) {
        return "";
    }
    const char* hash = crypt_rn(password, salt, data.get(), sizeof *data);
    // The result points into data, so it is copied before data is wiped.
    return hash != nullptr && hash[0] == '$' ? std::string(hash) : std::string();
}

bool PasswordHash::matches(const char* password, const std::string& hash) {
    if (hash.compare(0, strlen(sha512Prefix), sha512Prefix) != 0) {
        return false;
    }
    CryptData data = newCryptData();
    if (!data) {
        return false;
    }
    const char* computed = crypt_rn(password, hash.c_str(), data.get(), sizeof *data);
    return computed != nullptr && sameInConstantTime(hash, computed);
}

const std::string& PasswordHash::unknownAccountHash() {
    // The default rounds, as make gives, and a salt of full length.
    static const std::string hash =
        "$6$kovNoSuchAccount$2dAZow7HN9dZh9pvY3HselEIb9U4euoJH6x/NF9q2COKTncUrhJiTVYQiVwHdDjY4DYUWHK7HpbUlTQAziy.R/";
    return hash;
}

}  // namespace winlogon
