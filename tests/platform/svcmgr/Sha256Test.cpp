// The digest that names a service's folder, against the standard's examples.
#include <gtest/gtest.h>

#include <string>

#include "Sha256.h"

namespace {

struct Example {
    std::string text;
    const char* digest;
};

TEST(Sha256Test, GivesTheStandardDigests) {
    const Example examples[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.text.substr(0, 60));
        EXPECT_EQ(Sha256::hex(example.text), example.digest);
    }
}

}  // namespace
