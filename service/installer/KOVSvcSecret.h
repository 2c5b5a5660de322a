#ifndef KOV_SERVICE_INSTALLER_KOVSVCSECRET_H
#define KOV_SERVICE_INSTALLER_KOVSVCSECRET_H

#include <cstddef>
#include <cstdio>
#include <memory>

#include "windows.h"

// A password's characters, always followed by a terminating zero. Every
// buffer it lets go is wiped first, when it grows as when it ends, so no
// copy of the password stays behind in freed memory at any length.
template <typename Char>
class KOVSvcSecret {
public:
    KOVSvcSecret() = default;
    ~KOVSvcSecret() { wipe(); }
    KOVSvcSecret(const KOVSvcSecret&) = delete;
    KOVSvcSecret& operator=(const KOVSvcSecret&) = delete;

    void append(Char c) {
        if (length + 1 >= capacity) {
            grow(capacity == 0 ? INITIAL_CAPACITY : capacity * 2);
        }
        characters[length++] = c;
        characters[length] = Char(0);
    }

    // Takes the first `count` characters of `text`.
    void assign(const Char* text, std::size_t count) {
        wipe();
        grow(count + 1);
        for (std::size_t i = 0; i < count; ++i) {
            characters[i] = text[i];
        }
        length = count;
        characters[length] = Char(0);
    }

    void removeLast() {
        if (length > 0) {
            characters[--length] = Char(0);
        }
    }

    // Room for `count` characters and the terminator, for a writer that
    // fills it in one go; the length is set afterwards with setLength.
    Char* reserve(std::size_t count) {
        wipe();
        grow(count + 1);
        return characters.get();
    }
    void setLength(std::size_t count) {
        length = count < capacity ? count : capacity - 1;
        characters[length] = Char(0);
    }

    const Char* c_str() const { return characters ? characters.get() : &EMPTY; }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    Char last() const { return length > 0 ? characters[length - 1] : Char(0); }
    bool holds(Char c) const {
        for (std::size_t i = 0; i < length; ++i) {
            if (characters[i] == c) {
                return true;
            }
        }
        return false;
    }
    bool equals(const Char* text) const {
        std::size_t i = 0;
        for (; i < length && text[i] != Char(0); ++i) {
            if (characters[i] != text[i]) {
                return false;
            }
        }
        return i == length && text[i] == Char(0);
    }

    // Overwrites every character and lets the buffer go.
    void wipe() {
        if (characters) {
            SecureZeroMemory(characters.get(), capacity * sizeof(Char));
            characters.reset();
        }
        length = 0;
        capacity = 0;
    }

private:
    static constexpr std::size_t INITIAL_CAPACITY = 64;
    static constexpr Char EMPTY = Char(0);

    // The new buffer takes the characters; the old one is wiped before it goes.
    void grow(std::size_t newCapacity) {
        std::unique_ptr<Char[]> larger(new Char[newCapacity]());
        for (std::size_t i = 0; i < length; ++i) {
            larger[i] = characters[i];
        }
        if (characters) {
            SecureZeroMemory(characters.get(), capacity * sizeof(Char));
        }
        characters = std::move(larger);
        capacity = newCapacity;
    }

    std::unique_ptr<Char[]> characters;
    std::size_t length = 0;
    std::size_t capacity = 0;
};

// Reads the first line of `input`, without its line end (a carriage return
// before the line feed goes too), into `line`, one byte at a time so that no
// stream buffer keeps the rest. False when the input holds no line at all.
bool readSecretLine(std::FILE* input, KOVSvcSecret<char>& line);

#endif
