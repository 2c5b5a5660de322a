#ifndef CLUSTERTESTSUPPORT_H
#define CLUSTERTESTSUPPORT_H

// Shared pieces of the cluster stand-in tests: a fixture that starts each
// test on the sample cluster and ends it by checking that no handle leaked
// (then dropping any that did),
// and readers that turn the API's buffers into values to compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ClusterSimulation.h"
#include "windows.h"
#include "clusapi.h"

namespace clustertest {

using clustersim::ClusterSimulation;

inline std::u16string u16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

inline std::string ascii(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Takes a variable out of the environment; the C runtime of Windows has no
// unsetenv, and a "NAME=" assignment removes it there.
inline void removeFromEnvironment(const char* name) {
#ifdef _WIN32
    _putenv((std::string(name) + "=").c_str());
#else
    unsetenv(name);
#endif
}

class ClusterTest : public ::testing::Test {
protected:
    // Every test starts on the shipped sample, whatever the environment names.
    void SetUp() override {
        removeFromEnvironment(ClusterSimulation::descriptionVariable);
        ASSERT_EQ(ClusterSimulation::reset(), "");
        cluster = OpenCluster(nullptr);
        ASSERT_NE(cluster, nullptr);
    }

    void TearDown() override {
        if (cluster != nullptr) {
            EXPECT_TRUE(CloseCluster(cluster));
        }
        EXPECT_EQ(ClusterSimulation::openHandleCount(), 0u) << "a test left handles open";
        // A test that stopped early is reported above, once; the next test
        // starts with nothing open.
        ClusterSimulation::closeAllHandles();
    }

    // Replaces the sample with a cluster built in code; the test's cluster
    // handle stays valid.
    void install(const clustersim::ClusterDescription& description) {
        ASSERT_EQ(ClusterSimulation::installDescription(description), "");
    }

    HCLUSTER cluster = nullptr;
};

// A property as a test sees it in a list: its name and its value entries.
struct ListedValue {
    DWORD syntax;
    std::vector<uint8_t> data;
};

struct ListedProperty {
    std::u16string name;
    std::vector<ListedValue> values;
};

struct PropertyList {
    DWORD count = 0;
    std::vector<ListedProperty> properties;
    const ListedProperty* find(const std::string& name) const {
        for (const auto& property : properties) {
            if (property.name == u16(name)) return &property;
        }
        return nullptr;
    }
};

inline DWORD wordAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return static_cast<DWORD>(bytes.at(offset)) | static_cast<DWORD>(bytes.at(offset + 1)) << 8 |
           static_cast<DWORD>(bytes.at(offset + 2)) << 16 | static_cast<DWORD>(bytes.at(offset + 3)) << 24;
}

inline std::u16string textOf(const std::vector<uint8_t>& data) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == u'\0') break;
        text += unit;
    }
    return text;
}

inline DWORD dwordOf(const std::vector<uint8_t>& data) { return wordAt(data, 0); }

// Walks a whole list strictly: every entry lies inside it and the walk
// ends exactly at its end.
inline PropertyList parseList(const std::vector<uint8_t>& bytes) {
    PropertyList list;
    list.count = wordAt(bytes, 0);
    std::size_t pos = 4;
    while (pos < bytes.size()) {
        const DWORD syntax = wordAt(bytes, pos);
        if (syntax == CLUSPROP_SYNTAX_ENDMARK) {
            pos += 4;
            continue;
        }
        const DWORD length = wordAt(bytes, pos + 4);
        std::vector<uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(pos + 8),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(pos + 8 + length));
        if (syntax == CLUSPROP_SYNTAX_NAME) {
            list.properties.push_back({textOf(data), {}});
        } else {
            EXPECT_FALSE(list.properties.empty()) << "a value before the first name";
            if (!list.properties.empty()) list.properties.back().values.push_back({syntax, data});
        }
        pos += 8 + (length + 3) / 4 * 4;
    }
    EXPECT_EQ(pos, bytes.size()) << "the last entry runs past the list";
    return list;
}

// Writes a property list for the set-properties controls.
class ListWriter {
public:
    ListWriter& dword(const std::string& name, DWORD value) {
        ++count_;
        entry(CLUSPROP_SYNTAX_NAME, text(name));
        entry(CLUSPROP_SYNTAX_LIST_VALUE_DWORD, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                                 static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
        word(CLUSPROP_SYNTAX_ENDMARK);
        return *this;
    }
    ListWriter& sz(const std::string& name, const std::string& value) {
        ++count_;
        entry(CLUSPROP_SYNTAX_NAME, text(name));
        entry(CLUSPROP_SYNTAX_LIST_VALUE_SZ, text(value));
        word(CLUSPROP_SYNTAX_ENDMARK);
        return *this;
    }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> list;
        for (int i = 0; i < 4; ++i) list.push_back(static_cast<uint8_t>(count_ >> (8 * i)));
        list.insert(list.end(), entries_.begin(), entries_.end());
        return list;
    }

private:
    static std::vector<uint8_t> text(const std::string& value) {
        std::vector<uint8_t> data;
        for (char c : value) data.insert(data.end(), {static_cast<uint8_t>(c), 0});
        data.insert(data.end(), {0, 0});
        return data;
    }
    void word(DWORD value) {
        for (int i = 0; i < 4; ++i) entries_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void entry(DWORD syntax, const std::vector<uint8_t>& data) {
        word(syntax);
        word(static_cast<DWORD>(data.size()));
        entries_.insert(entries_.end(), data.begin(), data.end());
        entries_.resize((entries_.size() + 3) / 4 * 4, 0);
    }

    DWORD count_ = 0;
    std::vector<uint8_t> entries_;
};

// Reads a control's whole output the way a careful caller does: a size
// query first, then a buffer of the reported size.
template <class Handle, class Control>
std::vector<uint8_t> controlOutput(Control control, Handle handle, DWORD code, DWORD* status = nullptr) {
    DWORD needed = 0;
    DWORD rc = control(handle, nullptr, code, nullptr, 0, nullptr, 0, &needed);
    std::vector<uint8_t> out;
    if (rc == ERROR_MORE_DATA) {
        out.resize(needed);
        rc = control(handle, nullptr, code, nullptr, 0, out.data(), needed, &needed);
        out.resize(needed);
    }
    if (status != nullptr) *status = rc;
    return out;
}

// The names of an enumeration, read with buffers of the exact size.
template <class EnumHandle, class Enum>
std::vector<std::string> enumNames(Enum enumerate, EnumHandle handle, std::vector<DWORD>* types = nullptr) {
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        DWORD type = 0;
        DWORD length = 0;
        DWORD rc = enumerate(handle, index, &type, nullptr, &length);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        EXPECT_EQ(rc, static_cast<DWORD>(ERROR_MORE_DATA));
        std::u16string name(length + 1, u'?');
        DWORD capacity = length + 1;
        rc = enumerate(handle, index, &type, name.data(), &capacity);
        EXPECT_EQ(rc, static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(capacity, length);
        name.resize(length);
        names.push_back(ascii(name));
        if (types != nullptr) types->push_back(type);
    }
    return names;
}

}  // namespace clustertest

#endif
