/*
 * Checks that KOVWideBuffer is zeroed on construction, takes UTF-8 texts of up to 255 UTF-16 units
 * and wipes itself on destruction. The first test builds it inside Storage, whose bytes can still
 * be read after the destructor has run; the second tries texts on both sides of the limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

#include "KOVWideBuffer.h"

namespace {

// The buffer's bytes outlive it here, so that the test can see what it left.
struct Storage {
    alignas(KOVWideBuffer) unsigned char bytes[sizeof(KOVWideBuffer)];

    bool allZero() const {
        return std::all_of(std::begin(bytes), std::end(bytes), [](unsigned char b) { return b == 0; });
    }
};

TEST(KOVWideBufferTest, StartsZeroedAndLeavesNothingBehind) {
    Storage storage;
    // Filled with a non-zero byte, so that the zeros seen next can only come from the constructor.
    std::fill(std::begin(storage.bytes), std::end(storage.bytes), 0xA5);
    auto* buffer = new (storage.bytes) KOVWideBuffer;
    EXPECT_TRUE(storage.allZero()) << "zeroed before use";
    ASSERT_TRUE(buffer->assignUtf8(std::string(255, 's').c_str()));
    EXPECT_EQ(std::u16string(buffer->text()), std::u16string(255, u's'));
    buffer->~KOVWideBuffer();
    EXPECT_TRUE(storage.allZero()) << "all 512 bytes are wiped";
}

TEST(KOVWideBufferTest, ATextThatDoesNotFitIsRefused) {
    struct Case {
        const char* name;
        std::string text;
        bool fits;
    };
    std::string pairs;
    for (int i = 0; i < 127; ++i) {
        pairs += "\xF0\x9F\x98\x80";
    }
    // The limit counts units, not bytes or characters: 127 pairs are 254 units and one letter
    // makes 255, while a 128th pair makes 256 and leaves no room for the terminator.
    const Case cases[] = {
        {"255 ASCII", std::string(255, 'a'), true},
        {"256 ASCII", std::string(256, 'a'), false},
        {"255 units of two bytes each", [] { std::string t; for (int i = 0; i < 255; ++i) t += "\xC3\xA9"; return t; }(),
         true},
        {"127 pairs and one unit", pairs + "a", true},
        {"128 pairs", pairs + "\xF0\x9F\x98\x80", false},
        {"invalid UTF-8", "a\xC0\xAF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KOVWideBuffer buffer;
        EXPECT_EQ(buffer.assignUtf8(c.text.c_str()), c.fits);
    }
    KOVWideBuffer empty;
    EXPECT_TRUE(empty.assignUtf8(nullptr));
    EXPECT_EQ(empty.text()[0], u'\0');
}

}  // namespace
