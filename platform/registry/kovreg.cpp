// kovreg: sets, shows and deletes keys and values of the stand-in registry,
// as an administrator would with the Windows registry tools.
//   kovreg set KEY NAME REG_SZ|REG_EXPAND_SZ TEXT    (stored with its terminator)
//   kovreg set KEY NAME REG_DWORD NUMBER
//   kovreg set KEY NAME REG_BINARY HEX
//   kovreg query KEY NAME
//   kovreg delete KEY
// KEY begins with its root: HKLM\Software\..., HKEY_LOCAL_MACHINE\..., HKCU, HKCR, HKU.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows.h"

namespace {

struct RootName {
    const char* shortName;
    const char* longName;
    HKEY handle;
};

// Either spelling is matched without regard to case; a root missing here cannot be reached from
// the command line.
const RootName rootNames[] = {
    {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKU", "HKEY_USERS", HKEY_USERS},
};

// Exit status 2 marks a malformed command line; failed returns 1 for a registry call that was
// refused.
int usage() {
    std::fputs("usage: kovreg set KEY NAME REG_SZ|REG_EXPAND_SZ|REG_DWORD|REG_BINARY DATA\n"
               "       kovreg query KEY NAME\n"
               "       kovreg delete KEY\n",
               stderr);
    return 2;
}

int failed(const char* what, LSTATUS status) {
    std::fprintf(stderr, "kovreg: %s failed with error %d\n", what, static_cast<int>(status));
    return 1;
}

// Splits "HKLM\Software\X" into its root handle and "Software\X".
bool splitKey(const std::string& key, HKEY& root, std::string& subKey) {
    // Without a backslash, substr(0, npos) takes the whole key as the root name and subKey stays
    // empty, so "HKLM" means the root itself.
    const std::size_t separator = key.find('\\');
    const std::string rootName = key.substr(0, separator);
    subKey = separator == std::string::npos ? "" : key.substr(separator + 1);
    for (const RootName& name : rootNames) {
        if (strcasecmp(rootName.c_str(), name.shortName) == 0 || strcasecmp(rootName.c_str(), name.longName) == 0) {
            root = name.handle;
            return true;
        }
    }
    std::fprintf(stderr, "kovreg: %s does not begin with a root key\n", key.c_str());
    return false;
}

// Appends to bytes, so the caller passes it empty. "0aFF" gives the two bytes 0a and ff; an empty
// text is accepted and gives an empty value.
bool parseHex(const char* text, std::string& bytes) {
    const std::size_t length = std::strlen(text);
    // Checking the characters first matters because strtoul would otherwise accept signs and
    // blanks and stop quietly at a wrong digit.
    if (length % 2 != 0 || std::strspn(text, "0123456789abcdefABCDEF") != length) {
        return false;
    }
    for (std::size_t i = 0; i < length; i += 2) {
        bytes += static_cast<char>(std::strtoul(std::string(text + i, 2).c_str(), nullptr, 16));
    }
    return true;
}

// regType and bytes may already be filled when this returns false, so they count only after true.
bool encodeData(const char* type, const char* text, DWORD& regType, std::string& bytes) {
    if (std::strcmp(type, "REG_SZ") == 0 || std::strcmp(type, "REG_EXPAND_SZ") == 0) {
        regType = std::strcmp(type, "REG_SZ") == 0 ? REG_SZ : REG_EXPAND_SZ;
        // The extra byte is the terminator: "abc" is stored as 4 bytes.
        bytes.assign(text, std::strlen(text) + 1);
        return true;
    }
    if (std::strcmp(type, "REG_DWORD") == 0) {
        char* end = nullptr;
        // Base 0 lets the prefix choose: "16" and "0x10" both give 16, while "010" is octal and
        // gives 8.
        const unsigned long number = std::strtoul(text, &end, 0);
        const DWORD value = static_cast<DWORD>(number);
        regType = REG_DWORD;
        bytes.assign(reinterpret_cast<const char*>(&value), sizeof value);
        // The three tests refuse an empty text, trailing characters as in "12x", and a number that
        // does not fit 32 bits. The narrowed value above is discarded in those cases.
        return *text != '\0' && *end == '\0' && number <= 0xFFFFFFFFul;
    }
    regType = REG_BINARY;
    return std::strcmp(type, "REG_BINARY") == 0 && parseHex(text, bytes);
}

int setValue(HKEY root, const std::string& subKey, const char* name, const char* type, const char* text) {
    DWORD regType = REG_NONE;
    std::string bytes;
    // The data is encoded before the key is created, so a mistyped type or number leaves no empty
    // key behind.
    if (!encodeData(type, text, regType, bytes)) {
        return usage();
    }
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        return failed("RegCreateKeyExA", status);
    }
    status = RegSetValueExA(key, name, 0, regType, reinterpret_cast<const BYTE*>(bytes.data()),
                            static_cast<DWORD>(bytes.size()));
    // The handle is closed before status is examined, so it is released on failure too.
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 0 : failed("RegSetValueExA", status);
}

void printData(DWORD type, const std::string& data) {
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // Printing stops at the first zero byte, so the stored terminator is not shown; c_str()
        // also ends data stored without one.
        std::printf("%s %s\n", type == REG_SZ ? "REG_SZ" : "REG_EXPAND_SZ", data.c_str());
        return;
    }
    std::printf("type %u:", static_cast<unsigned>(type));
    for (const char byte : data) {
        // Going through unsigned char prevents sign extension: byte ff prints as "ff", not
        // "ffffffff".
        std::printf(" %02x", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    }
    std::printf("\n");
}

int queryValue(HKEY root, const std::string& subKey, const char* name) {
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(root, subKey.c_str(), 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS) {
        return failed("RegOpenKeyExA", status);
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::string data;
    // The first call has no buffer and fetches the size, the second the bytes. Another process may
    // change the value in between: if it grew, the second call fails with ERROR_MORE_DATA and the
    // tool reports that.
    status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        data.resize(size);
        status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
        // Cuts data to the size the second call reported, in case the value shrank.
        data.resize(size);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return failed("RegQueryValueExA", status);
    }
    printData(type, data);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    HKEY root = nullptr;
    std::string subKey;
    // splitKey has to run before the commands, which all need root and subKey; it prints its own
    // message ahead of the usage text.
    if (argc < 3 || !splitKey(argv[2], root, subKey)) {
        return usage();
    }
    if (command == "set" && argc == 6) {
        return setValue(root, subKey, argv[3], argv[4], argv[5]);
    }
    if (command == "query" && argc == 4) {
        return queryValue(root, subKey, argv[3]);
    }
    if (command == "delete" && argc == 3) {
        // With a bare root such as "HKLM" subKey is empty, and RegDeleteKeyA answers
        // ERROR_INVALID_PARAMETER.
        const LSTATUS status = RegDeleteKeyA(root, subKey.c_str());
        return status == ERROR_SUCCESS ? 0 : failed("RegDeleteKeyA", status);
    }
    return usage();
}
